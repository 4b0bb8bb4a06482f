// Any bytes as an SDR recording read by record type for the three uses, walked station by
// station as the traverse walks it, and checked whole; the radiation's backsight
// orientation read ahead. Nothing may stop a reader (no run-time report: problems are
// returned), every walk ends, records come in file order, names have their widths, values
// without a problem are finite, an orientation is from 0 to 400.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "recorder/recording_check.h"
#include "recorder/recording_problem.h"
#include "recorder/sdr_recording.h"
#include "runtime/text_file.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckProblem(const korvato::RecordingProblem& problem) {
  Check(problem.format == korvato::RecordingFormat::kSdr);
  Check(!korvato::RecordingProblemText(problem, "FUZZ.SDR").empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (korvato::SdrUse use : {korvato::SdrUse::kTraverse, korvato::SdrUse::kRadiation, korvato::SdrUse::kConversion}) {
    auto file = korvato::TextReader::FromText(text, "FUZZ.SDR");
    korvato::SdrRecordReader records(file, use);
    if (records.HeaderProblem()) CheckProblem(*records.HeaderProblem());
    korvato::SdrTakenRecord record;
    int lastLine = 0;
    std::size_t taken = 0;
    while (records.Next(record)) {
      Check(record.line > lastLine);
      lastLine = record.line;
      const int type = korvato::SdrRecordCode(record.type);
      Check(type == 2 || type == 3 || type == 9);
      Check(use != korvato::SdrUse::kConversion || korvato::SdrRecordCode(record.type) == 2);
      Check(++taken <= size);
      if (record.problem) {
        CheckProblem(*record.problem);
        Check(record.problem->line == record.line);
        continue;
      }
      if (korvato::SdrRecordCode(record.type) == 2) {
        Check(use != korvato::SdrUse::kConversion || record.station.stationName.size() == 8);
        Check(std::isfinite(record.station.firstCoordinate) && std::isfinite(record.station.instrumentHeight));
      }
      if (korvato::SdrRecordCode(record.type) == 3) Check(std::isfinite(record.targetHeight));
      if (korvato::SdrRecordCode(record.type) == 9) {
        if (use == korvato::SdrUse::kTraverse)
          Check(record.observation.pointName.size() <= 7);  // positions 30–36, fewer on a short line
        else
          Check(record.observation.pointName.size() == 8);
        Check(std::isfinite(record.observation.slopeDistance) && std::isfinite(record.observation.zenithReading) &&
              std::isfinite(record.observation.horizontalReading));
      }
    }
    Check(file.Eof());
    if (use == korvato::SdrUse::kRadiation) {
      auto ahead = korvato::TextReader::FromText(text, "FUZZ.SDR");
      const korvato::SdrRecordReader header(ahead, use);
      if (const auto orientation = korvato::SdrBacksightOrientation(ahead, header.Units()))
        Check(*orientation >= 0 && *orientation <= 400);
    }
    auto checked = korvato::TextReader::FromText(text, "FUZZ.SDR");
    korvato::RecordingContents contents;
    if (const auto problem = korvato::SdrRecordingProblem(checked, use, &contents)) CheckProblem(*problem);
    // The observations without a distance, in order: the traverse's sights of its walk,
    // the radiation's observations among the 09 records; the conversion takes none.
    int lastObservation = 0;
    for (const korvato::ZeroDistanceObservation& zero : contents.zeroDistances) {
      Check(use != korvato::SdrUse::kConversion && zero.line >= 1 && zero.observation > lastObservation);
      if (use == korvato::SdrUse::kTraverse)
        Check(zero.station >= 1 && zero.station <= contents.traverseStations &&
              zero.observation == 2 * zero.station - (zero.foresight ? 0 : 1));
      else
        Check(zero.station == 0 && zero.observation <= contents.observations);
      lastObservation = zero.observation;
    }
  }

  auto file = korvato::TextReader::FromText(text, "FUZZ.SDR");
  korvato::SdrTraverseReader traverse(file);
  for (std::size_t stations = 0;; ++stations) {
    Check(stations <= size + 1);
    const korvato::SdrTraverseStation station = traverse.NextStation();
    if (station.problem) CheckProblem(*station.problem);
    if (station.missing != korvato::SdrTraverseMissing::kNone) break;
    if (station.problem) continue;
    Check(station.stationName.size() <= 12);
    Check(station.backsight.line > station.line && station.foresight.line > station.backsight.line);
  }
  Check(file.Eof());
  return 0;
}
