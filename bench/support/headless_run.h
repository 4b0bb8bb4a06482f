#pragma once
// A whole program run headless, as the benchmarks time it.

#include <filesystem>
#include <string>

namespace korvato::bench {

// A temporary KORVATO_ROOT with one data file in C:\KORVATO\DATA and a key script beside
// it, removed at the end.
class ScratchRoot {
 public:
  ScratchRoot(const std::string& dataFileName, const std::string& dataFileBytes, const std::string& keys);
  ~ScratchRoot();
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;
  std::filesystem::path root;
  std::filesystem::path keys;
};

struct HeadlessRun {
  int exitCode = -1;        // -1 when the program could not be started
  long peakKilobytes = 0;   // peak resident memory of the run
};

// Runs program in <root>/C/KORVATO/DATA with keysFile on standard input (standard output
// and error thrown away), KORVATO_ROOT = root and KORVATO_DATE = date; the caller's other
// KORVATO_ variables are left out.
HeadlessRun RunProgramHeadless(const std::string& program, const std::filesystem::path& root,
                               const std::filesystem::path& keysFile, const std::string& date);
inline HeadlessRun RunProgramHeadless(const std::string& program, const ScratchRoot& scratch, const std::string& date) {
  return RunProgramHeadless(program, scratch.root, scratch.keys, date);
}

}  // namespace korvato::bench
