/*
 * Turns the operator's config file into a ServiceConfig, or throws a ConfigError that says what is
 * wrong and where. load() reads a bounded amount from a regular file and hands the text to
 * parse(), which splits it into lines, looks each key up in one table and passes the value to the
 * checker for that key. Errors gain detail on the way out: the checkers give the reason, parse()
 * adds the line and load() adds the file. Nothing is returned until every key has been seen, so a
 * caller never receives a partly filled config.
 */
#include "service/ServiceConfig.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "service/ConfigError.h"

namespace velkora::service {

namespace {

enum class Key {
  version,
  banner_number,
  banner_link,
  banner_show,
  promo_number,
  promo_link,
  promo_show
};

struct KeyName {
  std::string_view name;
  Key key;
};

// A key's position here is also its index in parse()'s record of lines, and missing keys are
// reported in this order.
constexpr std::array<KeyName, 7> key_names{{
    {"version", Key::version},
    {"banner.number", Key::banner_number},
    {"banner.link", Key::banner_link},
    {"banner.show", Key::banner_show},
    {"promo.number", Key::promo_number},
    {"promo.link", Key::promo_link},
    {"promo.show", Key::promo_show},
}};

// Strips spaces and tabs only; text made of nothing else becomes empty.
std::string_view trim(std::string_view text) {
  constexpr std::string_view blanks = " \t";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

bool valid_utf8(std::string_view text);

// Length of the UTF-8 sequence at the start of TEXT, or 0 when it is not one.
std::size_t utf8_length(std::string_view text);

// Error messages quote what the operator wrote and go to a terminal or the journal: keep them
// to one printable line. Bytes that are not UTF-8, control characters (C0 and C1) and the
// marks that reorder text are written as \xHH; other UTF-8 text (a Persian link) stays.
std::string quoted(std::string_view text) {
  constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  const auto escape = [&](std::string_view bytes) {
    for (const unsigned char c : bytes) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xf];
    }
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      // The quote and the backslash are escaped too, as \x22 and \x5c, so a \x in the message
      // always comes from here and never from the input.
      if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
        escape(text.substr(i, 1));
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const std::size_t length = utf8_length(text.substr(i));
    // Only one byte is given up, so valid text right after a broken sequence is still recognised.
    if (length == 0) {
      escape(text.substr(i, 1));
      ++i;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    // U+0080 to U+009F are encoded as c2 80 to c2 9f, hence the bound on the second byte.
    const bool c1_control = length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    // U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069 turn text around on screen.
    const bool bidi = length == 3 && c == 0xe2 &&
                      ((text[i + 1] == '\x80' && (sequence[2] == '\x8e' || sequence[2] == '\x8f' ||
                                                  (sequence[2] >= '\xaa' && sequence[2] <= '\xae'))) ||
                       (text[i + 1] == '\x81' && sequence[2] >= '\xa6' && sequence[2] <= '\xa9'));
    if (c1_control || bidi) {
      escape(sequence);
    } else {
      out += sequence;
    }
    i += length;
  }
  return out + "\"";
}

// TEXT must not be empty, as its first byte is read unchecked. That byte gives the number of
// continuation bytes, each of which adds six bits: c3 a9 starts with 3 and ends as 3 * 64 + 0x29 =
// 0xe9, length 2.
std::size_t utf8_length(std::string_view text) {
  const auto c = static_cast<unsigned char>(text[0]);
  std::size_t extra = 0;
  std::uint32_t code = 0;
  if (c < 0x80) {
    return 1;
  } else if ((c & 0xe0) == 0xc0) {
    extra = 1;
    code = c & 0x1f;
  } else if ((c & 0xf0) == 0xe0) {
    extra = 2;
    code = c & 0x0f;
  } else if ((c & 0xf8) == 0xf0) {
    extra = 3;
    code = c & 0x07;
  } else {
    return 0;
  }
  // The sequence is cut off by the end of the text.
  if (extra >= text.size()) {
    return 0;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xc0) != 0x80) {
      return 0;
    }
    code = (code << 6) | (next & 0x3f);
  }
  // Indexed by the number of continuation bytes, this refuses overlong forms: c0 af decodes to
  // 0x2f, below the 0x80 that two bytes must reach. Surrogates and codes past U+10FFFF are refused
  // as well.
  constexpr std::array<std::uint32_t, 4> smallest{0, 0x80, 0x800, 0x10000};
  if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
    return 0;
  }
  return extra + 1;
}

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_length(text.substr(i));
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
}

std::int32_t parse_number(std::string_view value, std::int32_t smallest, const char* what) {
  std::int32_t number = 0;
  // from_chars would take a minus sign and stop quietly at a trailing letter, so the digits are
  // checked separately. Once all are digits, the only failure left is overflow: 2147483648 is
  // reported as too large, while "12a" and an empty value are not decimal numbers.
  const bool digits_only =
      !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (!digits_only || error != std::errc{} || end != value.data() + value.size()) {
    if (digits_only) {
      throw ConfigError(std::string(what) + " " + quoted(value) + " is too large");
    }
    throw ConfigError(std::string(what) + " must be a decimal number, not " + quoted(value));
  }
  if (number < smallest) {
    throw ConfigError(std::string(what) + " must be at least " + std::to_string(smallest));
  }
  return number;
}

