// Placeholder until the ncursesw terminal is in: the terminal behaves as headless.
#include "console/backend.h"

namespace korvato {
std::unique_ptr<ConsoleBackend> MakeTerminalBackend() { return MakeHeadlessBackend(0); }
}  // namespace korvato
