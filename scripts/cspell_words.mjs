// Writes the word list of the npm package @cspell/dict-fa-ir as plain text, one form a
// line, for `velkora-content words --second`. Run it in a scratch folder outside the
// repository, where the package and its reader are installed:
//   npm install @cspell/dict-fa-ir cspell-trie-lib
//   node cspell_words.mjs > fa-cspell.txt
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { importTrie, iteratorTrieWords } from 'cspell-trie-lib';

const packed = readFileSync('node_modules/@cspell/dict-fa-ir/fa-IR.trie.gz');
const root = importTrie(gunzipSync(packed).toString('utf8').split('\n'));
// Entries marked ~ are the list's case-folded copies; Persian has no case.
const words = new Set();
for (const w of iteratorTrieWords(root)) words.add(w.replace(/^~/, ''));
process.stdout.write([...words].join('\n') + '\n');
