#include "traverse/traverse_data_reader.h"

#include <string>

#include "runtime/run_error.h"

namespace korvato {

namespace {

constexpr std::size_t kPointNameWidth = 8;
constexpr std::size_t kStationNameLength = 12;

std::string Numbered(std::string_view what, int station) {
  return std::string(what) + " da estação " + std::to_string(station);
}

Sighting ReadSighting(TextReader& file, std::string_view sightingWords, int station) {
  const std::string where = std::string(sightingWords) + " da estação " + std::to_string(station);
  Sighting sighting;
  sighting.pointName = file.ReadChars(kPointNameWidth);
  sighting.horizontalReading = file.ReadRequiredReal("leitura azimutal da " + where);
  sighting.zenithReading = file.ReadRequiredReal("leitura zenital da " + where);
  sighting.slopeDistance = file.ReadRequiredReal("distância inclinada da " + where);
  sighting.targetHeight = file.ReadRequiredReal("altura do alvo da " + where);
  file.SkipLine();
  return sighting;
}

StationObservations ReadStation(TextReader& file, int station) {
  StationObservations block;
  file.SkipLine();  // the empty line in front of every block
  block.stationName = file.ReadLine(kStationNameLength);
  block.instrumentHeight = file.ReadRequiredReal(Numbered("altura do instrumento", station));
  file.SkipLine();
  block.backsight = ReadSighting(file, "visada atrás", station);
  block.foresight = ReadSighting(file, "visada a frente", station);
  return block;
}

}  // namespace

std::optional<double> InstrumentAngularPrecision(std::string_view instrument) {
  if (instrument == "T2") return 0.0006;
  if (instrument == "T16" || instrument == "T1000" || instrument == "TC307" || instrument == "SET500") return 0.002;
  return std::nullopt;
}

TraverseData ReadTraverseData(TextReader& file) {
  TraverseData data;
  GeneralElements& general = data.general;
  general.workName = file.ReadLine();
  general.traverseNumber = file.ReadLine();
  general.instrument = file.ReadLine();
  if (const auto precision = InstrumentAngularPrecision(general.instrument)) {
    general.angularPrecision = *precision;
  } else {
    general.angularPrecision = file.ReadRequiredReal("precisão angular do instrumento");
    file.SkipLine();
  }
  general.date = file.ReadLine();

  const long type = file.ReadRequiredInteger("tipo de poligonal");
  if (type != kOpenTraverse && type != kClosedExternalOrientation && type != kClosedInternalOrientation)
    file.Fail(kInvalidNumber, "o tipo de poligonal tem de ser 1, 2 ou 3 (o ficheiro tem " + std::to_string(type) + ")");
  file.SkipLine();
  data.type = static_cast<int>(type);

  const long stations = file.ReadRequiredInteger("número de estações");
  if (stations < kMinStations || stations > kMaxStations)
    file.Fail(kInvalidNumber,
              "o número de estações tem de estar entre 3 e 80 (o ficheiro tem " + std::to_string(stations) + ")");
  file.SkipLine();
  data.stationCount = static_cast<int>(stations);

  data.startPoint.name = file.ReadLine();
  if (data.type == kOpenTraverse) {
    data.endPoint.name = file.ReadLine();
    double* start[] = {&data.startPoint.p, &data.startPoint.m, &data.startPoint.c, &data.startPoint.azimuth};
    double* end[] = {&data.endPoint.p, &data.endPoint.m, &data.endPoint.c, &data.endPoint.azimuth};
    const char* startWords[] = {"P do ponto de partida", "M do ponto de partida", "C do ponto de partida",
                                "rumo do ponto de partida"};
    const char* endWords[] = {"P do ponto de chegada", "M do ponto de chegada", "C do ponto de chegada",
                              "rumo do ponto de chegada"};
    for (int k = 0; k < 4; ++k) {
      *start[k] = file.ReadRequiredReal(startWords[k]);
      *end[k] = file.ReadRequiredReal(endWords[k]);
      file.SkipLine();
    }
  } else {
    double* start[] = {&data.startPoint.p, &data.startPoint.m, &data.startPoint.c, &data.startPoint.azimuth};
    const char* startWords[] = {"P do ponto de apoio", "M do ponto de apoio", "C do ponto de apoio",
                                "rumo do ponto de apoio"};
    for (int k = 0; k < 4; ++k) {
      *start[k] = file.ReadRequiredReal(startWords[k]);
      file.SkipLine();
    }
    data.endPoint = data.startPoint;
  }

  for (int i = 1; i <= data.stationCount; ++i) data.stations[i] = ReadStation(file, i);
  return data;
}

}  // namespace korvato
