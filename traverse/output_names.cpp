#include "traverse/output_names.h"

namespace korvato {

namespace {
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}
}  // namespace

std::string_view DataFileStem(std::string_view dataFile) {
  const std::size_t separator = dataFile.find_last_of("\\/:");
  const std::size_t ownName = separator == std::string_view::npos ? 0 : separator + 1;
  const std::size_t dot = dataFile.find('.', ownName);
  return dot == std::string_view::npos ? dataFile : dataFile.substr(0, dot);
}

OutputFileNames OutputNamesFor(std::string_view dataFile) {
  const std::string stem(DataFileStem(dataFile));
  return {stem + ".RES", stem + ".COR"};
}

bool OutputReplacesDataFile(std::string_view dataFile) {
  const OutputFileNames names = OutputNamesFor(dataFile);
  return SameNameIgnoringCase(names.results, dataFile) || SameNameIgnoringCase(names.coordinates, dataFile);
}

}  // namespace korvato
