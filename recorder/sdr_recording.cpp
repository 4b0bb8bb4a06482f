#include "recorder/sdr_recording.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "recorder/gsi_units.h"
#include "recorder/point_names.h"
#include "recorder/sdr_line.h"
#include "runtime/numbers.h"

namespace korvato {

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr int kStationType = SdrRecordCode(SdrRecordKind::kStation);
constexpr int kTargetHeightType = SdrRecordCode(SdrRecordKind::kTargetHeight);
constexpr int kObservationType = SdrRecordCode(SdrRecordKind::kObservation);

// Header record 00NM: the unit options at characters 41 and 42, the order of the
// coordinates at 45.
constexpr std::size_t kAngleUnitOffset = 40;
constexpr std::size_t kDistanceUnitOffset = 41;
constexpr std::size_t kCoordinateOrderOffset = 44;
constexpr double kGonPerDegree = 400.0 / 360.0;
constexpr double kGonPerMil = 400.0 / 6400.0;

// Fixed parts (0-based offsets): the identifiers and the SDR33 fields of an observation.
constexpr std::size_t kIdentifierLength = 16;
constexpr std::size_t kStationIdentifierOffset = 4;
constexpr std::size_t kObservedIdentifierOffset = 20;
constexpr std::size_t kStationNumbersOffset = 20;
constexpr std::size_t kTargetHeightOffset = 4;
constexpr std::size_t kObservationNumbersOffset = 36;
constexpr std::size_t kDistanceFieldOffset = 36;
constexpr std::size_t kZenithFieldOffset = 52;
constexpr std::size_t kHorizontalFieldOffset = 68;
constexpr std::size_t kFieldLength = 16;

using sdr_line::Sub;

bool AllBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c); });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The numbers of one record, read one after the other into the record; the first that
// cannot be read leaves its problem there.
class RecordNumbers {
 public:
  RecordNumbers(std::string_view line, std::size_t from, SdrTakenRecord& record) : tokens_(line, from), record_(record) {}

  bool Number(RecordedQuantity quantity, double factor, double& out) {
    return Convert(tokens_.Next(), quantity, factor, out);
  }
  // A number that the use does not read: it must be there, but is not examined.
  bool Skip(RecordedQuantity quantity) {
    return !tokens_.Next().empty() || Refuse(RecordingFault::kRecordCutShort, quantity, {});
  }

  bool Convert(std::string_view token, RecordedQuantity quantity, double factor, double& out) {
    if (token.empty()) return Refuse(RecordingFault::kRecordCutShort, quantity, {});
    double value = 0;
    if (!ParseRealInto(token, value)) return Refuse(RecordingFault::kNotANumber, quantity, token);
    out = factor == 1 ? value : value * factor;
    // A number near the largest that the host holds, in degrees, has no value in gon.
    if (!std::isfinite(out)) return Refuse(RecordingFault::kNotANumber, quantity, token);
    return true;
  }

  bool Refuse(RecordingFault fault, RecordedQuantity quantity, std::string_view text) {
    RecordingProblem problem;
    problem.format = RecordingFormat::kSdr;
    problem.fault = fault;
    problem.line = record_.line;
    problem.word = SdrRecordCode(record_.type);
    problem.quantity = quantity;
    problem.text.assign(text);
    record_.problem = std::move(problem);
    return false;
  }

 private:
  sdr_line::Tokens tokens_;
  SdrTakenRecord& record_;
};

