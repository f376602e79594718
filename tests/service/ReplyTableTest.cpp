/*
 * Checks the reply bodies ReplyTable builds from a parsed config and the paths under which it
 * finds them. Each case goes the full way from config text through ServiceConfig::parse to the
 * table, so it also covers how parsing normalizes switches and numbers before they are written
 * out.
 */
#include <gtest/gtest.h>

#include "ConfigText.h"
#include "service/ReplyTable.h"
#include "service/ServiceConfig.h"

namespace velkora::service {
namespace {

using test::ConfigText;

// One case: a config and the three exact bodies it must produce. The name only labels failures.
struct Bodies {
  const char* name;
  ConfigText config;
  const char* version;
  const char* banner;
  const char* promo;
};

// Takes a pointer to a member, so one helper can change whichever field a case needs. The base is
// passed by value, so the caller's copy stays as it was.
ConfigText with(std::string ConfigText::*field, std::string value, ConfigText base = {}) {
  base.*field = std::move(value);
  return base;
}

TEST(ReplyTable, BodiesFollowTheGamesGrammar) {
  ConfigText empty_fields;
  empty_fields.banner_link = "";
  empty_fields.promo_number = "";
  empty_fields.promo_link = "";

  // The banner writes its switch as true or false and the promo as 1 or 0, whichever word the
  // config used. Empty fields keep their separators, so the promo becomes ";;1". The version is
  // written back as a number, which turns "0012" into "12".
  const Bodies cases[] = {
      {"banner on, promo on", ConfigText{}, "7", "2;https://example.org/banner?id=2;true",
       "5;https://example.org/promo;1"},
      {"banner off", with(&ConfigText::banner_show, "false"), "7",
       "2;https://example.org/banner?id=2;false", "5;https://example.org/promo;1"},
      // Each endpoint has its own word for "on": the game opens the promo only on "1", so a
      // config saying "true" must still come out as "1".
      {"promo switch true", with(&ConfigText::promo_show, "true"), "7",
       "2;https://example.org/banner?id=2;true", "5;https://example.org/promo;1"},
      {"banner switch 1", with(&ConfigText::banner_show, "1"), "7",
       "2;https://example.org/banner?id=2;true", "5;https://example.org/promo;1"},
      {"promo off", with(&ConfigText::promo_show, "0"), "7",
       "2;https://example.org/banner?id=2;true", "5;https://example.org/promo;0"},
      {"empty fields", empty_fields, "7", "2;;true", ";;1"},
      {"leading zeros", with(&ConfigText::version, "0012"), "12",
       "2;https://example.org/banner?id=2;true", "5;https://example.org/promo;1"},
      {"version 0", with(&ConfigText::version, "0"), "0", "2;https://example.org/banner?id=2;true",
       "5;https://example.org/promo;1"},
  };
  for (const Bodies& expected : cases) {
    const ReplyTable table(ServiceConfig::parse(expected.config.text()));
    EXPECT_EQ(table.version(), expected.version) << expected.name;
    EXPECT_EQ(table.banner(), expected.banner) << expected.name;
    EXPECT_EQ(table.promo(), expected.promo) << expected.name;
  }
}

TEST(ReplyTable, FindsOnlyTheExactPaths) {
  const ReplyTable table(ServiceConfig::parse(ConfigText{}.text()));
  // Compares addresses, not text: find must return the table's own string, so the pointer is good
  // only while the table lives.
  EXPECT_EQ(table.find("/exploration/Velkora/GetVersion.php"), &table.version());
  EXPECT_EQ(table.find("/exploration/Velkora/GetBanner.php"), &table.banner());
  EXPECT_EQ(table.find("/exploration/Velkora/GetTabligh.php"), &table.promo());

  // Near misses that must not match: another letter case, a missing or doubled slash, extra
  // characters at the end, and dot segments, which are not resolved. /healthz is no entry of this
  // table either.
  for (const char* path :
       {"", "/", "/exploration/Velkora/", "/exploration/velkora/GetVersion.php",
        "/exploration/Velkora/GetVersion.php/", "/exploration/Velkora/GetVersion.phpx",
        "exploration/Velkora/GetVersion.php", "//exploration/Velkora/GetVersion.php",
        "/exploration/Velkora/../Velkora/GetVersion.php", "/healthz"}) {
    EXPECT_EQ(table.find(path), nullptr) << path;
  }
}

}  // namespace
}  // namespace velkora::service
