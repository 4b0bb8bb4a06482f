#include "formats/radiation_data_file.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "runtime/numbers.h"
#include "runtime/run_error.h"

namespace korvato {

namespace {

constexpr long kShortMin = -32768;
constexpr long kShortMax = 32767;

// What the numbers of an observation line are ("a distância inclinada da observação 12"
// once the observation's number is said after them).
constexpr std::string_view kDirectionOf = "a direcção azimutal da observação ";
constexpr std::string_view kBearingOf = "o rumo da observação ";
constexpr std::string_view kZenithOf = "a direcção zenital da observação ";
constexpr std::string_view kDistanceOf = "a distância inclinada da observação ";
constexpr std::string_view kTargetHeightOf = "a altura do alvo da observação ";

// The field of each value: width and decimals, and whether it may take its whole field
// (only the first number of its line, or one alone on it).
struct FieldLayout {
  int width;
  int decimals;
  bool mayFill;
};

FieldLayout LayoutOf(RadiationValue which) {
  switch (which) {
    case RadiationValue::kStationM: return {12, 3, true};
    case RadiationValue::kStationP: return {12, 3, false};
    case RadiationValue::kStationCota: return {10, 3, false};
    case RadiationValue::kOrientation: return {8, 4, true};
    case RadiationValue::kInstrumentHeight: return {5, 3, true};
    case RadiationValue::kHorizontal:
    case RadiationValue::kBearing: return {16, 4, false};
    case RadiationValue::kZenith: return {10, 4, false};
    case RadiationValue::kDistance: return {9, 3, false};
    case RadiationValue::kTargetHeight: return {7, 3, false};
  }
  return {0, 0, true};
}

// Mean radius of the earth of the radiation's reduction (geodesy/radiation.h).
constexpr double kEarthRadius = 6371000.0;
constexpr double kFullCircleGon = 400.0;
// A slope distance under half a millimetre is written 0.000 in its 9:3 field.
constexpr double kZeroSlopeDistanceBelow = 0.0005;  // metres

std::string_view ValueWords(RadiationValue which) {
  switch (which) {
    case RadiationValue::kStationM: return "a coordenada M do ponto de apoio";
    case RadiationValue::kStationP: return "a coordenada P do ponto de apoio";
    case RadiationValue::kStationCota: return "a cota do ponto de apoio";
    case RadiationValue::kOrientation: return "o rumo de orientação do giro";
    case RadiationValue::kInstrumentHeight: return "a altura do instrumento";
    case RadiationValue::kHorizontal: return "a direcção azimutal";
    case RadiationValue::kBearing: return "o rumo";
    case RadiationValue::kZenith: return "a direcção zenital";
    case RadiationValue::kDistance: return "a distância inclinada";
    case RadiationValue::kTargetHeight: return "a altura do alvo";
  }
  return "o valor";
}

// Whether the value's field holds it: finite, and not so wide that no blank keeps it apart
// from the field before.
RadiationValueFault LayoutProblem(RadiationValue which, double value) {
  if (!std::isfinite(value)) return RadiationValueFault::kNotFinite;
  const FieldLayout layout = LayoutOf(which);
  if (!layout.mayFill && FixedLength(value, layout.decimals) >= static_cast<std::size_t>(layout.width))
    return RadiationValueFault::kTooWide;
  return RadiationValueFault::kNone;
}

}  // namespace

RadiationValueFault RadiationValueProblem(RadiationValue which, double value) {
  if (!std::isfinite(value)) return RadiationValueFault::kNotFinite;
  switch (which) {
    case RadiationValue::kDistance:
      if (value < 0) return RadiationValueFault::kNegativeDistance;
      if (value < kZeroSlopeDistanceBelow) return RadiationValueFault::kZeroDistance;
      break;
    case RadiationValue::kZenith:
      if (value < 0 || value > kFullCircleGon) return RadiationValueFault::kZenithOutOfRange;
      break;
    case RadiationValue::kOrientation:
      if (std::fabs(value) >= kFullCircleGon) return RadiationValueFault::kOrientationOutOfRange;
      break;
    case RadiationValue::kStationCota:
      if (kEarthRadius + value <= 0) return RadiationValueFault::kStationBelowEarthCentre;
      break;
    default: break;
  }
  return LayoutProblem(which, value);
}

std::string RadiationValueWords(RadiationValue which, RadiationValueFault fault) {
  const std::string what(ValueWords(which));
  switch (fault) {
    case RadiationValueFault::kNegativeDistance: return what + " não pode ser negativa";
    case RadiationValueFault::kZenithOutOfRange: return what + " tem de estar entre 0 e 400 gr";
    case RadiationValueFault::kOrientationOutOfRange: return what + " tem de ser menor que 400 gr em grandeza";
    case RadiationValueFault::kStationBelowEarthCentre:
      return what + " põe o ponto no centro da Terra ou abaixo dele (R + H0 ≤ 0)";
    case RadiationValueFault::kTooWide: {
      const FieldLayout layout = LayoutOf(which);
      return what + " não cabe no seu campo de " + std::to_string(layout.width) + " caracteres";
    }
    case RadiationValueFault::kNotFinite: return what + " não é um número finito";
    case RadiationValueFault::kZeroDistance: return what + " não pode ser 0, o que daria o próprio ponto de apoio";
    case RadiationValueFault::kNone: break;
  }
  return what;
}

std::string AngleTypeLine(bool directions) { return directions ? "A" : "R"; }

std::string StationCoordinatesLine(double m, double p, double cota) {
  return FormatFixed(m, 12, 3) + FormatFixed(p, 12, 3) + FormatFixed(cota, 10, 3);
}

std::string OrientationLine(double orientationGon) { return FormatFixed(orientationGon, 8, 4); }

std::string HeightsFlagLine(bool heightsPresent) { return heightsPresent ? "C" : "S"; }

std::string InstrumentHeightLine(double metres) { return FormatFixed(metres, 5, 3); }

std::string PointCountLine(long count) { return FormatInteger(count); }

std::string ObservationLine(const RadiationObservation& observation, bool heightsPresent) {
  // The fields appended to one string, which is the line.
  constexpr std::size_t kFieldsWidth = 16 + 10 + 9 + 7;
  std::string line;
  line.reserve(observation.pointName.size() + kFieldsWidth);
  line += observation.pointName;
  AppendFixed(line, observation.horizontalReading, 16, 4);
  AppendFixed(line, observation.zenithReading, 10, 4);
  AppendFixed(line, observation.slopeDistance, 9, 3);
  if (heightsPresent) AppendFixed(line, observation.targetHeight, 7, 3);
  return line;
}

RadiationDataWriter::RadiationDataWriter(std::string_view dosPath, bool fromRecording)
    : file_(dosPath, fromRecording ? TextWriter::Mode::kCreateWhole : TextWriter::Mode::kCreateNewLineByLine) {}

RadiationDataWriter::RadiationDataWriter(std::string_view dosPath, int linesOnDisk)
    : file_(dosPath, TextWriter::Mode::kContinueLineByLine), onDisk_(linesOnDisk) {}

RadiationDataWriter::RadiationDataWriter(std::string_view dosPath, Replacement)
    : file_(dosPath, TextWriter::Mode::kReplaceAtomically) {}

void RadiationDataWriter::Line(std::string_view text) {
  if (written_++ < onDisk_) return;
  file_.WriteLine(text);
}

void RadiationDataWriter::WriteStationName(std::string_view name) { Line(name); }
void RadiationDataWriter::WriteAngleType(bool directions) { Line(AngleTypeLine(directions)); }
void RadiationDataWriter::WriteStationCoordinates(double m, double p, double cota) {
  Line(StationCoordinatesLine(m, p, cota));
}
void RadiationDataWriter::WriteOrientation(double orientationGon) { Line(OrientationLine(orientationGon)); }
void RadiationDataWriter::WriteStationsValue() { Line(FormatInteger(kRadiationStationsValue)); }
void RadiationDataWriter::WriteHeightsFlag(bool heightsPresent) { Line(HeightsFlagLine(heightsPresent)); }
void RadiationDataWriter::WriteInstrumentHeight(double metres) { Line(InstrumentHeightLine(metres)); }
void RadiationDataWriter::WritePointCount(long count) { Line(PointCountLine(count)); }
void RadiationDataWriter::WriteObservation(const RadiationObservation& observation, bool heightsPresent) {
  Line(ObservationLine(observation, heightsPresent));
}
void RadiationDataWriter::Close() { file_.Close(); }

namespace {

// Report 106 naming the file and the line when the value cannot stand there.
// kToCorrect: a value that its field holds is read.
void RefuseImpossible(const TextReader& file, RadiationValue which, double value, ImpossibleValues values,
                      long index = 0) {
  const RadiationValueFault fault =
      values == ImpossibleValues::kToCorrect ? LayoutProblem(which, value) : RadiationValueProblem(which, value);
  if (fault == RadiationValueFault::kNone) return;
  std::string words = RadiationValueWords(which, fault);
  if (index > 0) words += " (observação " + std::to_string(index) + ")";
  // As the field would hold it, or in the short form when that is longer than a line.
  std::string text = FormatFixed(value, 0, LayoutOf(which).decimals);
  if (text.size() > 24) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    text.assign(buffer, written.ptr);
  }
  file.Fail(kInvalidNumber, words + ": " + text);
}

// The next number of an observation's own line: one missing there stops with 106, never
// taking the next line's.
double LineReal(TextReader& file, NumberWhat what) {
  const std::string_view rest = file.PeekLine();
  if (rest.find_first_not_of(" \t") == std::string_view::npos) {
    file.ReadChars(rest.size());
    // At the end of the file the number is missing as any other (report 100).
    if (!file.Eof())
      file.Fail(kInvalidNumber, "falta " + what.Text() +
                                    " nesta linha (os números de uma observação ficam na linha do seu nome)");
  }
  return file.ReadRequiredReal(what);
}

// Where a line begins: true when a file read as far as it goes has ended there.
bool EndsHere(const TextReader& file, bool soFar) { return soFar && file.Eof(); }

// false when the file ended where a line begins (soFar only).
bool ReadHeaderInto(TextReader& file, bool soFar, RadiationHeader& header,
                    ImpossibleValues values = ImpossibleValues::kRefused) {
  if (EndsHere(file, soFar)) return false;
  header.stationName = file.ReadLine(255);
  if (EndsHere(file, soFar)) return false;
  const std::string type = file.ReadLine(1);
  header.directions = type == "A";
  if (EndsHere(file, soFar)) return false;
  header.m = file.ReadRequiredReal("a coordenada M do ponto de apoio");
  RefuseImpossible(file, RadiationValue::kStationM, header.m, values);
  header.p = file.ReadRequiredReal("a coordenada P do ponto de apoio");
  RefuseImpossible(file, RadiationValue::kStationP, header.p, values);
  header.cota = file.ReadRequiredReal("a cota do ponto de apoio");
  RefuseImpossible(file, RadiationValue::kStationCota, header.cota, values);
  file.SkipLine();
  if (header.directions) {
    if (EndsHere(file, soFar)) return false;
    header.orientation = file.ReadRequiredReal("o rumo de orientação do giro");
    RefuseImpossible(file, RadiationValue::kOrientation, header.orientation, values);
    file.SkipLine();
  }
  if (EndsHere(file, soFar)) return false;
  file.ReadRequiredInteger("o número de estações (1)");
  file.SkipLine();
  if (EndsHere(file, soFar)) return false;
  const std::string heights = file.ReadLine(1);
  header.heightsPresent = heights == "C";
  if (header.heightsPresent) {
    if (EndsHere(file, soFar)) return false;
    header.instrumentHeight = file.ReadRequiredReal("a altura do instrumento");
    RefuseImpossible(file, RadiationValue::kInstrumentHeight, header.instrumentHeight, values);
    file.SkipLine();
  }
  if (EndsHere(file, soFar)) return false;
  header.pointCount = file.ReadRequiredInteger("o número total de pontos");
  if (header.pointCount < kShortMin || header.pointCount > kShortMax)
    file.Fail(kInvalidNumber, "o número total de pontos " + std::to_string(header.pointCount) +
                                  " está fora do intervalo de -32768 a 32767");
  file.SkipLine();
  return true;
}

}  // namespace