void ReadStation(std::string_view line, SdrUse use, const SdrUnits& units, SdrTakenRecord& record) {
  SdrStation& s = record.station;
  s = SdrStation{};
  record.identifier = Sub(line, kStationIdentifierOffset, kIdentifierLength);
  const double metres = units.metresPerDistanceUnit;
  RecordNumbers numbers(line, kStationNumbersOffset, record);
  // E N Z: M first; N E Z: P first.
  const RecordedQuantity first =
      units.northingFirst ? RecordedQuantity::kSecondCoordinate : RecordedQuantity::kFirstCoordinate;
  const RecordedQuantity second =
      units.northingFirst ? RecordedQuantity::kFirstCoordinate : RecordedQuantity::kSecondCoordinate;
  double* const firstValue = units.northingFirst ? &s.secondCoordinate : &s.firstCoordinate;
  double* const secondValue = units.northingFirst ? &s.firstCoordinate : &s.secondCoordinate;
  switch (use) {
    case SdrUse::kTraverse:
      s.stationName.assign(Sub(line, 8, 12));  // positions 9–20 as they stand
      numbers.Skip(RecordedQuantity::kFirstCoordinate) && numbers.Skip(RecordedQuantity::kSecondCoordinate) &&
          numbers.Skip(RecordedQuantity::kHeight) &&
          numbers.Number(RecordedQuantity::kInstrumentHeight, metres, s.instrumentHeight);
      break;
    case SdrUse::kRadiation:
      numbers.Number(first, metres, *firstValue) && numbers.Number(second, metres, *secondValue) &&
          numbers.Number(RecordedQuantity::kHeight, metres, s.height) &&
          numbers.Number(RecordedQuantity::kInstrumentHeight, metres, s.instrumentHeight);
      break;
    case SdrUse::kConversion:
      AssignStripLeadingBlanks(s.stationName, Sub(line, 12, 8));  // positions 13–20
      numbers.Number(first, metres, *firstValue) && numbers.Number(second, metres, *secondValue) &&
          numbers.Number(RecordedQuantity::kHeight, metres, s.height);
      break;
  }
}

void ReadObservation(std::string_view line, SdrUse use, const SdrUnits& units, SdrTakenRecord& record) {
  SdrObservation& o = record.observation;
  o.slopeDistance = o.zenithReading = o.horizontalReading = 0;
  record.identifier = Sub(line, kObservedIdentifierOffset, kIdentifierLength);
  if (use == SdrUse::kTraverse)
    o.pointName.assign(Sub(line, 29, 7));  // positions 30–36 as they stand
  else
    AssignStripLeadingBlanks(o.pointName, Sub(line, 28, 8));  // positions 29–36
  const double gon = units.gonPerAngleUnit;
  RecordNumbers numbers(line, kObservationNumbersOffset, record);
  if (line.size() > kZenithFieldOffset && AllBlank(Sub(line, kDistanceFieldOffset, kFieldLength))) {
    // An angle-only observation: the angles in their SDR33 fields.
    record.hasDistance = false;
    numbers.Convert(Trimmed(Sub(line, kZenithFieldOffset, kFieldLength)), RecordedQuantity::kZenithReading, gon,
                    o.zenithReading) &&
        numbers.Convert(Trimmed(Sub(line, kHorizontalFieldOffset, kFieldLength)), RecordedQuantity::kHorizontalReading,
                        gon, o.horizontalReading);
    return;
  }
  record.hasDistance = true;
  numbers.Number(RecordedQuantity::kSlopeDistance, units.metresPerDistanceUnit, o.slopeDistance) &&
      numbers.Number(RecordedQuantity::kZenithReading, gon, o.zenithReading) &&
      numbers.Number(RecordedQuantity::kHorizontalReading, gon, o.horizontalReading);
}

}  // namespace

