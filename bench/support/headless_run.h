#pragma once
// A whole program run headless, as the benchmarks time it.

#include <filesystem>
#include <string>

namespace korvato::bench {

struct HeadlessRun {
  int exitCode = -1;        // -1 when the program could not be started
  long peakKilobytes = 0;   // peak resident memory of the run
};

// Runs program in <root>/C/KORVATO/DATA with keysFile on standard input (standard output
// and error thrown away), KORVATO_ROOT = root and KORVATO_DATE = date; the caller's other
// KORVATO_ variables are left out.
HeadlessRun RunProgramHeadless(const std::string& program, const std::filesystem::path& root,
                               const std::filesystem::path& keysFile, const std::string& date);

}  // namespace korvato::bench
