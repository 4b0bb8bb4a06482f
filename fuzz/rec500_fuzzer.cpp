// Any bytes as a REC500 recording: every line parsed on its own, and the observations read
// to the end of the file. A line that cannot be read is its problem; nothing may stop
// the reader, every walk ends, names hold at most 8 characters and the values returned are
// observations (not all three 0).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "recorder/rec500.h"
#include "recorder/recording_check.h"
#include "recorder/recording_problem.h"
#include "runtime/run_error.h"
#include "runtime/text_file.h"

namespace {
void Check(bool condition) {
  if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const korvato::Rec500Line line = korvato::ParseRec500Line(text);
  Check(line.pointName.size() <= korvato::kRec500NameLength);
  if (line.kind == korvato::Rec500Line::Kind::kInvalid)
    Check(!korvato::RecordingProblemText(korvato::Rec500LineProblem(line, 1), "FUZZ.REC").empty());

  auto file = korvato::TextReader::FromText(text, "FUZZ.REC");
  korvato::Rec500Reader reader(file);
  std::size_t observations = 0;
  try {
    while (const auto observation = reader.Next()) {
      if (observation->problem) {
        Check(observation->problem->line >= 1);
        continue;
      }
      Check(observation->pointName.size() <= korvato::kRec500NameLength);
      Check(observation->slopeDistance != 0 || observation->horizontalReading != 0 ||
            observation->zenithReading != 0);
      Check(std::isfinite(observation->slopeDistance) && std::isfinite(observation->targetHeight));
      Check(++observations <= size);
    }
    Check(file.Eof());
  } catch (const korvato::RunError& error) {
    Check(error.code() == korvato::kInvalidNumber);
  }

  // The whole-recording check: it counts what the reader gives, and lists the observations
  // recorded with a distance of 0 among them, in order.
  auto checked = korvato::TextReader::FromText(text, "FUZZ.REC");
  korvato::RecordingContents contents;
  const auto problem = korvato::Rec500RecordingProblem(checked, &contents);
  if (problem) Check(!korvato::RecordingProblemText(*problem, "FUZZ.REC").empty());
  Check(contents.observations >= 0 && static_cast<std::size_t>(contents.observations) <= size);
  int lastObservation = 0;
  for (const korvato::ZeroDistanceObservation& zero : contents.zeroDistances) {
    Check(zero.observation > lastObservation && zero.observation <= contents.observations);
    Check(zero.line >= 1 && zero.station == 0 && !zero.angleOnly);
    lastObservation = zero.observation;
  }
  return 0;
}
