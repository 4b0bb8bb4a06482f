#pragma once
// The blank-separated words of a line: the split that the interpreter's commands, the
// typed answers and the editor variables all use.

#include <string>
#include <string_view>
#include <vector>

namespace korvato {

// The words of text, in order; blanks and tabs separate them and none is empty.
std::vector<std::string> Words(std::string_view text);

// text without the spaces before and after it (a recorded name, say); empty when it holds
// nothing else.
std::string_view WithoutSpacesAround(std::string_view text);

}  // namespace korvato
