#pragma once
// A whole program run headless, as the benchmarks time it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvato::bench {

// A temporary KORVATO_ROOT (under TMPDIR, else /tmp) with one data file in
// C:\KORVATO\DATA and a key script beside it, removed at the end.
class ScratchRoot {
 public:
  ScratchRoot(const std::string& dataFileName, const std::string& dataFileBytes, const std::string& keys);
  ~ScratchRoot();
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;
  // Another file for the run, at a path relative to the root ("C/KORVATO/T1000.DAT").
  void AddFile(const std::filesystem::path& relative, std::string_view bytes) const;
  // <root>/C/KORVATO/DATA, where the programs run.
  std::filesystem::path DataDirectory() const;
  std::filesystem::path root;
  std::filesystem::path keys;
};

struct HeadlessRun {
  int exitCode = -1;        // -1 when the program could not be started
  double seconds = 0;       // from the start of the process to the end of its wait
  long peakKilobytes = 0;   // peak resident memory of the program alone
};

// Runs program (an absolute path, or a name on PATH) with its arguments in
// <root>/C/KORVATO/DATA, input on standard input (standard output and error thrown away),
// KORVATO_ROOT = root and KORVATO_DATE = date; the caller's other KORVATO_ variables are
// left out, except the benchmarks' own (KORVATO_BENCH_...). A program given by its path
// runs as installed: from a copy of it written whole, as INSTALAR copies the programs,
// in build/bench/support/installed. It is started by a small launcher of its own
// (bench/support/launcher.cpp), which times it and keeps the benchmark's memory out of
// the peak figure.
HeadlessRun RunProgramHeadless(const std::string& program, const std::filesystem::path& root,
                               const std::filesystem::path& input, const std::string& date,
                               const std::vector<std::string>& arguments = {});
// The program on the scratch root's key script.
inline HeadlessRun RunProgramHeadless(const std::string& program, const ScratchRoot& scratch, const std::string& date) {
  return RunProgramHeadless(program, scratch.root, scratch.keys, date);
}

// The yardstick of the whole-run benchmarks: a C++ program that starts and ends, compiled
// and linked as the suite's programs are.
const std::string& DoNothingProgram();
// The floor of a run's file work (bench/support/file_work_floor.cpp).
const std::string& FileWorkFloorProgram();

}  // namespace korvato::bench
