#pragma once
// The character locale of the console: the environment's, or C.UTF-8 where that is not
// UTF-8, so that the terminal and the names of the host are read as UTF-8. Only the
// character classes change; numbers keep the C locale.

namespace korvato {

// Sets it; true when the locale is UTF-8 afterwards. Calling it again is harmless.
bool UseUtf8Locale();

}  // namespace korvato
