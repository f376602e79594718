#include <gtest/gtest.h>

#include "AnswerGrid.h"

namespace velkora::tools {
namespace {

std::vector<std::u16string> Answers(std::initializer_list<size_t> lengths) {
  std::vector<std::u16string> out;
  for (size_t n : lengths) out.emplace_back(n, u'ب');
  return out;
}

struct GridCase {
  std::vector<std::u16string> answers;
  int lines;
};

class GridTable : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTable, CountsLines) {
  EXPECT_EQ(AnswerGrid::Lines(GetParam().answers), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridTable,
    ::testing::Values(GridCase{Answers({4, 5, 6, 3}), 2},  // two full pairs
                      GridCase{Answers({7, 7, 5}), 2},     // 14 breaks, 7 + 5 pair up
                      GridCase{Answers({6, 6}), 1},        // exactly 12 share a line
                      GridCase{Answers({6, 7}), 2}, GridCase{Answers({3}), 1},
                      GridCase{Answers({2, 2, 2}), 2},  // two answers per line at most
                      GridCase{Answers({13}), 2},       // leaves the first line blank
                      GridCase{Answers({7, 7, 7, 7, 7, 7}), 6},
                      GridCase{Answers({7, 7, 7, 7, 7, 7, 7}), 7}, GridCase{{}, 0}));

}  // namespace
}  // namespace velkora::tools
