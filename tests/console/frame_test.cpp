// DrawDoubleFrame: the double-line box characters of code page 860 (shown as their Unicode
// twins in the snapshots), drawn bottom row, top row, then the sides.
#include <gtest/gtest.h>

#include <vector>

#include "tests/console/probe_support.h"

using namespace korvato::testing;

namespace {

constexpr const char* kTopLeft = "\u2554";      // 0xC9
constexpr const char* kTopRight = "\u2557";     // 0xBB
constexpr const char* kBottomLeft = "\u255A";   // 0xC8
constexpr const char* kBottomRight = "\u255D";  // 0xBC
constexpr const char* kHorizontal = "\u2550";   // 0xCD
constexpr const char* kVertical = "\u2551";     // 0xBA

TEST(DoubleFrame, TheMenuFrameRoundRows1To23) {
  TempRoot root;
  const ProgramRun run = RunProbe("frame", "", root.C());
  ASSERT_FALSE(run.screens.empty());
  const ScreenSnapshot& screen = run.screens.front();
  EXPECT_EQ(screen.TextAt(1, 1, 1), kTopLeft);
  EXPECT_EQ(screen.TextAt(80, 1, 1), kTopRight);
  EXPECT_EQ(screen.TextAt(1, 23, 1), kBottomLeft);
  EXPECT_EQ(screen.TextAt(80, 23, 1), kBottomRight);
  for (int column = 2; column <= 79; ++column) {
    EXPECT_EQ(screen.TextAt(column, 1, 1), kHorizontal) << column;
    EXPECT_EQ(screen.TextAt(column, 23, 1), kHorizontal) << column;
  }
  for (int row = 2; row <= 22; ++row) {
    EXPECT_EQ(screen.TextAt(1, row, 1), kVertical) << row;
    EXPECT_EQ(screen.TextAt(80, row, 1), kVertical) << row;
    EXPECT_EQ(screen.TextAt(2, row, 78), std::string(78, ' ')) << row;
  }
  EXPECT_EQ(Trimmed(screen, 24), "");
  EXPECT_EQ(screen.AttributeAt(1, 1), 0x1F);
  EXPECT_EQ(screen.AttributeAt(80, 23), 0x1F);
  // The last character went to (80, 22), which leaves the cursor at the start of row 23.
  EXPECT_EQ(screen.column, 1);
  EXPECT_EQ(screen.row, 23);
}

struct Cell {
  int column;
  int row;
  const char* text;
};

struct FrameCase {
  const char* name;
  const char* arguments;  // left, bottom, right, top
  std::vector<Cell> cells;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }


class DoubleFrameAt : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DoubleFrameAt, DrawsItsCells) {
  TempRoot root;
  const ProgramRun run = RunProbe("frame-at", "\n", root.C(), {{"PROBE_FRAME", GetParam().arguments}});
  ASSERT_FALSE(run.screens.empty()) << run.standardError;
  const ScreenSnapshot& screen = run.screens.front();
  EXPECT_EQ(screen.TextAt(1, 1, 5), "ANTES");  // nothing scrolled off
  for (const Cell& cell : GetParam().cells)
    EXPECT_EQ(screen.TextAt(cell.column, cell.row, 1), cell.text) << cell.column << "," << cell.row;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleFrameAt,
    ::testing::Values(
        FrameCase{"Inside",
                  "10,12,30,3",
                  {{10, 3, kTopLeft}, {30, 3, kTopRight}, {10, 12, kBottomLeft}, {30, 12, kBottomRight},
                   {11, 3, kHorizontal}, {29, 12, kHorizontal}, {10, 4, kVertical}, {30, 11, kVertical},
                   {11, 4, " "}, {9, 3, " "}, {31, 12, " "}}},
        // The corner in the bottom-right cell of the screen is put in place: no scrolling.
        FrameCase{"InTheBottomRightCorner",
                  "70,25,80,20",
                  {{70, 20, kTopLeft}, {80, 20, kTopRight}, {70, 25, kBottomLeft}, {80, 25, kBottomRight},
                   {79, 25, kHorizontal}, {70, 24, kVertical}, {80, 21, kVertical}}},
        // Cells off the screen are left out instead of landing at the cursor.
        FrameCase{"OffTheScreen", "0,26,81,0", {{6, 1, " "}, {1, 2, " "}, {80, 25, " "}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
