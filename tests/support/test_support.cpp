#include "tests/support/test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "runtime/cp860.h"

extern char** environ;

namespace fs = std::filesystem;

namespace korvato::testing {

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  if (const char* old = std::getenv(name)) previous_ = old;
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (previous_)
    setenv(name_, previous_->c_str(), 1);
  else
    unsetenv(name_);
}

TempRoot::TempRoot(std::string_view workingDirectory) {
  std::string pattern = (fs::temp_directory_path() / "korvato-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  if (const char* old = std::getenv("KORVATO_ROOT")) {
    hadRoot_ = true;
    previousRoot_ = old;
  }
  setenv("KORVATO_ROOT", root_.c_str(), 1);
  previousCwd_ = fs::current_path().string();
  const fs::path cwd = fs::path(root_) / "C" / std::string(workingDirectory);
  fs::create_directories(cwd);
  fs::current_path(cwd);
}

TempRoot::~TempRoot() {
  std::error_code ec;
  fs::current_path(previousCwd_, ec);
  if (hadRoot_)
    setenv("KORVATO_ROOT", previousRoot_.c_str(), 1);
  else
    unsetenv("KORVATO_ROOT");
  fs::remove_all(root_, ec);
}

std::string TempRoot::C(std::string_view relative) const { return (fs::path(root_) / "C" / std::string(relative)).string(); }

void TempRoot::Write(const std::string& hostPath, std::string_view bytes) const { WriteBytes(hostPath, bytes); }

std::string ReadBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + hostPath);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteBytes(const std::string& hostPath, std::string_view bytes) {
  const fs::path path(hostPath);
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool HostFileExists(const std::string& hostPath) { return fs::exists(hostPath); }

std::string ProgramPath(std::string_view name) {
  const char* dir = std::getenv("KORVATO_BIN_DIR");
  return std::string(dir ? dir : KORVATO_CONFIGURED_BIN_DIR) + "/" + std::string(name) + ".EXE";
}

std::optional<std::string> SamplesDir() {
  const char* variable = std::getenv("KORVATO_SAMPLES_DIR");
  const char* dir = variable ? variable : KORVATO_CONFIGURED_SAMPLES_DIR;
  if (fs::is_directory(dir)) return std::string(dir);
  // On a fresh clone the recordings may be absent and their tests skip; CI must have them.
  if (std::getenv("KORVATO_REQUIRE_SAMPLES"))
    ADD_FAILURE() << "the sample recordings folder " << dir << " is missing (KORVATO_REQUIRE_SAMPLES is set)";
  return std::nullopt;
}

std::string TestDataDir() {
  const char* dir = std::getenv("KORVATO_TEST_DATA_DIR");
  return dir ? dir : KORVATO_CONFIGURED_TEST_DATA_DIR;
}

std::string ScreenSnapshot::TextAt(int fromColumn, int atRow, int length) const {
  std::string out;
  const std::u32string& line = text.at(static_cast<std::size_t>(atRow - 1));
  for (int i = 0; i < length && fromColumn - 1 + i < static_cast<int>(line.size()); ++i)
    AppendUtf8(out, line[static_cast<std::size_t>(fromColumn - 1 + i)]);
  return out;
}

std::string ScreenSnapshot::Row(int atRow) const { return TextAt(1, atRow, 80); }

int ScreenSnapshot::AttributeAt(int atColumn, int atRow) const {
  const std::string& hex = attributes.at(static_cast<std::size_t>(atRow - 1));
  return std::stoi(hex.substr(static_cast<std::size_t>(atColumn - 1) * 2, 2), nullptr, 16);
}

std::vector<ScreenSnapshot> ParseSnapshots(std::string_view all) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t end = all.find('\n', start);
    lines.emplace_back(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<ScreenSnapshot> snapshots;
  for (std::size_t i = 0; i + 51 <= lines.size();) {
    if (lines[i].rfind("=== ", 0) != 0) {
      ++i;
      continue;
    }
    ScreenSnapshot s;
    std::istringstream header(lines[i].substr(4));
    std::string position;
    header >> s.kind >> position;
    const auto comma = position.find(',');
    s.column = std::stoi(position.substr(0, comma));
    s.row = std::stoi(position.substr(comma + 1));
    for (int r = 0; r < 25; ++r) {
      std::u32string row;
      const std::string& utf8 = lines[i + 1 + static_cast<std::size_t>(r)];
      std::size_t pos = 0;
      while (pos < utf8.size()) row += DecodeUtf8(utf8, pos);
      s.text.push_back(row);
    }
    for (int r = 0; r < 25; ++r) s.attributes.push_back(lines[i + 26 + static_cast<std::size_t>(r)]);
    snapshots.push_back(std::move(s));
    i += 51;
  }
  return snapshots;
}

ProgramRun RunHeadless(const std::string& program, std::string_view keys, const std::string& workingDirectory,
                       const std::map<std::string, std::string>& environment) {
  return RunHeadless(std::vector<std::string>{program}, keys, workingDirectory, environment);
}

namespace {

// Waits for pid at most boundSeconds; a process that has not ended by then is killed with
// its process group (when it leads one). The status, and whether it was killed.
std::pair<int, bool> WaitBounded(pid_t pid, int boundSeconds, bool group) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(boundSeconds);
  int status = 0;
  for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, std::chrono::milliseconds(50))) {
    const pid_t got = ::waitpid(pid, &status, WNOHANG);
    if (got == pid) return {status, false};
    if (got < 0 && errno != EINTR) return {status, false};
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
  }
  ::kill(group ? -pid : pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return {status, true};
}

}  // namespace