std::optional<double> SdrBacksightOrientation(const TextReader& file, const SdrUnits& units) {
  TextReader ahead = file;  // a copy goes on on its own
  while (!ahead.Eof()) {
    const std::string_view line = ahead.ReadLineView();
    const std::string_view type = line.substr(0, 2);
    if (type == "09") return std::nullopt;
    if (type != "07" || line.size() <= 36) continue;
    // Free format from position 37, as the narrow record formats write it.
    std::string_view rest = line.substr(36);
    double numbers[2] = {0, 0};
    for (double& number : numbers) {
      const std::size_t start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) return std::nullopt;
      rest.remove_prefix(start);
      const std::size_t end = std::min(rest.find(' '), rest.size());
      const std::optional<double> value = ParseReal(rest.substr(0, end));
      if (!value) return std::nullopt;
      number = *value * units.gonPerAngleUnit;
      rest.remove_prefix(end);
    }
    // Numbers near the largest that the host holds give no orientation.
    const double difference = numbers[0] - numbers[1];
    if (!std::isfinite(difference)) return std::nullopt;
    const double orientation = std::fmod(difference, 400.0);
    return orientation < 0 ? orientation + 400.0 : orientation;
  }
  return std::nullopt;
}

SdrRecordReader::SdrRecordReader(TextReader& file, SdrUse use) : file_(file), use_(use) {
  if (file_.Eof()) return;  // nothing at all: no records either
  int lineNumber = file_.LineNumber();
  std::string_view line = file_.ReadLineView();
  if (!line.empty() && line.front() == kStx && AllBlank(line.substr(1)) && !file_.Eof()) {
    lineNumber = file_.LineNumber();
    line = file_.ReadLineView();
  }
  if (line.substr(0, 2) != "00") {
    RecordingProblem problem;
    problem.format = RecordingFormat::kSdr;
    problem.fault = RecordingFault::kNoHeader;
    problem.line = lineNumber;
    problem.text.assign(line.substr(0, 40));
    headerProblem_ = std::move(problem);
    return;
  }
  const auto refuse = [&](RecordedQuantity quantity, char code) {
    if (headerProblem_) return;
    RecordingProblem problem;
    problem.format = RecordingFormat::kSdr;
    problem.fault = RecordingFault::kUnknownUnit;
    problem.line = lineNumber;
    problem.quantity = quantity;
    problem.text.assign(1, code);
    headerProblem_ = std::move(problem);
  };
  if (line.size() > kAngleUnitOffset) {
    switch (const char code = line[kAngleUnitOffset]) {
      case '1': units_.gonPerAngleUnit = kGonPerDegree; break;
      case '2': units_.gonPerAngleUnit = 1; break;
      case '4': units_.gonPerAngleUnit = kGonPerMil; break;
      case ' ': break;
      default: refuse(RecordedQuantity::kAngleUnit, code);
    }
  }
  if (line.size() > kDistanceUnitOffset) {
    switch (const char code = line[kDistanceUnitOffset]) {
      case '1': units_.metresPerDistanceUnit = 1; break;
      case '2': units_.metresPerDistanceUnit = kMetresPerFoot; break;
      case ' ': break;
      default: refuse(RecordedQuantity::kDistanceUnit, code);
    }
  }
  if (line.size() > kCoordinateOrderOffset) {
    switch (const char code = line[kCoordinateOrderOffset]) {
      case '1': units_.northingFirst = true; break;
      case '2':
      case ' ': break;
      default: refuse(RecordedQuantity::kCoordinateOrder, code);
    }
  }
}

