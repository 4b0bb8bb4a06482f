#pragma once
// The free-format numbers of one SDR record line, looked at in place: the tokens between
// blanks (and tabs) from a column on, never past the end of the line. Shared by the SDR
// readers; not an interface of its own.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/numbers.h"

namespace korvato::sdr_line {

// length characters from offset (0-based), fewer where the line ends.
inline std::string_view Sub(std::string_view line, std::size_t offset, std::size_t length) {
  return line.substr(offset < line.size() ? offset : line.size(), length);
}

class Tokens {
 public:
  Tokens(std::string_view line, std::size_t from) : line_(line), pos_(from < line.size() ? from : line.size()) {}

  // The next token; empty at the end of the line.
  std::string_view Next() {
    pos_ = NextWhere(false);
    const std::size_t start = pos_;
    pos_ = NextWhere(true);
    return std::string_view(line_.data() + start, pos_ - start);  // start <= pos_ <= size
  }

  // The next token as a number into value: false when the line holds no more tokens or
  // the token is not a number (token then holds it).
  bool Number(double& value, std::string_view& token) {
    token = Next();
    return !token.empty() && ParseRealInto(token, value);
  }

 private:
  static constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

  // The high bit of each byte of word that equals c, exactly (no carries between bytes).
  static std::uint64_t ByteIs(std::uint64_t word, char c) {
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((x & ~kHighBits) + ~kHighBits) | x | ~kHighBits);
  }

  static bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

  // From pos_ on, the first character that is a blank (blank true) or is not one (false),
  // or the end of the line; eight characters at a time where the line holds them, since
  // records are mostly fields of 16 characters padded with blanks.
  std::size_t NextWhere(bool blank) const {
    std::size_t p = pos_;
    if constexpr (std::endian::native == std::endian::little) {
      while (p + 8 <= line_.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, line_.data() + p, 8);
        const std::uint64_t blanks = ByteIs(word, ' ') | ByteIs(word, '\t');
        const std::uint64_t wanted = blank ? blanks : ~blanks & kHighBits;
        if (wanted) return p + static_cast<std::size_t>(std::countr_zero(wanted)) / 8;
        p += 8;
      }
    }
    while (p < line_.size() && IsSeparator(line_[p]) != blank) ++p;
    return p;
  }

  std::string_view line_;
  std::size_t pos_;
};

}  // namespace korvato::sdr_line