RadiationHeader ReadRadiationHeader(TextReader& file, ImpossibleValues values) {
  RadiationHeader header;
  ReadHeaderInto(file, false, header, values);
  return header;
}

RadiationDataSoFar ReadRadiationDataSoFar(TextReader& file) {
  RadiationDataSoFar soFar;
  soFar.headerComplete = ReadHeaderInto(file, true, soFar.header);
  soFar.complete = soFar.headerComplete;
  for (long i = 1; soFar.complete && i <= soFar.header.pointCount; ++i) {
    if (file.Eof()) {
      soFar.complete = false;
      break;
    }
    soFar.observations.push_back(ReadRadiationObservation(file, soFar.header, i));
  }
  soFar.linesRead = file.LineNumber() - 1;
  return soFar;
}

RadiationObservation ReadRadiationObservation(TextReader& file, const RadiationHeader& header, long index,
                                              ImpossibleValues values) {
  if (file.Eof())
    file.Fail(kReadPastEnd, "o ficheiro terminou antes da observação " + std::to_string(index) + " (de " +
                                std::to_string(header.pointCount) + ")");
  RadiationObservation observation;
  observation.pointName = file.ReadChars(kRadiationPointNameLength);
  observation.pointName.resize(kRadiationPointNameLength, ' ');
  observation.horizontalReading = LineReal(file, {header.directions ? kDirectionOf : kBearingOf, index});
  RefuseImpossible(file, header.directions ? RadiationValue::kHorizontal : RadiationValue::kBearing,
                   observation.horizontalReading, values, index);
  observation.zenithReading = LineReal(file, {kZenithOf, index});
  RefuseImpossible(file, RadiationValue::kZenith, observation.zenithReading, values, index);
  observation.slopeDistance = LineReal(file, {kDistanceOf, index});
  RefuseImpossible(file, RadiationValue::kDistance, observation.slopeDistance, values, index);
  if (header.heightsPresent) {
    observation.targetHeight = LineReal(file, {kTargetHeightOf, index});
    RefuseImpossible(file, RadiationValue::kTargetHeight, observation.targetHeight, values, index);
  }
  file.SkipLine();
  return observation;
}

}  // namespace korvato
