#include "console/answers.h"

#include "console/console.h"
#include "runtime/cp860.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"

namespace korvato {

namespace {

// The first blank-separated word of a line; empty for a blank line.
std::string FirstWord(const std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return line.substr(start, end - start);
}

// Reads lines at the place until one holds a word.
std::string ReadWordAt(int column, int row) {
  for (;;) {
    Screen().MoveCursor(column, row);
    const std::string word = FirstWord(Screen().ReadLine());
    if (!word.empty()) return word;
  }
}

[[noreturn]] void InvalidAnswer(std::string_view what, std::string_view kind, const std::string& word) {
  RaiseRunError(kInvalidNumber, "Resposta inválida para " + std::string(what) + ": \"" + Cp860ToUtf8(word) +
                                    "\" não é " + std::string(kind) + ".");
}

}  // namespace

std::string ReadTextAt(int column, int row, std::size_t maxLength) {
  Screen().MoveCursor(column, row);
  return ReadText(maxLength);
}

std::string ReadText(std::size_t maxLength) {
  std::string line = Screen().ReadLine();
  if (line.size() > maxLength) line.resize(maxLength);
  return line;
}

double ReadRealAt(int column, int row, std::string_view what) {
  const std::string word = ReadWordAt(column, row);
  const auto value = ParseReal(word);
  if (!value) InvalidAnswer(what, "um número", word);
  return *value;
}

double ReadReal(std::string_view what) {
  return ReadRealAt(Screen().Screen().CursorColumn(), Screen().Screen().CursorRow(), what);
}

long ReadIntegerAt(int column, int row, std::string_view what) {
  const std::string word = ReadWordAt(column, row);
  const auto value = ParseInteger(word);
  if (!value) InvalidAnswer(what, "um número inteiro", word);
  return *value;
}

long ReadInteger(std::string_view what) {
  return ReadIntegerAt(Screen().Screen().CursorColumn(), Screen().Screen().CursorRow(), what);
}

char ReadFirstCharAt(int column, int row) {
  Screen().MoveCursor(column, row);
  return ReadFirstChar();
}

char ReadFirstChar() {
  const std::string line = Screen().ReadLine();
  return line.empty() ? '\0' : line.front();
}

}  // namespace korvato
