#include "service/ServiceConfig.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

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

constexpr std::array<KeyName, 7> key_names{{
    {"version", Key::version},
    {"banner.number", Key::banner_number},
    {"banner.link", Key::banner_link},
    {"banner.show", Key::banner_show},
    {"promo.number", Key::promo_number},
    {"promo.link", Key::promo_link},
    {"promo.show", Key::promo_show},
}};

std::string_view trim(std::string_view text) {
  constexpr std::string_view blanks = " \t";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Error messages quote what the operator wrote; keep them to one printable line.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      constexpr char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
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
      return false;
    }
    if (i + extra >= text.size()) {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3f);
    }
    constexpr std::array<std::uint32_t, 4> smallest{0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::int32_t parse_number(std::string_view value, std::int32_t smallest, const char* what) {
  std::int32_t number = 0;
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
  while (!text.empty() || line_number == 0) {
    ++line_number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    line = trim(line);
    if (line.empty() || line.front() == '#') {
      continue;
    }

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
    if (set_on_line[index] != 0) {
      throw ConfigError(
          quoted(name) + " is set twice (first on line " + std::to_string(set_on_line[index]) + ")",
          line_number);
    }
    set_on_line[index] = line_number;

    const std::string what(name);
    try {
      assign(config, key_names[index].key, value, what.c_str());
    } catch (const ConfigError& error) {
      throw ConfigError(error.reason(), line_number);
    }
  }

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
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw ConfigError(std::string("cannot open: ") + std::strerror(errno), 0, file);
  }
  std::string text(max_file_bytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    throw ConfigError("cannot read", 0, file);
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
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
