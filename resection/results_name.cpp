#include "resection/results_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/dos_path.h"

namespace korvato {

std::string ResultsFileName(std::string_view dataFile) {
  const std::size_t lastSeparator = dataFile.find_last_of("\\/:");
  const std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  const std::size_t point = dataFile.find('.', nameStart);
  return std::string(dataFile.substr(0, point)) + ".RES";
}

bool SameFile(std::string_view dosName, std::string_view otherDosName) {
  auto canonical = [](std::string_view name) {
    std::string host = std::filesystem::path(ToHostPath(name)).lexically_normal().string();
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::toupper(c); });
    return host;
  };
  return canonical(dosName) == canonical(otherDosName);
}

}  // namespace korvato
