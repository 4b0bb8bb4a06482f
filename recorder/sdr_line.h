#pragma once
// The free-format numbers of one SDR record line, looked at in place: the tokens between
// blanks (and tabs) from a column on, never past the end of the line. A part of the SDR
// record reader (recorder/sdr_recording.cpp); not an interface of its own.

#include <cstddef>
#include <string_view>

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

 private:
  static bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

  // From pos_ on, the first character that is a blank (blank true) or is not one (false),
  // or the end of the line.
  std::size_t NextWhere(bool blank) const {
    std::size_t p = pos_;
    while (p < line_.size() && IsSeparator(line_[p]) != blank) ++p;
    return p;
  }

  std::string_view line_;
  std::size_t pos_;
};

}  // namespace korvato::sdr_line
