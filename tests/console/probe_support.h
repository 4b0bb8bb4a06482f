#pragma once
// Runs the console probe (console_probe.cpp) headless in a scene, and small helpers for
// reading its screens.

#include <map>
#include <string>
#include <string_view>

#include "tests/support/test_support.h"

namespace korvato::testing {

inline std::string ProbePath() { return CONSOLE_PROBE; }
inline std::string FakeEditorPath() { return FAKE_EDITOR; }
inline std::string FakeLpPath() { return FAKE_LP; }

inline ProgramRun RunProbe(const std::string& scene, std::string_view keys, const std::string& workingDirectory,
                           std::map<std::string, std::string> environment = {}) {
  environment["PROBE_SCENE"] = scene;
  return RunHeadless(ProbePath(), keys, workingDirectory, environment);
}

// A row without its trailing blanks.
inline std::string Trimmed(const ScreenSnapshot& screen, int row) {
  std::string text = screen.Row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace korvato::testing
