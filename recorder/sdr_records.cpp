#include "recorder/sdr_records.h"

#include "runtime/numbers.h"

namespace korvato {

int SdrRecordType(std::string_view typeCharacters) {
  // After leading blanks, an optional sign and digits (the whole number syntax), else 0.
  std::string_view digits = typeCharacters.substr(0, 2);
  while (!digits.empty() && IsBlank(digits.front())) digits.remove_prefix(1);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace korvato
