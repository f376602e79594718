/*
 * Checks the config parser and loader: which texts are accepted, what values come out, and which
 * line, file and reason a ConfigError carries. Most tests start from the complete text of
 * ConfigText and change or add one thing, so the expected line numbers follow from its seven
 * lines. The last tests go through real files, where size, file type and absence matter as well.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ConfigText.h"
#include "TempDir.h"
#include "service/ConfigError.h"
#include "service/ServiceConfig.h"

namespace velkora::service {
namespace {

using test::ConfigText;
using test::TempDir;

// Returns the error by value, so tests can look at its line and reason after the catch has ended.
ConfigError parse_error(const std::string& text) {
  try {
    ServiceConfig::parse(text);
  } catch (const ConfigError& error) {
    return error;
  }
  // Records a failure without leaving the function, which FAIL could not do here because it
  // returns no value. The dummy error below lets the caller go on and fail its own checks.
  ADD_FAILURE() << "parsed without error:\n" << text;
  return ConfigError("no error");
}

TEST(ServiceConfig, ShippedSampleParses) {
  // The path is built from the source folder at compile time, so the test does not depend on the
  // folder it is run from.
  const ServiceConfig config = ServiceConfig::load(VELKORA_SOURCE_DIR "/service/velkora.conf");
  EXPECT_GE(config.version, 1);
  EXPECT_GE(config.banner_number, 1);
}

TEST(ServiceConfig, ReadsEveryField) {
  const ServiceConfig config = ServiceConfig::parse(ConfigText{}.text());
  EXPECT_EQ(config.version, 7);
  EXPECT_EQ(config.banner_number, 2);
  EXPECT_EQ(config.banner_link, "https://example.org/banner?id=2");
  EXPECT_TRUE(config.banner_show);
  EXPECT_EQ(config.promo_number, "5");
  EXPECT_EQ(config.promo_link, "https://example.org/promo");
  EXPECT_TRUE(config.promo_show);
}

TEST(ServiceConfig, ToleratesTheWaysEditorsWriteFiles) {
  // Byte-order mark, CRLF, comments, blank lines, blanks around keys and values, no final
  // line break; "#" and "=" inside a value belong to it.
  const std::string text =
      "\xef\xbb\xbf# comment\r\n"
      "\r\n"
      "   version\t=  12  \r\n"
      "  # indented comment\n"
      "banner.number=3\n"
      "banner.link = https://example.org/a?b=c#top\n"
      "banner.show = off\n"
      "promo.number = \xd8\xa8\xd8\xa7\xd8\xb2\xd8\xa7\xd8\xb1\n"
      "promo.link =\n"
      "promo.show = yes";
  const ServiceConfig config = ServiceConfig::parse(text);
  EXPECT_EQ(config.version, 12);
  EXPECT_EQ(config.banner_number, 3);
  // The value runs from the first equals sign to the end of the line; "#" starts a comment only at
  // the start of a line, after blanks at most.
  EXPECT_EQ(config.banner_link, "https://example.org/a?b=c#top");
  EXPECT_FALSE(config.banner_show);
  EXPECT_EQ(config.promo_number, "\xd8\xa8\xd8\xa7\xd8\xb2\xd8\xa7\xd8\xb1");
  // A link may be empty, but its key must still be present.
  EXPECT_EQ(config.promo_link, "");
  EXPECT_TRUE(config.promo_show);
}

TEST(ServiceConfig, SwitchWords) {
  // Both switches accept the same words, although the replies later write them differently.
  for (const std::string on : {"true", "1", "yes", "on"}) {
    ConfigText text;
    text.banner_show = on;
    text.promo_show = on;
    const ServiceConfig config = ServiceConfig::parse(text.text());
    EXPECT_TRUE(config.banner_show) << on;
    EXPECT_TRUE(config.promo_show) << on;
  }
  for (const std::string off : {"false", "0", "no", "off"}) {
    ConfigText text;
    text.banner_show = off;
    text.promo_show = off;
    const ServiceConfig config = ServiceConfig::parse(text.text());
    EXPECT_FALSE(config.banner_show) << off;
    EXPECT_FALSE(config.promo_show) << off;
  }
}

// One field to spoil, the bad value, and the line and part of the reason expected in the error.
struct BadValue {
  const char* name;
  std::string ConfigText::*field;
  std::string value;
  int line;
  const char* reason;
};

TEST(ServiceConfig, RefusesBadValuesNamingTheLine) {
  // The line is the field's place in ConfigText::text(), from version on 1 to promo.show on 7.
  // 2147483648 is one more than a signed 32-bit integer holds. The UTF-8 cases are a lead byte
  // with nothing after it, a slash encoded in two bytes instead of one, and the surrogate U+D800.
  // Switch words must be in lower case.
  const BadValue cases[] = {
      {"empty version", &ConfigText::version, "", 1, "version must be a decimal number"},
      {"version with a sign", &ConfigText::version, "-1", 1, "version must be a decimal number"},
      {"version with a letter", &ConfigText::version, "7a", 1, "version must be a decimal number"},
      {"version past 32 bits", &ConfigText::version, "2147483648", 1, "is too large"},
      {"banner number 0", &ConfigText::banner_number, "0", 2, "banner.number must be at least 1"},
      {"banner number empty", &ConfigText::banner_number, "", 2,
       "banner.number must be a decimal number"},
      {"separator in a link", &ConfigText::banner_link, "https://a;b", 3, "may not contain \";\""},
      {"tab in a link", &ConfigText::promo_link, "a\tb", 6, "control characters"},
      {"broken UTF-8", &ConfigText::promo_number, "\xd8", 5, "not valid UTF-8"},
      {"overlong UTF-8", &ConfigText::promo_number, "\xc0\xaf", 5, "not valid UTF-8"},
      {"UTF-16 surrogate", &ConfigText::promo_number, "\xed\xa0\x80", 5, "not valid UTF-8"},
      {"switch in capitals", &ConfigText::banner_show, "TRUE", 4,
       "banner.show must be true or false"},
      {"empty switch", &ConfigText::promo_show, "", 7, "promo.show must be true or false"},
  };
  for (const BadValue& bad : cases) {
    ConfigText text;
    // The member pointer selects the field, so the other six keep good values and cannot cause the
    // error.
    text.*bad.field = bad.value;
    const ConfigError error = parse_error(text.text());
    EXPECT_EQ(error.line(), bad.line) << bad.name;
    EXPECT_NE(error.reason().find(bad.reason), std::string::npos)
        << bad.name << ": " << error.what();
  }
}

TEST(ServiceConfig, RefusesBadLines) {
  const ConfigError no_equals = parse_error(ConfigText{}.text() + "banner.show true\n");
  EXPECT_EQ(no_equals.line(), 8);
  EXPECT_NE(no_equals.reason().find("expected KEY = VALUE"), std::string::npos);

  // The misspelt key comes first and is refused at once, before the parser could find a key
  // missing.
  const ConfigError unknown = parse_error("baner.show = true\n" + ConfigText{}.text());
  EXPECT_EQ(unknown.line(), 1);
  EXPECT_EQ(unknown.reason(), "unknown key \"baner.show\"");

  const ConfigError twice = parse_error(ConfigText{}.text() + "\nversion = 8\n");
  EXPECT_EQ(twice.line(), 9);
  EXPECT_EQ(twice.reason(), "\"version\" is set twice (first on line 1)");
}

TEST(ServiceConfig, RefusesAFileWithKeysMissing) {
  // What a reload may meet while an editor is still writing the file.
  const std::string full = ConfigText{}.text();
  // Cutting just before banner.show leaves three whole lines, so four keys are missing.
  const ConfigError half = parse_error(full.substr(0, full.find("banner.show")));
  EXPECT_EQ(half.line(), 0);
  EXPECT_EQ(half.reason(), "missing banner.show, promo.number, promo.link, promo.show");

  EXPECT_EQ(parse_error("").reason(),
            "missing version, banner.number, banner.link, banner.show, promo.number, promo.link, "
            "promo.show");
}

TEST(ServiceConfig, LoadNamesTheFile) {
  const TempDir folder;
  ConfigText text;
  text.banner_number = "x";
  const std::string file = folder.write("bad.conf", text.text());
  try {
    ServiceConfig::load(file);
    FAIL() << "loaded a bad file";
  } catch (const ConfigError& error) {
    EXPECT_EQ(error.file(), file);
    EXPECT_EQ(std::string(error.what()),
              file + ":2: banner.number must be a decimal number, not \"x\"");
  }

  try {
    ServiceConfig::load(folder.path("absent.conf"));
    FAIL() << "loaded a file that does not exist";
  } catch (const ConfigError& error) {
    // Errors that concern the whole file have no line number, and the system's own reason follows.
    EXPECT_NE(std::string(error.what()).find("absent.conf: cannot open: No such file"),
              std::string::npos)
        << error.what();
  }

  // The complete config is valid and the added "#" characters form a comment, so size alone can be
  // the reason for refusal. The file exceeds the limit by the length of the config text.
  const std::string huge = folder.write(
      "huge.conf", ConfigText{}.text() + std::string(ServiceConfig::max_file_bytes, '#'));
  EXPECT_THROW(ServiceConfig::load(huge), ConfigError);
}

TEST(ServiceConfig, QuotesWhatItRefusesAsOnePrintableLine) {
  // What the operator wrote is shown in the message; nothing in it may steer a terminal.
  struct Case {
    const char* name;
    std::string value;
    const char* shown;
  };
  // Control characters, broken UTF-8 and the direction override are shown byte by byte as \xNN,
  // while a valid printable word stays readable. The override is split into two literals because
  // the "e" after \xae would otherwise be read as another hex digit.
  const Case cases[] = {
      {"terminal escape", "ture\x1b[31m", "\"ture\\x1b[31m\""},
      {"bytes that are not UTF-8", "\xff\xfeon", "\"\\xff\\xfeon\""},
      {"C1 control", "o\xc2\x9bn", "\"o\\xc2\\x9bn\""},
      {"right-to-left override", "\xe2\x80\xae" "eurt", "\"\\xe2\\x80\\xaeeurt\""},
      {"cut-off sequence", "on\xd8", "\"on\\xd8\""},
      {"Persian word", "\xd8\xa8\xd9\x84\xd9\x87", "\"\xd8\xa8\xd9\x84\xd9\x87\""},
  };
  for (const Case& c : cases) {
    ConfigText text;
    text.banner_show = c.value;
    const std::string reason = parse_error(text.text()).reason();
    const std::string expected =
        std::string("banner.show must be true or false (or 1/0, yes/no, on/off), not ") + c.shown;
    EXPECT_EQ(reason, expected) << c.name;
  }
}

TEST(ServiceConfig, LoadRefusesWhatIsNotARegularFile) {
  // Opening a FIFO for reading waits for a writer: it would stall every later reload.
  const TempDir folder;
  const std::string fifo = folder.path("fifo.conf");
  // Must succeed, otherwise the loop would test a path that does not exist and get a different
  // error.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::mkdir(folder.path("folder.conf").c_str(), 0700);
  // If the loader opened the FIFO in blocking mode, this test would hang, since nothing ever
  // writes to it.
  for (const std::string& file : {fifo, folder.path("folder.conf")}) {
    try {
      ServiceConfig::load(file);
      // Lets the loop go on to the folder even if the FIFO was wrongly loaded.
      ADD_FAILURE() << "loaded " << file;
    } catch (const ConfigError& error) {
      EXPECT_EQ(std::string(error.what()), file + ": not a regular file");
    }
  }
}

}  // namespace
}  // namespace velkora::service
