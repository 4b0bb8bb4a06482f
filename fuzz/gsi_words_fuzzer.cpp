// Any bytes as a GSI recording read by word index, GSI-8 and GSI-16, in both variants:
// every block to the end of the file, the whole-recording check, and the bytes as one
// block and as the data of a word in every unit code. Nothing may stop a reader; names
// are always 7 characters; a block without a problem has finite values; a problem names a
// line of the file and gives a sentence.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "recorder/gsi_block.h"
#include "recorder/gsi_units.h"
#include "recorder/recording_check.h"
#include "recorder/recording_problem.h"
#include "runtime/text_file.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckBlock(const korvato::GsiBlockReading& block) {
  Check(block.observation.pointName.size() == 7);
  if (block.problem) {
    Check(block.problem->line == block.line);
    Check(!korvato::RecordingProblemText(*block.problem, "FUZZ.GSI").empty());
    return;
  }
  const korvato::GsiObservation& o = block.observation;
  Check(std::isfinite(o.horizontalReading) && std::isfinite(o.zenithReading) && std::isfinite(o.slopeDistance) &&
        std::isfinite(o.instrumentHeight) && std::isfinite(o.targetHeight));
  if (!block.hasDistance) Check(o.slopeDistance == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (korvato::GsiVariant variant : {korvato::GsiVariant::kT1000, korvato::GsiVariant::kTC307}) {
    auto file = korvato::TextReader::FromText(text, "FUZZ.GSI");
    korvato::GsiBlockReading block;
    std::size_t blocks = 0;
    int lastLine = 0;
    while (korvato::ReadNextGsiBlockByIndex(file, variant, 7.4537, -30, block)) {
      CheckBlock(block);
      // Blocks without word 21 are passed over unless they cannot give their height.
      Check(block.isObservation || block.problem);
      if (block.stationInstrumentHeight) Check(std::isfinite(*block.stationInstrumentHeight));
      Check(block.line > lastLine);  // one block a line, in file order
      lastLine = block.line;
      Check(++blocks <= size);
    }
    Check(file.Eof());
    CheckBlock(korvato::ParseGsiBlockByIndex(text, 1, variant, 2.6944, 0));

    auto checked = korvato::TextReader::FromText(text, "FUZZ.GSI");
    korvato::RecordingContents contents;
    if (const auto problem = korvato::GsiRecordingProblem(checked, variant, &contents)) {
      // A line, or the whole file when it holds no observation.
      Check(problem->line >= 1 || (problem->fault == korvato::RecordingFault::kNoObservations && contents.observations == 0));
      Check(!korvato::RecordingProblemText(*problem, "FUZZ.GSI").empty());
    } else {
      Check(contents.observations >= 1 && static_cast<std::size_t>(contents.observations) <= blocks);
    }
    // Observations without a distance: among those counted, in order, each a sight of the
    // station its pair of blocks gives.
    int lastObservation = 0;
    for (const korvato::ZeroDistanceObservation& zero : contents.zeroDistances) {
      Check(zero.observation > lastObservation && zero.observation <= contents.observations);
      Check(zero.station == (zero.observation + 1) / 2 && zero.foresight == (zero.observation % 2 == 0));
      Check(zero.line >= 1);
      lastObservation = zero.observation;
    }
  }
  const std::string field = text.substr(0, 16);
  for (char unit = '0'; unit <= '9'; ++unit) {
    const korvato::GsiValue angle = korvato::GsiAngleInGon(unit, field);
    const korvato::GsiValue length = korvato::GsiLengthInMetres(unit, field);
    if (angle.fault == korvato::GsiValueFault::kNone) Check(std::isfinite(angle.value));
    if (length.fault == korvato::GsiValueFault::kNone) Check(std::isfinite(length.value));
  }
  return 0;
}
