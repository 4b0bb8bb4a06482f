#include "bench/support/headless_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

extern char** environ;

namespace korvato::bench {

ScratchRoot::ScratchRoot(const std::string& dataFileName, const std::string& dataFileBytes, const std::string& keyBytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvato-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  root = pattern;
  const std::filesystem::path data = root / "C" / "KORVATO" / "DATA";
  std::filesystem::create_directories(data);
  std::ofstream(data / dataFileName, std::ios::binary) << dataFileBytes;
  keys = root / "keys";
  std::ofstream(keys, std::ios::binary) << keyBytes;
}

ScratchRoot::~ScratchRoot() {
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

HeadlessRun RunProgramHeadless(const std::string& program, const std::filesystem::path& root,
                               const std::filesystem::path& keysFile, const std::string& date) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.rfind("KORVATO_", 0) != 0) entries.push_back(entry);
  }
  entries.push_back("KORVATO_ROOT=" + root.string());
  entries.push_back("KORVATO_DATE=" + date);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::string cwd = (root / "C" / "KORVATO" / "DATA").string();
  const std::string keys = keysFile.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, keys.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::string programCopy = program;
  char* argv[] = {programCopy.data(), nullptr};
  HeadlessRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKilobytes = usage.ru_maxrss;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

}  // namespace korvato::bench