ProgramRun RunHeadless(const std::vector<std::string>& command, std::string_view keys,
                       const std::string& workingDirectory, const std::map<std::string, std::string>& environment,
                       int boundSeconds) {
  const fs::path scratch = fs::temp_directory_path() / ("korvato-run-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(reinterpret_cast<std::uintptr_t>(&keys)));
  fs::create_directories(scratch);
  const std::string keysFile = (scratch / "keys").string();
  const std::string screenFile = (scratch / "screen").string();
  const std::string errorFile = (scratch / "stderr").string();
  const std::string outputFile = (scratch / "stdout").string();
  WriteBytes(keysFile, keys);
  fs::remove(screenFile);

  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const auto eq = entry.find('=');
    env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  env["KORVATO_SCREEN"] = screenFile;
  for (const auto& [key, value] : environment) env[key] = value;
  std::vector<std::string> entries;
  for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, keysFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A process group of its own, so that a run killed at the bound takes its children along.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  ProgramRun run;
  if (posix_spawn(&pid, command.front().c_str(), &actions, &attributes, argv.data(), envp.data()) == 0) {
    const auto [status, killed] = WaitBounded(pid, boundSeconds, true);
    run.timedOut = killed;
    run.exitCode = killed ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  run.standardError = HostFileExists(errorFile) ? ReadBytes(errorFile) : "";
  run.standardOutput = HostFileExists(outputFile) ? ReadBytes(outputFile) : "";
  if (HostFileExists(screenFile)) run.screens = ParseSnapshots(ReadBytes(screenFile));
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return run;
}

std::string Answers(const std::vector<std::string>& answers) {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\n";
  return keys;
}

std::string Cp(std::string_view utf8) { return Utf8ToCp860(utf8); }

std::string DosText(std::string_view utf8) {
  std::string out;
  for (char c : Cp(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

RunError CaughtRunError(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error;
  }
  return RunError(0, "", "");
}

int RunInChild(const std::function<int()>& action, int boundSeconds) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int code = 0;
    try {
      code = action();
    } catch (const RunError& error) {
      code = error.code();
    } catch (...) {
      code = 255;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  const auto [status, killed] = WaitBounded(pid, boundSeconds, false);
  if (killed) return kTimedOut;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace korvato::testing
