#include "recorder/point_names.h"

namespace korvato {

namespace {

// name cut to width, without its leading `strip` characters, padded with blanks to width.
std::string LeftAligned(std::string_view name, std::size_t width, char strip) {
  name = name.substr(0, width);
  const std::size_t first = name.find_first_not_of(strip);
  std::string out(first == std::string_view::npos ? std::string_view{} : name.substr(first));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string StripLeadingZeros(std::string_view name) { return LeftAligned(name, 7, '0'); }

std::string StripLeadingBlanks(std::string_view name) { return LeftAligned(name, 8, ' '); }

}  // namespace korvato
