#include "bench/support/headless_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

extern char** environ;

namespace korvato::bench {

ScratchRoot::ScratchRoot(const std::string& dataFileName, const std::string& dataFileBytes, const std::string& keyBytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvato-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  root = pattern;
  std::filesystem::create_directories(DataDirectory());
  std::ofstream(DataDirectory() / dataFileName, std::ios::binary) << dataFileBytes;
  keys = root / "keys";
  std::ofstream(keys, std::ios::binary) << keyBytes;
}

ScratchRoot::~ScratchRoot() {
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void ScratchRoot::AddFile(const std::filesystem::path& relative, std::string_view bytes) const {
  const std::filesystem::path path = root / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::filesystem::path ScratchRoot::DataDirectory() const { return root / "C" / "KORVATO" / "DATA"; }

HeadlessRun RunProgramHeadless(const std::string& program, const std::filesystem::path& root,
                               const std::filesystem::path& input, const std::string& date,
                               const std::vector<std::string>& arguments) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.rfind("KORVATO_", 0) != 0 || entry.rfind("KORVATO_BENCH_", 0) == 0) entries.push_back(entry);
  }
  entries.push_back("KORVATO_ROOT=" + root.string());
  entries.push_back("KORVATO_DATE=" + date);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::vector<std::string> words = {KORVATO_BENCH_LAUNCHER, input.string(), (root / "C" / "KORVATO" / "DATA").string(), program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  HeadlessRun run;
  int report[2];
  if (pipe(report) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, report[1], 1);
  posix_spawn_file_actions_addclose(&actions, report[0]);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(report[1]);
  std::string line;
  char buffer[128];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(n));
  close(report[0]);
  if (!started) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  long long nanoseconds = 0;
  if (std::sscanf(line.c_str(), "%d %lld %ld", &run.exitCode, &nanoseconds, &run.peakKilobytes) != 3) run.exitCode = -1;
  run.seconds = static_cast<double>(nanoseconds) * 1e-9;
  return run;
}

const std::string& DoNothingProgram() {
  static const std::string path = KORVATO_DO_NOTHING_PROGRAM;
  return path;
}

const std::string& FileWorkFloorProgram() {
  static const std::string path = KORVATO_FILE_WORK_FLOOR_PROGRAM;
  return path;
}

}  // namespace korvato::bench
