#pragma once
// The answers of the dialogues: typed on a line at a (column, row) and ended by Enter.

#include <string>
#include <string_view>

namespace korvato {

// A text answer at (column, row); at most maxLength characters are kept.
std::string ReadTextAt(int column, int row, std::size_t maxLength = 255);
// The same at the cursor.
std::string ReadText(std::size_t maxLength = 255);

// A number answer at (column, row), read from the start of its line; the rest of the line
// is ignored. An empty answer is asked again at the same place; text that is not a number
// raises report 106 naming the answer (what: "a cota do ponto de partida", UTF-8).
double ReadRealAt(int column, int row, std::string_view what);
double ReadReal(std::string_view what);
long ReadIntegerAt(int column, int row, std::string_view what);
long ReadInteger(std::string_view what);

// A one-letter answer: the first character of the line typed at (column, row), or 0 for
// an empty line; the rest of the line is dropped.
char ReadFirstCharAt(int column, int row);
char ReadFirstChar();

}  // namespace korvato
