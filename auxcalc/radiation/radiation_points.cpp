#include "auxcalc/radiation/radiation_points.h"

#include "auxcalc/radiation/stops.h"
#include "formats/radiation_data_file.h"

namespace korvato {

namespace {

void ComputeRadiatedPoint(PointFiles& outputs, const PointLineShown& shown, const RadiationStation& station,
                          const RadiationOrientation& orientation, double horizontalGon, double zenithReadingGon,
                          double slopeDistance, double targetHeight, std::string_view pointName, long index) {
  const double azimuth = RadiationAzimuthGon(orientation.directions, orientation.orientationGon, horizontalGon);
  const double zenith = FirstFaceZenithGon(zenithReadingGon);
  const RadiationResult result =
      RadiatePoint(station.point, azimuth, zenith, slopeDistance, station.instrumentHeight, targetHeight);
  if (result.fault != RadiationFault::kNone) StopForRadiation(result.fault, pointName, index);
  if (const char field = PointFieldTooWide(result.point.m, result.point.p, result.point.h))
    StopForWideRadiatedPoint(pointName, index,
                             field, field == 'X' ? result.point.m : field == 'Y' ? result.point.p : result.point.h);
  const std::string_view line = outputs.Write(pointName, result.point.m, result.point.p, result.point.h);
  outputs.NoteRadiatedPoint(RadiatedObservation{.name = std::string(pointName), .station = station.point,
                                                .azimuthGon = azimuth, .zenithGon = zenith,
                                                .slopeDistance = slopeDistance, .point = result.point});
  shown(line);
}

// A station record whose height puts it at or below the earth's centre, or an observation
// with a negative distance or a zenith reading outside 0 to 400 gon: report 106 naming the
// record's line.
void RefuseRecord(const TextReader& sdr, const SdrTakenRecord& record) {
  const auto refuse = [&](RadiationValue which, double value) {
    const RadiationValueFault fault = RadiationValueProblem(which, value);
    if (fault != RadiationValueFault::kNone && fault != RadiationValueFault::kTooWide)
      StopForRecordedValue(sdr, record.line, RadiationValueWords(which, fault));
  };
  if (record.type == SdrRecordKind::kStation) refuse(RadiationValue::kStationCota, record.station.height);
  if (record.type == SdrRecordKind::kObservation && record.hasDistance) {
    refuse(RadiationValue::kZenith, record.observation.zenithReading);
    refuse(RadiationValue::kDistance, record.observation.slopeDistance);
  }
}

RadiationStation FromRecord(const SdrStation& record) {
  RadiationStation station;
  station.point = {record.firstCoordinate, record.secondCoordinate, record.height};
  station.instrumentHeight = record.instrumentHeight;
  return station;
}

}  // namespace

void RadiateDataFile(TextReader& data, PointFiles& outputs, const PointLineShown& shown) {
  const RadiationHeader header = ReadRadiationHeader(data);
  RadiationStation station;
  station.point = {header.m, header.p, header.cota};
  station.instrumentHeight = header.heightsPresent ? header.instrumentHeight : 0;
  const RadiationOrientation orientation{header.directions, header.orientation};
  for (long i = 1; i <= header.pointCount; ++i) {
    const RadiationObservation observation = ReadRadiationObservation(data, header, i);
    ComputeRadiatedPoint(outputs, shown, station, orientation, observation.horizontalReading,
                         observation.zenithReading, observation.slopeDistance,
                         header.heightsPresent ? observation.targetHeight : 0, observation.pointName, i);
  }
}

SdrRadiation::SdrRadiation(TextReader& sdr) : sdr_(sdr), records_(sdr, SdrUse::kRadiation) {
  if (records_.HeaderProblem()) StopForRecordingProblem(sdr_, *records_.HeaderProblem());
}

// The next record of the radiation (02, 03 or 09, in gon and metres): false at the end.
bool SdrRadiation::NextRecord() {
  if (!records_.Next(record_)) return false;
  if (record_.problem) StopForRecordingProblem(sdr_, *record_.problem);
  RefuseRecord(sdr_, record_);
  return true;
}

SdrRadiation::Start SdrRadiation::ReadStart() {
  Start start;
  if (!NextRecord()) return start;
  if (record_.type == SdrRecordKind::kStation) {
    start.station = FromRecord(record_.station);
  } else if (record_.type == SdrRecordKind::kTargetHeight) {
    start.targetHeight = record_.targetHeight;
  }
  return start;
}

void SdrRadiation::RadiateRest(RadiationStation station, double targetHeight, const RadiationOrientation& orientation,
                               PointFiles& outputs, const PointLineShown& shown) {
  long index = 0;
  while (NextRecord()) {
    if (record_.type == SdrRecordKind::kStation) {
      station = FromRecord(record_.station);
    } else if (record_.type == SdrRecordKind::kTargetHeight) {
      targetHeight = record_.targetHeight;
    } else if (record_.hasDistance) {
      const SdrObservation& observation = record_.observation;
      ComputeRadiatedPoint(outputs, shown, station, orientation, observation.horizontalReading,
                           observation.zenithReading, observation.slopeDistance, targetHeight,
                           observation.pointName, ++index);
    }
  }
}

}  // namespace korvato
