#include <gtest/gtest.h>

#include "BonusBuilder.h"
#include "WordCurator.h"
#include "content/ContentFolder.h"
#include "platform/Text.h"

namespace velkora::tools {
namespace {

struct Lists {
  Dictionary dictionary, second;
  StopList stoplist;
};

// The dictionary holds every word below; the second list (written without ZWNJ)
// holds the forms that make a word look common, as a real list would.
Lists MakeLists() {
  Lists l;
  test::ContentFolder folder;
  folder.Write("fa.dic",
               "3\nکتاب\nکتابها\nکتاب‌ها\nمیتواند\nمی‌تواند\nمیز\nمدرسه\nمدرسهمان\nبزرگ\nبزرگتر\n"
               "بهتر\nمستترتر\nکاردکست\nکس\nکسی\nدو\nذر\nکتاب‌هایمان\nآب\nآبش\nمست\nمستان\nمستند\n"
               "باز‌بین\nبازبین\nزرافه\n");
  folder.Write("second.txt",
               "کتاب\nکتابها\nکتابهای\nکتابی\nکتابش\nکتابم\nمیتواند\nمیز\nمیزها\nمیزی\nمدرسه\n"
               "مدرسهمان\nبزرگ\nبزرگتر\nبزرگترین\nبزرگی\nبهتر\nبهتری\nبهترین\nمستترتر\nکسی\nکسان\n"
               "کسیها\nکسیهای\nبهترها\nدو\nدوها\nدوی\nذر\nکتابهایمان\nآب\nآبها\nآبهای\nآبی\nآبش\nآبم\nآبت\nمستند\n"
               "مستندها\nمستندی\nمستان\nبازبین\nبازبینها\nبازبینی\nزرافه\nزرافهٔ\n");
  folder.Write("stoplist.txt", "کس\tvulgar\nمست\talcohol\n");
  std::string error;
  EXPECT_TRUE(l.dictionary.LoadHunspell(folder.Dir() / "fa.dic", &error)) << error;
  EXPECT_TRUE(l.second.LoadHunspell(folder.Dir() / "second.txt", &error)) << error;
  bool found = false;
  l.stoplist = StopList::Load(folder.Dir() / "stoplist.txt", &found, nullptr);
  return l;
}

TEST(WordCurator, KeepsCommonWordsAndSaysWhyOthersGo) {
  const Lists l = MakeLists();
  const WordCurator curator(l.dictionary, l.second, l.stoplist);
  const std::pair<const char*, const char*> cases[] = {
      {"کتاب", ""},
      {"میز", ""},                                // starts with می, but no verb
      {"بهتر", ""},                               // a comparative the standard joins
      {"زرافه", ""},                              // counted by its ezafe form
      {"کسی", ""},                                // کس is on the stoplist, کسی is not
      {"مستند", ""},                              // nor is مست + ند
      {"دو", ""},                                 // a common two-letter word
      {"میتواند", "zwnj after mi"},
      {"مدرسهمان", "zwnj after silent heh"},
      {"کتابها", "zwnj before ha"},
      {"بزرگتر", "zwnj before tar"},
      {"مستترتر", "rare inflection"},
      {"کتاب‌هایمان", "rare inflection"},
      {"آبش", "rare inflection"},                 // far rarer than آب
      {"کاردکست", "not in the second list"},
      {"کس", "stoplist"},
      {"مستان", "stoplist"},                      // an inflection of a stoplist word
      {"ذر", "rare two-letter word"},
      {"باز‌بین", "double spelling"},             // ZWNJ after ز changes nothing
  };
  for (const auto& [word, why] : cases) {
    EXPECT_EQ(curator.Rejects(text::ToUtf16(word)), why) << word;
  }
}

TEST(WordCurator, WritesWhatItReadsWithAllowedWords) {
  const Lists l = MakeLists();
  const WordCurator curator(l.dictionary, l.second, l.stoplist);
  std::vector<WordCurator::Word> words = curator.Curate({u"تبریز", u"کس"});
  std::vector<std::u16string> texts;
  for (const WordCurator::Word& w : words) texts.push_back(w.text);
  EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"تبریز"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), u"کس"), texts.end());

  test::ContentFolder folder;
  std::string error;
  ASSERT_TRUE(WordCurator::Write(folder.Dir() / "words.txt", words, &error)) << error;
  std::vector<WordCurator::Word> read;
  ASSERT_TRUE(WordCurator::Read(folder.Dir() / "words.txt", read));
  ASSERT_EQ(read.size(), words.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].text, words[i].text);
    EXPECT_EQ(read[i].score, words[i].score);
  }
}

TEST(BonusBuilder, CapKeepsTheMostCommonShortestFirst) {
  const std::map<std::u16string, int> score = {
      {u"آب", 1}, {u"باران", 9}, {u"باد", 9}, {u"ابر", 5}, {u"برف", 5}};
  auto by_score = [&](const std::u16string& w) { return score.at(w); };
  // Ties go to the shorter word, then to code order; the cap keeps باد, باران, ابر.
  EXPECT_EQ(BonusBuilder::Capped({u"آب", u"باد", u"ابر", u"برف", u"باران"}, by_score, 3),
            (std::vector<std::u16string>{u"ابر", u"باد", u"باران"}));
  EXPECT_EQ(BonusBuilder::Capped({u"آب", u"باد"}, by_score, 3),
            (std::vector<std::u16string>{u"آب", u"باد"}));
}

TEST(BonusBuilder, UsesTheCommonWordListWhenTheFolderHasOne) {
  test::ContentFolder f;
  f.Write("fa.dic", "باران\nبا\nران\n");
  f.Write("words.txt", "# header\nبا\t3\nباران\t9\n");  // ران is not common
  f.Write("game/level_1.txt", "هوا, باران, سیب");
  std::string error;
  ASSERT_TRUE(BonusBuilder::Build(f.Dir(), {f.Dir() / "fa.dic", false, 1}, &error)) << error;
  EXPECT_EQ(f.Read("game/bonus.txt"), "با,\n");
}

}  // namespace
}  // namespace velkora::tools
