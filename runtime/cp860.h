#pragma once
// Code page 860 (DOS Portuguese): the one-byte text of every screen and file.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace korvato {

// Unicode code points of the bytes 0x80 to 0xFF of code page 860.
inline constexpr std::array<char32_t, 128> kCp860Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E3, 0x00E0, 0x00C1, 0x00E7,
    0x00EA, 0x00CA, 0x00E8, 0x00CD, 0x00D4, 0x00EC, 0x00C3, 0x00C2,
    0x00C9, 0x00C0, 0x00C8, 0x00F4, 0x00F5, 0x00F2, 0x00DA, 0x00F9,
    0x00CC, 0x00D5, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x20A7, 0x00D3,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00D2, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The Unicode character that a code page 860 byte shows. Bytes below 0x80 are ASCII.
constexpr char32_t Cp860ToUnicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : kCp860Upper[byte - 0x80];
}

// The code page 860 byte of a Unicode character, or -1 when the code page lacks it.
constexpr int UnicodeToCp860(char32_t code) {
  if (code < 0x80) return static_cast<int>(code);
  for (std::size_t i = 0; i < kCp860Upper.size(); ++i)
    if (kCp860Upper[i] == code) return static_cast<int>(0x80 + i);
  return -1;
}

// Decodes one UTF-8 character from text at pos (advancing pos). An invalid sequence
// yields U+FFFD and advances by one byte.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  std::size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t code = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    code = (code << 6) | (b & 0x3F);
  }
  pos += length;
  return code;
}

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code);

// Whole-text conversions. A character that code page 860 lacks becomes '?'.
std::string Cp860ToUtf8(std::string_view cp860);
std::string Utf8ToCp860(std::string_view utf8);

// A UTF-8 source literal turned into code page 860 bytes at compile time:
//   constexpr std::string_view title = "AJUSTAMENTO"_cp;
template <std::size_t N>
struct Utf8Literal {
  char utf8[N]{};
  constexpr Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) utf8[i] = text[i];
  }
};

template <std::size_t N>
struct Cp860Text {
  char bytes[N]{};
  std::size_t size = 0;
};

template <std::size_t N>
constexpr Cp860Text<N> ConvertLiteral(const Utf8Literal<N>& literal) {
  Cp860Text<N> out;
  const std::string_view text(literal.utf8, N - 1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const int byte = UnicodeToCp860(DecodeUtf8(text, pos));
    out.bytes[out.size++] = static_cast<char>(byte < 0 ? '?' : byte);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kCp860Storage = ConvertLiteral(L);

namespace literals {
template <Utf8Literal L>
constexpr std::string_view operator""_cp() {
  return std::string_view(kCp860Storage<L>.bytes, kCp860Storage<L>.size);
}
}  // namespace literals

}  // namespace korvato
