#pragma once
// Shared test helpers: a temporary KORVATO_ROOT, files as bytes, headless program runs
// and the screen snapshots that they leave.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/run_error.h"

namespace korvato::testing {

// Sets an environment variable (or unsets it, for nullopt) for the lifetime of the
// object, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// A fresh root folder for the drives, set as KORVATO_ROOT, with the working directory
// moved to <root>/C (or a folder under it) for the test's lifetime.
class TempRoot {
 public:
  explicit TempRoot(std::string_view workingDirectory = "");  // relative to <root>/C
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  const std::string& Root() const { return root_; }
  // <root>/C/<relative>
  std::string C(std::string_view relative = "") const;
  // Writes bytes to a host file, creating its folders.
  void Write(const std::string& hostPath, std::string_view bytes) const;

 private:
  std::string root_;
  std::string previousRoot_;
  bool hadRoot_ = false;
  std::string previousCwd_;
};

std::string ReadBytes(const std::string& hostPath);
void WriteBytes(const std::string& hostPath, std::string_view bytes);
bool HostFileExists(const std::string& hostPath);

// build/bin/<name>.EXE
std::string ProgramPath(std::string_view name);
// The folder of the instrument recordings, when it is there.
std::optional<std::string> SamplesDir();
// Folder of the test fixtures committed with the tests.
std::string TestDataDir();

// One snapshot of the virtual screen as KORVATO_SCREEN writes it.
struct ScreenSnapshot {
  std::string kind;  // "key", "line" or "exit"
  int column = 0;
  int row = 0;
  std::vector<std::u32string> text;        // 25 rows of 80 characters
  std::vector<std::string> attributes;     // 25 rows of 160 hex digits
  // length characters from (column, row), UTF-8.
  std::string TextAt(int column, int row, int length) const;
  // The whole row, UTF-8, trailing blanks kept.
  std::string Row(int row) const;
  int AttributeAt(int column, int row) const;
};
std::vector<ScreenSnapshot> ParseSnapshots(std::string_view text);

// Every run of a program (or of a child) is bounded: one that has not ended by then is
// killed, with its process group, and its run says so, so that a hang fails the test
// instead of stalling the suite.
inline constexpr int kRunBoundSeconds = 120;

struct ProgramRun {
  int exitCode = -1;
  bool timedOut = false;  // killed at the bound
  std::string standardError;
  std::string standardOutput;
  std::vector<ScreenSnapshot> screens;
};
// Runs a program headless in workingDirectory with keys on standard input and extra
// environment variables; KORVATO_SCREEN is set to a temporary file and parsed.
ProgramRun RunHeadless(const std::string& program, std::string_view keys, const std::string& workingDirectory,
                       const std::map<std::string, std::string>& environment = {});
// The same for a program with arguments: command is the program, then its arguments.
// boundSeconds: how long the run may take before it is killed.
ProgramRun RunHeadless(const std::vector<std::string>& command, std::string_view keys,
                       const std::string& workingDirectory, const std::map<std::string, std::string>& environment = {},
                       int boundSeconds = kRunBoundSeconds);

// The keys of answers typed one after the other, each ended by Enter.
std::string Answers(const std::vector<std::string>& answers);

// UTF-8 → code page 860, for building expected file bytes.
std::string Cp(std::string_view utf8);
// A fixture text (UTF-8, LF) as the programs' files hold it: code page 860, CR LF.
std::string DosText(std::string_view utf8);

// The run-time error that action raises; code 0 when it raises none.
RunError CaughtRunError(const std::function<void()>& action);

// Runs action in a child process forked from the test (for limits, users or mounts that
// the test itself must not take on) and returns its exit code: what action returns, the
// code of a run-time error it raises, or 128 + the signal that ended it; kTimedOut when it
// had not ended within boundSeconds (it is then killed).
inline constexpr int kTimedOut = 254;
int RunInChild(const std::function<int()>& action, int boundSeconds = kRunBoundSeconds);

}  // namespace korvato::testing
