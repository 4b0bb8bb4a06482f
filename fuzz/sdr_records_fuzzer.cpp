// Any bytes as an SDR recording, walked the three ways that the programs walk it: the
// radiation and conversion walks by record type, and the traverse's fixed order of five
// records a station. A number that is not a number is report 106; nothing else may stop
// a reader, and every walk ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "recorder/sdr_records.h"
#include "runtime/run_error.h"
#include "runtime/text_file.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

template <typename Walk>
void Guarded(const std::string& text, Walk walk) {
  auto file = korvato::TextReader::FromText(text, "FUZZ.SDR");
  korvato::SkipSdrHeader(file);
  try {
    walk(file);
  } catch (const korvato::RunError& error) {
    Check(error.code() == korvato::kInvalidNumber);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (korvato::SdrReading reading : {korvato::SdrReading::kRadiation, korvato::SdrReading::kConversion}) {
    Guarded(text, [&](korvato::TextReader& file) {
      std::size_t records = 0;
      do {
        const korvato::SdrRecord record = korvato::ReadSdrRecord(file, reading);
        if (record.used && record.type == 9) Check(record.observation.pointName.size() == 8);
        if (record.used && record.type == 2 && reading == korvato::SdrReading::kConversion)
          Check(record.station.stationName.size() == 8);
        Check(++records <= size + 1);
      } while (!file.Eof());
    });
  }
  Guarded(text, [&](korvato::TextReader& file) {
    std::size_t stations = 0;
    while (!file.Eof()) {
      Check(korvato::ReadSdrTraverseStation(file).stationName.size() <= 12);
      korvato::ReadSdrTraverseTargetHeight(file);
      Check(korvato::ReadSdrTraverseObservation(file).pointName.size() <= 7);
      korvato::ReadSdrTraverseTargetHeight(file);
      korvato::ReadSdrTraverseObservation(file);
      Check(++stations <= size);
    }
  });
  return 0;
}
