#include "recorder/enh_pt.h"

#include "runtime/cp860.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"

namespace korvato {

std::string_view NextCommaField(std::string_view line, std::size_t& position) {
  if (position >= line.size()) {
    position = line.size();
    return {};
  }
  const std::size_t comma = line.find(',', position);
  const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
  const std::string_view field = line.substr(position, end - position);
  position = comma == std::string_view::npos ? line.size() : comma + 1;
  return field;
}

EnhPtReading ParseEnhPtLine(std::string_view line) {
  EnhPtReading reading;
  std::size_t position = 0;
  const std::string_view name = NextCommaField(line, position);
  reading.point.name = std::string(name.substr(0, kEnhPtNameLength));
  static constexpr char kFields[] = {'X', 'Y', 'Z'};
  double* const values[] = {&reading.point.x, &reading.point.y, &reading.point.z};
  for (int i = 0; i < 3; ++i) {
    const std::string_view field = NextCommaField(line, position);
    std::string_view text = field;
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) continue;  // 0
    if (!ParseRealInto(text, *values[i])) {
      reading.valid = false;
      reading.field = kFields[i];
      reading.word = std::string(field);
      return reading;
    }
  }
  return reading;
}

EnhPtPoint ReadEnhPtPoint(TextReader& file) {
  const int lineNumber = file.LineNumber();
  const EnhPtReading reading = ParseEnhPtLine(file.ReadLineView());
  if (!reading.valid)
    RaiseRunError(kInvalidNumber, "Ficheiro " + Cp860ToUtf8(file.Name()) + ", linha " + std::to_string(lineNumber) +
                                      ": a coordenada " + reading.field + " não é um número (\"" +
                                      Cp860ToUtf8(reading.word) + "\").");
  return reading.point;
}

}  // namespace korvato
