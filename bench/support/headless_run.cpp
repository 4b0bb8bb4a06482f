#include "bench/support/headless_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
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

namespace {

// A program as it is installed: a copy written whole in one stroke, as INSTALAR's COPY
// writes C:\KORVATO\WPERCURS.EXE, in build/bench/support/installed (on the build's own
// disk, as an installation is on the user's). The link output itself is not run: the
// linker writes it through a mapping, and the system keeps its pages in a form that costs
// a start from it ~0.05 ms more than one from a copy, which no installed program pays.
// Made once a benchmark process, for every program it runs by its path.
const std::string& InstalledCopy(const std::string& program) {
  static std::map<std::string, std::string> copies;
  if (const auto known = copies.find(program); known != copies.end()) return known->second;
  const std::filesystem::path folder = std::filesystem::path(KORVATO_BENCH_LAUNCHER).parent_path() / "installed";
  const std::filesystem::path copy = folder / std::filesystem::path(program).filename();
  const std::filesystem::path temporary = folder / ("." + copy.filename().string() + ".tmp");
  std::ifstream in(program, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool made = in.good() || in.eof();
  if (made) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    made = static_cast<bool>(out.flush());
  }
  made = made && ::chmod(temporary.c_str(), 0755) == 0;
  if (made) std::filesystem::rename(temporary, copy, ec);
  // Without a copy the program runs from where it is.
  return copies.emplace(program, made && !ec ? copy.string() : program).first->second;
}

}  // namespace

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

  const std::string& installed = program.find('/') == std::string::npos ? program : InstalledCopy(program);
  std::vector<std::string> words = {KORVATO_BENCH_LAUNCHER, input.string(), (root / "C" / "KORVATO" / "DATA").string(), installed};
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
