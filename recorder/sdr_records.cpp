#include "recorder/sdr_records.h"

#include "recorder/point_names.h"
#include "runtime/numbers.h"

namespace korvato {

namespace {

void Drop(TextReader& file, std::size_t count) { file.ReadChars(count); }

// The four numbers of a station record (three for the conversion reader).
void ReadStationNumbers(TextReader& file, SdrStation& station, bool withInstrumentHeight) {
  station.firstCoordinate = file.ReadReal("a coordenada M do registo 02");
  station.secondCoordinate = file.ReadReal("a coordenada P do registo 02");
  station.height = file.ReadReal("a cota do registo 02");
  if (withInstrumentHeight) station.instrumentHeight = file.ReadReal("a altura do instrumento do registo 02");
}

void ReadObservationNumbers(TextReader& file, SdrObservation& observation) {
  observation.slopeDistance = file.ReadReal("a distância inclinada do registo 09");
  observation.zenithReading = file.ReadReal("a leitura zenital do registo 09");
  observation.horizontalReading = file.ReadReal("a leitura azimutal do registo 09");
}

double ReadTargetHeightNumber(TextReader& file) { return file.ReadReal("a altura do alvo do registo 03"); }

}  // namespace

void SkipSdrHeader(TextReader& file) {
  for (int line = 0; line < 4; ++line) file.SkipLine();
}

int ReadSdrRecordType(TextReader& file) {
  const std::string type = file.ReadChars(2);
  std::string_view digits = type;
  while (!digits.empty() && IsBlank(digits.front())) digits.remove_prefix(1);
  const auto value = ParseInteger(digits);
  return value ? static_cast<int>(*value) : 0;
}

void SkipSdrRecord(TextReader& file) { file.SkipLine(); }

SdrStation ReadSdrRadiationStation(TextReader& file) {
  SdrStation station;
  Drop(file, 18);  // positions 3–20: derivation code and station identifier
  ReadStationNumbers(file, station, true);
  file.SkipLine();
  return station;
}

SdrStation ReadSdrConversionStation(TextReader& file) {
  SdrStation station;
  Drop(file, 10);  // positions 3–12
  station.stationName = StripLeadingBlanks(file.ReadChars(8));
  ReadStationNumbers(file, station, false);
  file.SkipLine();
  return station;
}

double ReadSdrTargetHeight(TextReader& file) {
  Drop(file, 2);  // derivation code
  const double height = ReadTargetHeightNumber(file);
  file.SkipLine();
  return height;
}

SdrObservation ReadSdrRadiationObservation(TextReader& file) {
  SdrObservation observation;
  Drop(file, 26);  // positions 3–28
  observation.pointName = StripLeadingBlanks(file.ReadChars(8));
  ReadObservationNumbers(file, observation);
  file.SkipLine();
  return observation;
}

SdrRecord ReadSdrRecord(TextReader& file, SdrReading reading) {
  SdrRecord record;
  record.type = ReadSdrRecordType(file);
  record.used = true;
  if (record.type == 2) {
    record.station =
        reading == SdrReading::kRadiation ? ReadSdrRadiationStation(file) : ReadSdrConversionStation(file);
  } else if (record.type == 3 && reading == SdrReading::kRadiation) {
    record.targetHeight = ReadSdrTargetHeight(file);
  } else if (record.type == 9 && reading == SdrReading::kRadiation) {
    record.observation = ReadSdrRadiationObservation(file);
  } else {
    record.used = false;
    SkipSdrRecord(file);
  }
  return record;
}

SdrStation ReadSdrTraverseStation(TextReader& file) {
  SdrStation station;
  Drop(file, 8);  // type, derivation code and the first four characters of the identifier
  station.stationName = file.ReadChars(12);
  ReadStationNumbers(file, station, true);
  file.SkipLine();
  return station;
}

double ReadSdrTraverseTargetHeight(TextReader& file) {
  Drop(file, 4);  // type and derivation code
  const double height = ReadTargetHeightNumber(file);
  file.SkipLine();
  return height;
}

SdrObservation ReadSdrTraverseObservation(TextReader& file) {
  SdrObservation observation;
  Drop(file, 29);  // positions 1–29
  observation.pointName = file.ReadChars(7);
  ReadObservationNumbers(file, observation);
  file.SkipLine();
  return observation;
}

}  // namespace korvato
