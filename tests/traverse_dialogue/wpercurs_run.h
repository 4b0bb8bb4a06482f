#pragma once
// WPERCURS run headless in a temporary root, with a fixed date and a file for the printer.

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_support.h"

namespace korvato::testing {

// Answers typed on lines: each followed by Enter (a line feed in the key stream).
std::string Lines(const std::vector<std::string>& answers);

struct WpercursRun {
  ProgramRun run;
  std::string printer;  // host path of the file that stands for LPT1
};

// Runs WPERCURS in <root>/C/<folder> with KORVATO_DATE=2026-03-07.
WpercursRun RunWpercurs(const TempRoot& root, std::string_view keys, std::string_view folder = "");

struct Position {
  int column;
  int row;
};
// The answers from firstAnswer on are each read on a line at the given position.
void ExpectReadsAt(const ProgramRun& run, std::size_t firstAnswer, const std::vector<Position>& positions);

// The snapshot taken before the answer-th read (1 for the first), or fails the test.
const ScreenSnapshot& Before(const ProgramRun& run, std::size_t answer);

}  // namespace korvato::testing
