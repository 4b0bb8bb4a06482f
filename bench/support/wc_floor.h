#pragma once
// The floor of the readers' benchmarks: `wc -l` on the same file, run as a child process
// with its output dropped, so that reading the same bytes is all it does.

#include <string>

namespace korvato::bench {

// Runs `wc -l hostPath` and waits for it: false when it cannot be started or fails.
bool RunWcL(const std::string& hostPath);

}  // namespace korvato::bench
