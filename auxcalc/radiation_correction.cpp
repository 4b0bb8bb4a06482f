#include "auxcalc/radiation_correction.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogues/form_pages.h"
#include "formats/radiation_data_file.h"
#include "runtime/cp860.h"
#include "runtime/run_error.h"
#include "runtime/text_file.h"

namespace korvato {

using namespace korvato::literals;

namespace {

constexpr std::size_t kTypedPointNameLength = 7;
constexpr std::string_view kPointLabel = "PONTO Nº "_cp;

char UpperCase(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter; }

// A one-letter answer of two: first (upper case in the file) or second.
FormField LetterField(int column, int row, bool& value, char first, char second) {
  return {column, row, [&value, first, second] { return std::string(1, value ? first : second); },
          [&value, first, second](const std::string& answer) {
            const char letter = UpperCase(answer[0]);
            if (letter != first && letter != second) return false;
            value = letter == first;
            return true;
          }};
}

// A value of NOME.IN: a typed value that the file cannot hold as that value (a negative
// distance or one of 0, a zenith outside 0 to 400 gon, ...: RadiationValueProblem) is asked
// again at its place, as the entry asks it.
FormField ValueField(int column, int row, double& value, int decimals, RadiationValue which) {
  return RealField(column, row, value, decimals,
                   [which](double typed) { return RadiationValueProblem(which, typed) == RadiationValueFault::kNone; });
}

class Correction {
 public:
  Correction(Console& console, RadiationHeader& header, std::vector<RadiationObservation>& observations)
      : console_(console), header_(header), observations_(observations) {}

  std::vector<FormField> Page(int page) {
    console_.ClearScreen();
    std::vector<FormField> fields = page == 0 ? StationPage() : ObservationPage(page);
    for (const FormField& field : fields) console_.WriteAt(field.column, field.row, field.shown());
    return fields;
  }

 private:
  // The questions where the entry asks them (an orientation on row 9).
  std::vector<FormField> StationPage() {
    console_.WriteAt(1, 1, "NOME DO PONTO DE APOIO : ");
    console_.WriteAt(1, 3, "TIPO DE DIRECÇÃO AZIMUTAL, ANGULO (A) OU RUMO (R) : "_cp);
    console_.WriteAt(1, 5, "COORDENADAS DO PTO DE APOIO:  M = ");
    console_.WriteAt(1, 6, std::string(30, ' ') + "P = ");
    console_.WriteAt(1, 7, std::string(27, ' ') + "COTA = ");
    std::vector<FormField> fields = {TextField(26, 1, header_.stationName),
                                     LetterField(53, 3, header_.directions, 'A', 'R'),
                                     ValueField(35, 5, header_.m, 3, RadiationValue::kStationM),
                                     ValueField(35, 6, header_.p, 3, RadiationValue::kStationP),
                                     ValueField(35, 7, header_.cota, 3, RadiationValue::kStationCota)};
    if (header_.directions) {
      console_.WriteAt(1, 9, "RUMO DE ORIENTAÇÃO DO GIRO : "_cp);
      fields.push_back(ValueField(30, 9, header_.orientation, 4, RadiationValue::kOrientation));
    }
    console_.WriteAt(1, 12, "COM (c) OU SEM (s) ALTURAS DE INSTR. E ALVO : ");
    fields.push_back(LetterField(47, 12, header_.heightsPresent, 'C', 'S'));
    if (header_.heightsPresent) {
      console_.WriteAt(1, 14, "ALTURA DO INSTRUMENTO = ");
      fields.push_back(ValueField(25, 14, header_.instrumentHeight, 3, RadiationValue::kInstrumentHeight));
    }
    console_.WriteAt(1, 18, "NÚMERO TOTAL DE PONTOS : "_cp);
    console_.WriteAt(26, 18, PointCountLine(header_.pointCount));
    return fields;
  }

  std::vector<FormField> ObservationPage(int i) {
    RadiationObservation& observation = observations_[static_cast<std::size_t>(i - 1)];
    const std::string point = std::string(kPointLabel) + std::to_string(i) + ",  NOME = ";
    console_.WriteAt(1, 1, point);
    const std::string horizontal = std::string(13, ' ') + (header_.directions ? "DIR AZIMUTAL = " : "RUMO DA DIR. = ");
    console_.WriteAt(1, 2, horizontal);
    console_.WriteAt(1, 3, std::string(13, ' ') + "DIR ZENITAL = ");
    console_.WriteAt(1, 4, std::string(13, ' ') + "DIST INCLINADA = ");
    std::vector<FormField> fields = {
        TextField(static_cast<int>(point.size()) + 1, 1, observation.pointName, kTypedPointNameLength),
        ValueField(static_cast<int>(horizontal.size()) + 1, 2, observation.horizontalReading, 4,
                   header_.directions ? RadiationValue::kHorizontal : RadiationValue::kBearing),
        ValueField(28, 3, observation.zenithReading, 4, RadiationValue::kZenith),
        ValueField(31, 4, observation.slopeDistance, 3, RadiationValue::kDistance)};
    if (header_.heightsPresent) {
      console_.WriteAt(1, 5, std::string(13, ' ') + "ALTURA DO ALVO = ");
      fields.push_back(ValueField(31, 5, observation.targetHeight, 3, RadiationValue::kTargetHeight));
    }
    return fields;
  }

  Console& console_;
  RadiationHeader& header_;
  std::vector<RadiationObservation>& observations_;
};

void WriteWhole(const std::string& dataFile, const RadiationHeader& header,
                const std::vector<RadiationObservation>& observations) {
  RadiationDataWriter file(dataFile, RadiationDataWriter::Replacement::kWholeOnClose);
  file.WriteStationName(header.stationName);
  file.WriteAngleType(header.directions);
  file.WriteStationCoordinates(header.m, header.p, header.cota);
  if (header.directions) file.WriteOrientation(header.orientation);
  file.WriteStationsValue();
  file.WriteHeightsFlag(header.heightsPresent);
  if (header.heightsPresent) file.WriteInstrumentHeight(header.instrumentHeight);
  file.WritePointCount(header.pointCount);
  for (const RadiationObservation& observation : observations) file.WriteObservation(observation, header.heightsPresent);
  file.Close();
}

}  // namespace

bool CorrectRadiationDataFile(Console& console, const std::string& dataFile) try {
  RadiationHeader header;
  std::vector<RadiationObservation> observations;
  {
    TextReader file(dataFile);
    // A value that cannot be (a distance of 0, say) is read to be typed right here.
    header = ReadRadiationHeader(file, ImpossibleValues::kToCorrect);
    for (long i = 1; i <= header.pointCount; ++i) {
      RadiationObservation observation = ReadRadiationObservation(file, header, i, ImpossibleValues::kToCorrect);
      // Read back in 8 characters: the name as it was written, without the blanks of the
      // number after it.
      const std::size_t last = observation.pointName.find_last_not_of(' ');
      observation.pointName.resize(last == std::string::npos ? 0 : last + 1);
      observations.push_back(std::move(observation));
    }
    file.Close();
  }
  Correction correction(console, header, observations);
  const int pages = static_cast<int>(1 + observations.size());
  if (!CorrectInForms(console, pages, [&correction](int page) { return correction.Page(page); })) return false;
  WriteWhole(dataFile, header, observations);
  return true;
} catch (RunError& stop) {
  stop.PlaceIn("CorrectDataFile");
  throw;
}

}  // namespace korvato
