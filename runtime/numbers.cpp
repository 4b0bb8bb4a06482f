#include "runtime/numbers.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <vector>

namespace korvato {

std::string FormatFixed(double value, int width, int decimals) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
  std::vector<char> big(static_cast<std::size_t>(length) + 1);
  std::snprintf(big.data(), big.size(), "%*.*f", width, decimals, value);
  return std::string(big.data(), static_cast<std::size_t>(length));
}

std::string FormatInteger(long value, int width) {
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string FormatExponent(double value) {
  char buffer[64];
  const double magnitude = value < 0 || (value == 0 && std::signbit(value)) ? -value : value;
  const int length = std::snprintf(buffer, sizeof buffer, "%c%.10E", value < 0 ? '-' : ' ', magnitude);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string RightAlign(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  out += text;
  return out;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the decimal syntax; returns false for anything strtod would read differently.
bool IsDecimalNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == t.size();
}
}  // namespace

std::optional<double> ParseReal(std::string_view token) {
  if (!IsDecimalNumber(token)) return std::nullopt;
  const bool negative = token.front() == '-';
  if (token.front() == '+' || token.front() == '-') token.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Like strtod: a huge value is not a number the programs can use; a tiny one is 0.
    bool allZeroMantissa = true;
    for (char c : token) {
      if (c == 'e' || c == 'E') break;
      if (IsDigit(c) && c != '0') allZeroMantissa = false;
    }
    const auto ePos = token.find_first_of("eE");
    const bool negativeExponent = ePos != std::string_view::npos && ePos + 1 < token.size() && token[ePos + 1] == '-';
    if (allZeroMantissa || negativeExponent) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (result.ec != std::errc() || result.ptr != token.data() + token.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<long> ParseInteger(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == token.size() || !IsDigit(token[i])) return std::nullopt;
  long value = 0;
  const auto result = std::from_chars(token.data() + i, token.data() + token.size(), value);
  if (result.ec != std::errc() || result.ptr != token.data() + token.size()) return std::nullopt;
  return negative ? -value : value;
}

double LenientReal(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  return ParseReal(field).value_or(0.0);
}

}  // namespace korvato
