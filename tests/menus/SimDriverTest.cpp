// The automation driver's contract as the menus use it: dump keys and how lines fail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/SimDriver.h"

namespace velkora {
namespace {

using nlohmann::json;

app::SimOptions Options() {
  app::SimOptions o;
  o.content_dir = VELKORA_TEST_CONTENT;
  o.now = "2026-03-01T12:00:00";
  return o;
}

struct SimRun {
  int status = -1;
  std::vector<json> dumps;
  std::string err;
};

SimRun Play(const std::string& script) {
  app::SimDriver driver(Options());
  std::istringstream in(script);
  std::ostringstream out, err;
  SimRun r;
  r.status = driver.Run(in, out, err);
  r.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) r.dumps.push_back(json::parse(line));
  return r;
}

TEST(SimDriverDump, EveryObjectFieldOfTheLevelMapIsReported) {
  SimRun r = Play("pref level 10\nload Level\npress CreateImageLevel.ActiveLevel\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json& objects = r.dumps.at(0)["objects"];
  for (int j = 0; j < 10; ++j) {
    const std::string key = "CreateLevel.btn[" + std::to_string(j) + "]";
    ASSERT_TRUE(objects.contains(key)) << key;
    EXPECT_EQ(objects[key], true);
  }
  EXPECT_EQ(objects["CreateLevel.gm_level"], true);
  // Reported once per row; the last row made is locked, so its grid reference is unset.
  ASSERT_TRUE(objects.contains("CreateImageLevel.level"));
  EXPECT_EQ(objects["CreateImageLevel.level"], nullptr);
}

}  // namespace
}  // namespace velkora