bool SdrRecordReader::Next(SdrTakenRecord& record) {
  while (!file_.Eof()) {
    const int lineNumber = file_.LineNumber();
    const std::string_view line = file_.ReadLineView();
    if (AllBlank(line)) continue;
    if (line.front() == kEtx) {  // the end of the transmission: nothing after it is read
      while (!file_.Eof()) file_.ReadLineView();
      return false;
    }
    ++recordLines_;
    const int type = SdrRecordType(line);
    if (type == kStationType) ++stationRecords_;
    if (type == kObservationType) ++observationRecords_;
    const bool taken = type == kStationType || (use_ != SdrUse::kConversion &&
                                                 (type == kTargetHeightType || type == kObservationType));
    if (!taken) continue;
    record.type = static_cast<SdrRecordKind>(type);
    record.line = lineNumber;
    record.problem.reset();
    record.hasDistance = false;
    record.identifier = {};
    if (type == kStationType) {
      ReadStation(line, use_, units_, record);
    } else if (type == kTargetHeightType) {
      record.targetHeight = 0;
      RecordNumbers(line, kTargetHeightOffset, record)
          .Number(RecordedQuantity::kTargetHeight, units_.metresPerDistanceUnit, record.targetHeight);
    } else {
      ReadObservation(line, use_, units_, record);
    }
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------

SdrTraverseReader::SdrTraverseReader(TextReader& file) : records_(file, SdrUse::kTraverse) {}

bool SdrTraverseReader::NextRecord() {
  if (heldBack_) {
    heldBack_ = false;
    return true;
  }
  return records_.Next(current_);
}

namespace {
RecordingProblem TraverseProblem(RecordingFault fault, int line, int type, RecordedQuantity quantity,
                                 std::string_view text) {
  RecordingProblem problem;
  problem.format = RecordingFormat::kSdr;
  problem.fault = fault;
  problem.line = line;
  problem.word = type;
  problem.quantity = quantity;
  problem.text.assign(text);
  return problem;
}
}  // namespace

bool SdrTraverseReader::TakeSight(SdrTraverseStation& station, SdrTraverseSight& sight,
                                  SdrTraverseMissing waitingForHeight, SdrTraverseMissing waitingForSight) {
  for (;;) {
    if (!NextRecord()) {
      station.missing = heightSinceLastSight_ ? waitingForSight : waitingForHeight;
      return false;
    }
    if (current_.problem) {
      station.problem = current_.problem;
      return false;
    }
    if (current_.type == SdrRecordKind::kTargetHeight) {
      targetHeight_ = current_.targetHeight;
      heightSinceLastSight_ = true;
      continue;
    }
    if (current_.type == SdrRecordKind::kStation) {
      heldBack_ = true;  // the next station begins with it
      station.problem = TraverseProblem(RecordingFault::kStationWithoutSights, station.line, kStationType,
                                        RecordedQuantity::kNone, Sub(station.stationName, 0, 12));
      return false;
    }
    if (!targetHeight_) {
      station.problem = TraverseProblem(RecordingFault::kNoTargetHeight, current_.line, kObservationType,
                                        RecordedQuantity::kTargetHeight, current_.identifier);
      return false;
    }
    sight.observation = current_.observation;
    sight.targetHeight = *targetHeight_;
    sight.line = current_.line;
    sight.withoutDistance.reset();
    if (!current_.hasDistance)
      sight.withoutDistance = TraverseProblem(RecordingFault::kNoDistance, current_.line, kObservationType,
                                              RecordedQuantity::kSlopeDistance, current_.identifier);
    heightSinceLastSight_ = false;
    return true;
  }
}

SdrTraverseStation SdrTraverseReader::NextStation() {
  SdrTraverseStation station;
  for (;;) {
    if (!NextRecord()) {
      station.missing = SdrTraverseMissing::kStation;
      return station;
    }
    if (current_.type == SdrRecordKind::kTargetHeight) {
      if (current_.problem) {
        station.problem = current_.problem;
        return station;
      }
      targetHeight_ = current_.targetHeight;
      heightSinceLastSight_ = true;
    }
    if (current_.type == SdrRecordKind::kStation) break;
    // An observation that is no sight of the traverse (after the previous station's
    // foresight, or before the first station) is passed over: nothing of it is used.
  }
  station.line = current_.line;
  station.stationName = current_.station.stationName;
  if (current_.problem) {
    station.problem = current_.problem;
    return station;
  }
  station.instrumentHeight = current_.station.instrumentHeight;
  if (!TakeSight(station, station.backsight, SdrTraverseMissing::kBacksightTargetHeight,
                 SdrTraverseMissing::kBacksight))
    return station;
  TakeSight(station, station.foresight, SdrTraverseMissing::kForesightTargetHeight, SdrTraverseMissing::kForesight);
  return station;
}

}  // namespace korvato