// The words are compared exactly, so "True" is refused.
bool parse_switch(std::string_view value, const char* what) {
  for (const std::string_view on : {"true", "1", "yes", "on"}) {
    if (value == on) {
      return true;
    }
  }
  for (const std::string_view off : {"false", "0", "no", "off"}) {
    if (value == off) {
      return false;
    }
  }
  throw ConfigError(std::string(what) + " must be true or false (or 1/0, yes/no, on/off), not " +
                    quoted(value));
}

// Text goes out as one field of a ";"-separated line, so it may hold neither the separator
// nor anything that would end or bend the line.
std::string parse_text(std::string_view value, const char* what) {
  if (value.find(';') != std::string_view::npos) {
    throw ConfigError(std::string(what) +
                      " may not contain \";\", which separates the reply's fields");
  }
  // The unsigned type matters: as negative chars, the bytes of non-ASCII text would fall below
  // 0x20 and be refused as control characters.
  for (const unsigned char c : value) {
    if (c < 0x20 || c == 0x7f) {
      throw ConfigError(std::string(what) + " may not contain control characters");
    }
  }
  if (!valid_utf8(value)) {
    throw ConfigError(std::string(what) + " is not valid UTF-8");
  }
  return std::string(value);
}

// Values are stored only after their check has passed. WHAT is the key's name, used to begin the
// error message.
void assign(ServiceConfig& config, Key key, std::string_view value, const char* what) {
  switch (key) {
    case Key::version:
      config.version = parse_number(value, 0, what);
      break;
    case Key::banner_number:
      config.banner_number = parse_number(value, 1, what);
      break;
    case Key::banner_link:
      config.banner_link = parse_text(value, what);
      break;
    case Key::banner_show:
      config.banner_show = parse_switch(value, what);
      break;
    case Key::promo_number:
      config.promo_number = parse_text(value, what);
      break;
    case Key::promo_link:
      config.promo_link = parse_text(value, what);
      break;
    case Key::promo_show:
      config.promo_show = parse_switch(value, what);
      break;
  }
}

}  // namespace

ServiceConfig ServiceConfig::parse(std::string_view text) {
  constexpr std::string_view bom = "\xef\xbb\xbf";
  if (text.substr(0, bom.size()) == bom) {
    text.remove_prefix(bom.size());
  }

  ServiceConfig config;
  std::array<int, key_names.size()> set_on_line{};
  int line_number = 0;
  // The second condition gives an empty file one turn, after which it fails for its missing keys.
  // A final line break does not start another line.
  while (!text.empty() || line_number == 0) {
    ++line_number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    line = trim(line);
    // A "#" starts a comment only at the front of a line; after a value it belongs to the value.
    if (line.empty() || line.front() == '#') {
      continue;
    }

    // The first "=" splits the line, so a link may contain more of them: "promo.link = x?a=b"
    // yields "x?a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      throw ConfigError("expected KEY = VALUE, not " + quoted(line), line_number);
    }
    const std::string_view name = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));

    std::size_t index = 0;
    while (index < key_names.size() && key_names[index].name != name) {
      ++index;
    }
    if (index == key_names.size()) {
      throw ConfigError("unknown key " + quoted(name), line_number);
    }
    // Lines count from 1, which leaves 0 free to mean that the key has not been set.
    if (set_on_line[index] != 0) {
      throw ConfigError(
          quoted(name) + " is set twice (first on line " + std::to_string(set_on_line[index]) + ")",
          line_number);
    }
    set_on_line[index] = line_number;

    // NAME is a view into the file's text with no terminator after it, so c_str() needs this copy.
    const std::string what(name);
    try {
      assign(config, key_names[index].key, value, what.c_str());
    } catch (const ConfigError& error) {
      throw ConfigError(error.reason(), line_number);
    }
  }

  // All absent keys are gathered into one message, which carries no line number because no line is
  // at fault.
  std::string missing;
  for (std::size_t index = 0; index < key_names.size(); ++index) {
    if (set_on_line[index] == 0) {
      missing += (missing.empty() ? "" : ", ") + std::string(key_names[index].name);
    }
  }
  if (!missing.empty()) {
    throw ConfigError("missing " + missing);
  }
  return config;
}

ServiceConfig ServiceConfig::load(const std::string& file) {
  // Opened without blocking and refused unless it is a plain file: a FIFO or a device put in
  // its place would otherwise stall every later reload, and the stop that waits behind them.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    throw ConfigError(std::string("cannot open: ") + std::strerror(errno), 0, file);
  }
  // Closes the descriptor on every way out, the throws included.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    throw ConfigError(std::string("cannot read: ") + std::strerror(errno), 0, file);
  }
  if (!S_ISREG(info.st_mode)) {
    throw ConfigError("not a regular file", 0, file);
  }
  // One byte more than allowed: a file of 65536 bytes passes, while a larger one fills the extra
  // byte and is refused without reading the rest.
  std::string text(max_file_bytes + 1, '\0');
  std::size_t length = 0;
  // read() may return less than asked for, so reading goes on until the end of the file or a full
  // buffer; an interrupted call is simply repeated.
  while (length < text.size()) {
    const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw ConfigError(std::string("cannot read: ") + std::strerror(errno), 0, file);
    }
    if (got == 0) {
      break;
    }
    length += static_cast<std::size_t>(got);
  }
  text.resize(length);
  if (text.size() > max_file_bytes) {
    throw ConfigError("larger than " + std::to_string(max_file_bytes / 1024) + " KiB", 0, file);
  }
  try {
    return parse(text);
  } catch (const ConfigError& error) {
    throw error.in_file(file);
  }
}

}  // namespace velkora::service
