#pragma once
// The answers of the dialogues: typed on a line at a (column, row) of the console the
// dialogue was given, and ended by Enter.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace korvato {

// A text answer at (column, row); at most maxLength characters are kept.
std::string ReadTextAt(Console& console, int column, int row, std::size_t maxLength = 255);
// The same at the cursor.
std::string ReadText(Console& console, std::size_t maxLength = 255);

// A number answer at (column, row), read from the start of its line; the rest of the line
// is ignored. An empty answer, and a word that is not a number (console/typed_numbers.h:
// a decimal comma is a point), is asked again at the same place on a blanked field: a
// typed answer never ends the program. what names the answer ("a cota do ponto de
// partida", UTF-8).
double ReadRealAt(Console& console, int column, int row, std::string_view what);
double ReadReal(Console& console, std::string_view what);
long ReadIntegerAt(Console& console, int column, int row, std::string_view what);
long ReadInteger(Console& console, std::string_view what);

// The answers of one form, typed in order at their places: texts (at most maxLength
// characters kept) and numbers (asked again as ReadRealAt asks). In a terminal ↑ or
// Shift-Tab goes back to the answer before (among these), shown to be edited in place;
// headless the answers are read one after the other exactly as ReadTextAt and ReadRealAt
// read them. A number that accept (when given) refuses is asked again, as a word that is
// not a number is.
struct FormAnswer {
  int column = 0;
  int row = 0;
  bool number = false;
  std::size_t maxLength = 255;
  std::string* text = nullptr;  // where a text answer goes
  double* value = nullptr;      // where a number goes
  std::function<bool(double)> accept = nullptr;
};
void ReadFormAnswers(Console& console, const std::vector<FormAnswer>& answers);

// A one-letter answer: the first character of the line typed at (column, row), or 0 for
// an empty line; the rest of the line is dropped.
char ReadFirstCharAt(Console& console, int column, int row);
char ReadFirstChar(Console& console);

// Asked again until the answer is one of these: the first character of a line typed at
// (column, row), asked at the same place until it is one of choices ("12", "1234"); the
// rest of each line is dropped. before, when given, is written at (column, row) ahead of
// each question (a blank over the last answer, for instance).
char ReadChoiceAt(Console& console, int column, int row, std::string_view choices, std::string_view before = {});
// The same for single keys read without echo: read again until the key is one of keys.
int ReadKeyAmong(Console& console, std::initializer_list<int> keys);

// A number answer that may be left empty: nothing for an empty answer (the caller keeps
// the value it shows); a word that is not a number is asked again, as above.
std::optional<double> ReadOptionalRealAt(Console& console, int column, int row, std::string_view what);
std::optional<long> ReadOptionalIntegerAt(Console& console, int column, int row, std::string_view what);

}  // namespace korvato
