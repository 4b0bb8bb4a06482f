#include "console/answers.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/console.h"
#include "console/typed_numbers.h"
#include "runtime/words.h"

namespace korvato {

namespace {

// Reads lines at the place until one holds a number that parse accepts (its first word);
// with allowEmpty, an empty answer gives nothing. A line asked again starts on a blanked
// field (the console blanks the echo of the line before at the same place).
template <typename Number>
std::optional<Number> ReadNumberAt(Console& console, int column, int row, bool allowEmpty,
                                   std::optional<Number> (*parse)(std::string_view)) {
  for (;;) {
    console.MoveCursor(column, row);
    const std::vector<std::string> words = Words(console.ReadLine());
    if (words.empty()) {
      if (allowEmpty) return std::nullopt;
      continue;
    }
    if (const std::optional<Number> value = parse(words.front())) return value;
  }
}

}  // namespace

std::string ReadTextAt(Console& console, int column, int row, std::size_t maxLength) {
  console.MoveCursor(column, row);
  return ReadText(console, maxLength);
}

std::string ReadText(Console& console, std::size_t maxLength) {
  std::string line = console.ReadLine();
  if (line.size() > maxLength) line.resize(maxLength);
  return line;
}

double ReadRealAt(Console& console, int column, int row, std::string_view) {
  return *ReadNumberAt<double>(console, column, row, false, ParseTypedReal);
}

double ReadReal(Console& console, std::string_view what) {
  return ReadRealAt(console, console.Screen().CursorColumn(), console.Screen().CursorRow(), what);
}

long ReadIntegerAt(Console& console, int column, int row, std::string_view) {
  return *ReadNumberAt<long>(console, column, row, false, ParseTypedInteger);
}

long ReadInteger(Console& console, std::string_view what) {
  return ReadIntegerAt(console, console.Screen().CursorColumn(), console.Screen().CursorRow(), what);
}

std::optional<double> ReadOptionalRealAt(Console& console, int column, int row, std::string_view) {
  return ReadNumberAt<double>(console, column, row, true, ParseTypedReal);
}

std::optional<long> ReadOptionalIntegerAt(Console& console, int column, int row, std::string_view) {
  return ReadNumberAt<long>(console, column, row, true, ParseTypedInteger);
}

void ReadFormAnswers(Console& console, const std::vector<FormAnswer>& answers) {
  std::vector<std::string> typed(answers.size());
  std::vector<bool> answered(answers.size(), false);
  std::size_t i = 0;
  while (i < answers.size()) {
    const FormAnswer& answer = answers[i];
    console.MoveCursor(answer.column, answer.row);
    const Console::LineOrMove line = console.ReadLineOrMove(answered[i] ? typed[i] : std::string());
    if (line.end != Console::LineEnd::kEnter) {
      // The answer left keeps what it had: shown again.
      if (answered[i]) console.WriteAt(answer.column, answer.row, typed[i]);
      if (line.end == Console::LineEnd::kBack && i > 0) --i;
      continue;
    }
    if (answer.number) {
      const std::vector<std::string> words = Words(line.text);
      if (words.empty()) continue;
      const std::optional<double> value = ParseTypedReal(words.front());
      if (!value || (answer.accept && !answer.accept(*value))) continue;
      *answer.value = *value;
    } else {
      *answer.text = line.text.substr(0, std::min(line.text.size(), answer.maxLength));
    }
    typed[i] = line.text;
    answered[i] = true;
    ++i;
  }
}

char ReadFirstCharAt(Console& console, int column, int row) {
  console.MoveCursor(column, row);
  return ReadFirstChar(console);
}

char ReadFirstChar(Console& console) {
  const std::string line = console.ReadLine();
  return line.empty() ? '\0' : line.front();
}

char ReadChoiceAt(Console& console, int column, int row, std::string_view choices, std::string_view before) {
  for (;;) {
    if (!before.empty()) console.WriteAt(column, row, before);
    const char answer = ReadFirstCharAt(console, column, row);
    if (answer != '\0' && choices.find(answer) != std::string_view::npos) return answer;
  }
}

int ReadKeyAmong(Console& console, std::initializer_list<int> keys) {
  for (;;) {
    const int key = console.ReadKey();
    for (const int wanted : keys)
      if (key == wanted) return key;
  }
}

}  // namespace korvato
