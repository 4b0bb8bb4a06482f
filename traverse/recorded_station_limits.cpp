#include "traverse/recorded_station_limits.h"

#include "runtime/cp860.h"
#include "runtime/file_sentence.h"
#include "runtime/words.h"
#include "traverse/computation/reduction.h"

namespace korvato {

using namespace korvato::literals;

namespace {

constexpr std::string_view kForesightLine = "A VISADA VANTE DA ESTAÇÃO "_cp;
constexpr std::string_view kBacksightLine = "A VISADA ATRÁS DA ESTAÇÃO "_cp;
constexpr std::string_view kWithoutDistanceLine = ") NÃO TEM DISTÂNCIA"_cp;
constexpr std::string_view kNoteStation = "Estação "_cp;
constexpr std::string_view kForesightNote = " sem Distância Vante"_cp;
constexpr std::string_view kBacksightNote = " sem Distância Atrás"_cp;
constexpr std::string_view kGives = "só dá "_cp;
constexpr std::string_view kStation = " estação"_cp;
constexpr std::string_view kStations = " estações"_cp;
constexpr std::string_view kFewest = " e uma poligonal tem pelo menos 3"_cp;
constexpr std::string_view kRecording = "a gravação "_cp;
constexpr std::string_view kForesightSentence = "a visada vante da estação "_cp;
constexpr std::string_view kBacksightSentence = "a visada atrás da estação "_cp;
constexpr std::string_view kWithoutDistanceSentence = " não tem distância: "_cp;
constexpr std::string_view kDataFileHas = " e o ficheiro de dados tem "_cp;
constexpr std::string_view kDataFileType = " ao tipo "_cp;
constexpr std::string_view kDataFileTypeFewest = " do ficheiro de dados"_cp;

SightingRole RoleOf(const ZeroDistanceObservation& sight) {
  return sight.foresight ? SightingRole::kForesight : SightingRole::kBacksight;
}

// The first sight without a distance that measures a side of a traverse of that type and
// number of stations.
const ZeroDistanceObservation* MeasuringSight(const RecordingContents& contents, TraverseType type, int stations) {
  for (const ZeroDistanceObservation& sight : contents.zeroDistances)
    if (sight.station >= 1 && sight.station <= stations &&
        SightingMeasuresSide(type, stations, sight.station, RoleOf(sight)))
      return &sight;
  return nullptr;
}

}  // namespace

RecordedStationsLimit RecordedStationsFor(const RecordingContents& contents, TraverseType type) {
  RecordedStationsLimit limit;
  // A sight that measures a side of N stations measures one of every larger number too.
  for (int n = contents.traverseStations; n >= 0; --n) {
    const ZeroDistanceObservation* sight = MeasuringSight(contents, type, n);
    if (!sight) {
      limit.stations = n;
      return limit;
    }
    limit.stoppingSight = *sight;
  }
  return limit;
}

std::string SightsWithoutDistanceLine(const RecordingContents& contents) {
  std::size_t sights = 0;
  const ZeroDistanceObservation* first = nullptr;
  for (const ZeroDistanceObservation& sight : contents.zeroDistances) {
    if (sight.station < 1) continue;
    if (!first) first = &sight;
    ++sights;
  }
  if (!first) return {};
  std::string line(first->foresight ? kForesightLine : kBacksightLine);
  line += std::to_string(first->station) + " (LINHA " + std::to_string(first->line);
  line += kWithoutDistanceLine;
  if (sights > 1)
    line += " (E MAIS " + std::to_string(sights - 1) + (sights == 2 ? " VISADA)" : " VISADAS)");
  return line + ".";
}

std::string SightWithoutDistanceWords(const ZeroDistanceObservation& sight) {
  std::string words(kNoteStation);
  words += std::to_string(sight.station);
  words += sight.foresight ? kForesightNote : kBacksightNote;
  return words;
}

std::string SightWithoutDistanceNote(const ZeroDistanceObservation& sight) {
  return "(" + SightWithoutDistanceWords(sight) + ")";
}

namespace {

// "só dá K estações" and what is wanted, after the sight that stops it when there is one.
std::string LimitSentence(std::string_view fileName, const RecordedStationsLimit& limit, std::string_view wanted) {
  std::string gives(kGives);
  gives += std::to_string(limit.stations);
  gives += limit.stations == 1 ? kStation : kStations;
  gives += wanted;
  if (!limit.stoppingSight) return FileSentence(fileName, std::string(kRecording) + gives);
  const ZeroDistanceObservation& sight = *limit.stoppingSight;
  const std::string_view name = WithoutSpacesAround(sight.pointName);
  std::string what(sight.foresight ? kForesightSentence : kBacksightSentence);
  what += std::to_string(sight.station);
  if (!name.empty()) what += " (ponto \"" + std::string(name) + "\")";
  what += kWithoutDistanceSentence;
  return FileLineSentence(fileName, sight.line, what + gives);
}

}  // namespace

std::string TooFewRecordedStationsSentence(std::string_view fileName, const RecordedStationsLimit& limit) {
  return LimitSentence(fileName, limit, kFewest);
}

std::string TooFewForTheDataFileSentence(std::string_view fileName, const RecordedStationsLimit& limit,
                                         TraverseType type, std::optional<int> stationCount) {
  std::string wanted;
  if (stationCount) {
    wanted = std::string(kDataFileHas) + std::to_string(*stationCount);
  } else {
    wanted = std::string(kDataFileType) + std::to_string(TraverseTypeCode(type));
    wanted += kDataFileTypeFewest;
  }
  return LimitSentence(fileName, limit, wanted);
}

}  // namespace korvato
