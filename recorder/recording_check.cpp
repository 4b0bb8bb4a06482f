#include "recorder/recording_check.h"

#include <utility>

#include "recorder/gsi_words.h"
#include "recorder/rec500.h"

namespace korvato {

namespace {

RecordingProblem WholeFileProblem(RecordingFault fault, RecordingFormat format = RecordingFormat::kSdr) {
  RecordingProblem problem;
  problem.format = format;
  problem.fault = fault;
  return problem;
}

bool ZeroDistance(double slopeDistance) { return slopeDistance >= 0 && slopeDistance < kZeroDistanceBelow; }

ZeroDistanceObservation TraverseSight(int station, bool foresight, int line, const std::string& pointName,
                                      bool angleOnly = false) {
  return {.observation = 2 * station - (foresight ? 0 : 1),
          .station = station,
          .foresight = foresight,
          .line = line,
          .pointName = pointName,
          .angleOnly = angleOnly};
}

}  // namespace

std::optional<RecordingProblem> GsiRecordingProblem(TextReader& file, GsiVariant variant,
                                                    RecordingContents* contents) {
  RecordingContents counted;
  const auto done = [&](std::optional<RecordingProblem> problem) {
    if (contents) *contents = counted;
    return problem;
  };
  GsiBlockReading block;
  // Blocks passed over (code and station blocks) are counted as they go by.
  while (!file.Eof()) {
    const int line = file.LineNumber();
    const std::string_view text = file.ReadLineView();
    if (IsBlankGsiLine(text)) continue;
    block = ParseGsiBlockByIndex(text, line, variant);
    if (block.problem) return done(block.problem);
    if (!block.isObservation) {
      if (block.isStation) ++counted.stations;
      continue;
    }
    if (auto problem = SightProblem(block)) return done(problem);
    ++counted.observations;
    if (ZeroDistance(block.observation.slopeDistance))
      counted.zeroDistances.push_back(TraverseSight((counted.observations + 1) / 2, counted.observations % 2 == 0,
                                                    block.line, block.observation.pointName));
  }
  counted.traverseStations = counted.observations / 2;
  if (counted.observations == 0)
    return done(WholeFileProblem(RecordingFault::kNoObservations, RecordingFormat::kGsi));
  return done(std::nullopt);
}

std::optional<RecordingProblem> SdrRecordingProblem(TextReader& file, SdrUse use, RecordingContents* contents) {
  const SdrRecordReader* records = nullptr;
  int walked = 0;  // the traverse's complete stations
  std::vector<ZeroDistanceObservation> zeroDistances;
  std::optional<SdrTraverseReader> traverse;
  std::optional<SdrRecordReader> byType;
  if (use == SdrUse::kTraverse) {
    traverse.emplace(file);
    if (traverse->HeaderProblem()) return traverse->HeaderProblem();
    // Station after station until the recording runs out (at its end). An angle-only
    // foresight is refused once a later station follows it.
    std::optional<RecordingProblem> lastForesightWithoutDistance;
    for (int k = 1;; ++k) {
      const SdrTraverseStation station = traverse->NextStation();
      if (station.problem) return station.problem;
      if (station.missing != SdrTraverseMissing::kNone) break;
      walked = k;
      if (lastForesightWithoutDistance) return lastForesightWithoutDistance;
      if (k > 1 && station.backsight.withoutDistance) return station.backsight.withoutDistance;
      if (k == 1 && station.foresight.withoutDistance) return station.foresight.withoutDistance;
      lastForesightWithoutDistance = station.foresight.withoutDistance;
      for (const bool foresight : {false, true}) {
        const SdrTraverseSight& sight = foresight ? station.foresight : station.backsight;
        if (sight.withoutDistance || ZeroDistance(sight.observation.slopeDistance))
          zeroDistances.push_back(TraverseSight(k, foresight, sight.line, sight.observation.pointName,
                                                sight.withoutDistance.has_value()));
      }
    }
    records = &traverse->Records();
  } else {
    byType.emplace(file, use);
    if (byType->HeaderProblem()) return byType->HeaderProblem();
    SdrTakenRecord record;
    int observations = 0;
    while (byType->Next(record)) {
      if (record.problem) return record.problem;
      if (record.type != SdrRecordKind::kObservation) continue;
      ++observations;
      if (!record.hasDistance || ZeroDistance(record.observation.slopeDistance))
        zeroDistances.push_back({.observation = observations,
                                 .line = record.line,
                                 .pointName = record.observation.pointName,
                                 .angleOnly = !record.hasDistance});
    }
    records = &*byType;
  }
  if (contents)
    *contents = {records->StationRecords(), records->ObservationRecords(), walked, std::move(zeroDistances)};
  if (use != SdrUse::kConversion && records->ObservationRecords() == 0)
    return WholeFileProblem(RecordingFault::kNoObservations);
  if (use != SdrUse::kRadiation && records->StationRecords() == 0) return WholeFileProblem(RecordingFault::kNoStations);
  return std::nullopt;
}

std::vector<ZeroDistanceObservation> SightsWithoutDistance(const SurveyTraverse& traverse) {
  std::vector<ZeroDistanceObservation> sights;
  int k = 0;
  for (const SurveyTraverseStation& station : traverse.stations) {
    ++k;
    for (const bool foresight : {false, true}) {
      const SurveyTraverseSight& sight = foresight ? station.foresight : station.backsight;
      if (!sight.hasDistance || ZeroDistance(sight.slopeDistance))
        sights.push_back(TraverseSight(k, foresight, sight.line, sight.pointName, !sight.hasDistance));
    }
  }
  return sights;
}

std::optional<RecordingProblem> Rec500RecordingProblem(TextReader& file, RecordingContents* contents) {
  int observations = 0;
  std::vector<ZeroDistanceObservation> zeroDistances;
  const auto done = [&](std::optional<RecordingProblem> problem) {
    if (contents) {
      contents->observations = observations;
      contents->zeroDistances = std::move(zeroDistances);
    }
    return problem;
  };
  while (!file.Eof()) {
    const int lineNumber = file.LineNumber();
    const Rec500Line line = ParseRec500Line(file.ReadLineView());
    if (line.kind == Rec500Line::Kind::kInvalid) return done(Rec500LineProblem(line, lineNumber));
    if (line.kind == Rec500Line::Kind::kMeasurement &&
        (line.slopeDistance != 0 || line.horizontalReading != 0 || line.zenithReading != 0)) {
      ++observations;
      if (ZeroDistance(line.slopeDistance))
        zeroDistances.push_back({.observation = observations, .line = lineNumber, .pointName = line.pointName});
    }
  }
  if (observations > 0) return done(std::nullopt);
  RecordingProblem problem;
  problem.format = RecordingFormat::kRec500;
  problem.fault = RecordingFault::kNoObservations;
  problem.line = file.LineNumber();
  return done(problem);
}

std::optional<RecordingProblem> GsiRecordingProblem(std::string_view dosPath, GsiVariant variant,
                                                    RecordingContents* contents) {
  TextReader file(dosPath);
  return GsiRecordingProblem(file, variant, contents);
}

std::optional<RecordingProblem> SdrRecordingProblem(std::string_view dosPath, SdrUse use, RecordingContents* contents) {
  TextReader file(dosPath);
  return SdrRecordingProblem(file, use, contents);
}

std::optional<RecordingProblem> Rec500RecordingProblem(std::string_view dosPath, RecordingContents* contents) {
  TextReader file(dosPath);
  return Rec500RecordingProblem(file, contents);
}

}  // namespace korvato
