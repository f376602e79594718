/*
 * Checks two value types by their visible behaviour. Obscured must return exactly the value stored
 * in it while its own bytes differ from that value. Random must repeat its draws for a given seed,
 * keep them inside a half-open range and spread them evenly.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <limits>

#include "platform/Obscured.h"
#include "platform/Random.h"

namespace velkora::platform {
namespace {

template <class T>
bool MemoryHolds(const Obscured<T>& o, T value) {
  // Equal sizes let memcmp cover the whole object without reading past either operand.
  static_assert(sizeof(o) == sizeof(value));
  return std::memcmp(&o, &value, sizeof value) == 0;
}

TEST(Obscured, WholeValuesInAndOutNeverInPlainMemory) {
  for (int v : {0, 1, -1, 100, 7000, INT_MAX, INT_MIN}) {
    Obscured<int> o(v);
    EXPECT_EQ(static_cast<int>(o), v);
    EXPECT_FALSE(MemoryHolds(o, v)) << v;
    o = v / 2;
    EXPECT_EQ(o + 0, v / 2) << "reads through the implicit conversion";
  }
  for (float v : {0.0f, -0.0f, 900.0f, 86400.0f, 0.1f, std::numeric_limits<float>::max()}) {
    Obscured<float> o = v;
    float back = o;
    // Comparing bytes rather than using == tells -0.0f from 0.0f, so a lost sign bit would fail
    // here.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    EXPECT_FALSE(MemoryHolds(o, v)) << v;
  }
  Obscured<float> inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(static_cast<float>(inf), std::numeric_limits<float>::infinity());
  Obscured<int> copy;
  Obscured<int> source(25);
  copy = source;
  EXPECT_EQ(static_cast<int>(copy), 25);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // The |= operator does not short-circuit, so c draws on each pass and stays level with a and
    // b.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  // Fixed forever: recorded scenarios depend on these draws.
  Random r(1);
  std::array<int, 8> draws{};
  for (int& d : draws) d = r.Range(0, 100);
  EXPECT_EQ(draws, (std::array<int, 8>{70, 52, 57, 39, 69, 14, 7, 38}));
}

TEST(Random, DrawsStayInTheHalfOpenRangeAndCoverIt) {
  struct Case {
    int lo, hi;
  } const cases[] = {{0, 1}, {0, 7}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
  for (const auto& c : cases) {
    Random r(42);
    for (int i = 0; i < 2000; ++i) {
      int x = r.Range(c.lo, c.hi);
      ASSERT_GE(x, c.lo);
      ASSERT_LT(x, c.hi);
    }
  }
  Random r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range yields its lower bound.
  EXPECT_EQ(r.Range(5, -3), 5);

  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) ++counts[static_cast<size_t>(r.Range(0, 7))];
  // 70000 draws over seven values average 10000 each. The standard deviation is about 93, so a
  // margin of 500 still passes an even generator for nearly any seed.
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
}

}  // namespace
}  // namespace velkora::platform
