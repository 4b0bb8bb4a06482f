// Any bytes as a GSI recording: every block is read in both variants to the end of the
// file, and each line is parsed on its own; the names are always 7 characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "recorder/gsi_block.h"
#include "runtime/text_file.h"

namespace {
void Check(bool condition) {
  if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (korvato::GsiVariant variant : {korvato::GsiVariant::kT1000, korvato::GsiVariant::kTC307}) {
    auto file = korvato::TextReader::FromText(text, "FUZZ.GSI");
    std::size_t blocks = 0;
    while (!file.Eof()) {
      const korvato::GsiObservation block = korvato::ReadGsiBlock(file, variant, 7.4537, -30);
      Check(block.pointName.size() == 7);
      Check(++blocks <= size);  // every block takes at least one character of the file
    }
    // Past the end: a blank block.
    Check(korvato::ReadGsiBlock(file, variant).pointName == "       ");
    Check(korvato::ParseGsiBlock(text, variant).pointName.size() == 7);
  }
  return 0;
}
