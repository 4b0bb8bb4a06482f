#include "tests/traverse_dialogue/wpercurs_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvato::testing {

std::string Lines(const std::vector<std::string>& answers) {
  return Answers(answers);
}

WpercursRun RunWpercurs(const TempRoot& root, std::string_view keys, std::string_view folder) {
  WpercursRun result;
  result.printer = root.Root() + "/LPT1.PRN";
  result.run = RunHeadless(ProgramPath("WPERCURS"), keys, root.C(folder),
                           {{"KORVATO_DATE", "2026-03-07"}, {"KORVATO_PRINTER", result.printer}});
  return result;
}

const ScreenSnapshot& Before(const ProgramRun& run, std::size_t answer) {
  if (answer == 0 || answer > run.screens.size()) {
    ADD_FAILURE() << "no snapshot before answer " << answer << " (" << run.screens.size() << " taken)";
    static const ScreenSnapshot empty = [] {
      ScreenSnapshot s;
      s.text.assign(25, std::u32string(80, U' '));
      s.attributes.assign(25, std::string(160, '0'));
      return s;
    }();
    return empty;
  }
  return run.screens[answer - 1];
}

void ExpectReadsAt(const ProgramRun& run, std::size_t firstAnswer, const std::vector<Position>& positions) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const ScreenSnapshot& screen = Before(run, firstAnswer + i);
    EXPECT_EQ(screen.kind, "line") << "answer " << firstAnswer + i;
    EXPECT_EQ(screen.column, positions[i].column) << "answer " << firstAnswer + i;
    EXPECT_EQ(screen.row, positions[i].row) << "answer " << firstAnswer + i;
  }
}

}  // namespace korvato::testing
