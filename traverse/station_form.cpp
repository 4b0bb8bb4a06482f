#include "traverse/station_form.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/answers.h"
#include "console/console.h"
#include "runtime/cp860.h"
#include "runtime/numbers.h"
#include "traverse/computation/reduction.h"

namespace korvato {

using namespace korvato::literals;

namespace {

void ShowSightingLabels(Console& screen, int column) {
  screen.WriteAt(column, 10, "PTO. VISADO ...... :"_cp);
  screen.WriteAt(column, 12, "LEITURA AZIM. .... :"_cp);
  screen.WriteAt(column, 14, "LEITURA VERT. .... :"_cp);
  screen.WriteAt(column, 16, "DIST. INCLIN. .... :"_cp);
  screen.WriteAt(column, 18, "ALT. DO ALVO ..... :"_cp);
}

// The five answers of a sighting typed at column; distanceFits says which distances stand.
void AddSightingAnswers(std::vector<FormAnswer>& answers, int column, Sighting& sighting,
                        std::function<bool(double)> distanceFits) {
  answers.push_back({.column = column, .row = 10, .maxLength = kPointNameLength, .text = &sighting.pointName});
  answers.push_back({.column = column, .row = 12, .number = true, .value = &sighting.horizontalReading});
  answers.push_back({.column = column, .row = 14, .number = true, .value = &sighting.zenithReading});
  answers.push_back(
      {.column = column, .row = 16, .number = true, .value = &sighting.slopeDistance, .accept = std::move(distanceFits)});
  answers.push_back({.column = column, .row = 18, .number = true, .value = &sighting.targetHeight});
}

// A sighting on disk, shown where its values are typed.
void ShowSighting(Console& screen, int column, const Sighting& sighting) {
  // Written right-aligned in 8 characters: shown as it was typed.
  const std::size_t first = sighting.pointName.find_first_not_of(' ');
  screen.WriteAt(column, 10, first == std::string::npos ? std::string() : sighting.pointName.substr(first));
  screen.WriteAt(column, 12, FormatFixed(sighting.horizontalReading, 0, 4));
  screen.WriteAt(column, 14, FormatFixed(sighting.zenithReading, 0, 4));
  screen.WriteAt(column, 16, FormatFixed(sighting.slopeDistance, 0, 3));
  screen.WriteAt(column, 18, FormatFixed(sighting.targetHeight, 0, 3));
}

}  // namespace

void ShowStationFormLabels(Console& screen, int stationIndex) {
  screen.WriteAt(6, 2, std::string("PONTO ESTAÇÃO - "_cp) + FormatInteger(stationIndex, 2));
  screen.WriteAt(30, 2, "NOME ..... :"_cp);
  screen.WriteAt(6, 4, "ALT. DO INSTR. ... :"_cp);
  screen.WriteAt(10, 8, "VISADA ATRÁS"_cp);
  ShowSightingLabels(screen, 6);
  screen.WriteAt(49, 8, "VISADA A FRENTE"_cp);
  ShowSightingLabels(screen, 45);
}

bool TypedSightingDistanceFits(TraverseType type, int stationCount, int stationIndex, SightingRole role,
                               double slopeDistance) {
  return !SightingMeasuresSide(type, stationCount, stationIndex, role) || slopeDistance >= kMinimumSightingDistance;
}

StationObservations EnterStationForm(Console& screen, TraverseType type, int stationCount, int stationIndex,
                                     TraverseDataWriter& dataFile, const StationObservations& onDisk,
                                     int linesOnDisk) {
  const auto distanceFits = [=](SightingRole role) {
    return [=](double distance) { return TypedSightingDistanceFits(type, stationCount, stationIndex, role, distance); };
  };
  ShowStationFormLabels(screen, stationIndex);

  StationObservations observations = onDisk;
  if (linesOnDisk >= 1) screen.WriteAt(43, 2, onDisk.stationName);
  if (linesOnDisk >= 2) screen.WriteAt(27, 4, TraverseDataWriter::InstrumentHeightLine(onDisk.instrumentHeight));
  if (linesOnDisk >= 3) ShowSighting(screen, 28, onDisk.backsight);
  if (linesOnDisk >= 4) ShowSighting(screen, 66, onDisk.foresight);
  // Two groups of answers, each written once complete: ↑ goes back within a group (what
  // is written stays).
  std::vector<FormAnswer> answers;
  if (linesOnDisk < 1)
    answers.push_back({.column = 43, .row = 2, .maxLength = kStationNameLength, .text = &observations.stationName});
  if (linesOnDisk < 2) answers.push_back({.column = 27, .row = 4, .number = true, .value = &observations.instrumentHeight});
  if (linesOnDisk < 3) AddSightingAnswers(answers, 28, observations.backsight, distanceFits(SightingRole::kBacksight));
  ReadFormAnswers(screen, answers);
  dataFile.WriteText(observations.stationName);
  dataFile.WriteInstrumentHeight(observations.instrumentHeight);
  dataFile.WriteSighting(observations.backsight);
  answers.clear();
  if (linesOnDisk < 4) AddSightingAnswers(answers, 66, observations.foresight, distanceFits(SightingRole::kForesight));
  ReadFormAnswers(screen, answers);
  dataFile.WriteSighting(observations.foresight);
  return observations;
}

}  // namespace korvato
