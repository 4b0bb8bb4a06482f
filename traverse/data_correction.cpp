#include "traverse/data_correction.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "dialogues/form_pages.h"
#include "runtime/cp860.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"
#include "runtime/text_file.h"
#include "traverse/computation/data_file_writer.h"
#include "traverse/computation/instruments.h"
#include "traverse/computation/traverse_data_reader.h"
#include "traverse/field_data_entry.h"
#include "traverse/station_form.h"
#include "traverse/support_points_entry.h"

namespace korvato {

using namespace korvato::literals;

namespace {

// A sighted point's name: kept right-aligned in 8 characters, shown as typed.
FormField PointNameField(int column, int row, std::string& name) {
  FormField field = TextField(column, row, name, kPointNameLength);
  field.shown = [&name] {
    const std::size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first);
  };
  return field;
}

// The option 1 or 2 of the angular precision of an instrument the program does not know.
FormField PrecisionField(double& precision) {
  const double t2Class = PrecisionOfOption(PrecisionOption::kT2Class);
  return {56, 12, [&precision, t2Class] { return std::string(precision == t2Class ? "1" : "2"); },
          [&precision](const std::string& answer) {
            if (answer[0] != '1' && answer[0] != '2') return false;
            precision = PrecisionOfOption(answer[0] == '1' ? PrecisionOption::kT2Class
                                                           : PrecisionOption::kTwoMilligonClass);
            return true;
          }};
}

// The pages: 0 the general elements, 1 the support points, 1 + i station i.
class Correction {
 public:
  Correction(Console& screen, TraverseData& data) : screen_(screen), data_(data) {}

  int PageCount() const { return 2 + data_.stationCount; }

  std::vector<FormField> Page(int page) {
    screen_.ClearScreen();
    std::vector<FormField> fields = page == 0 ? GeneralPage() : page == 1 ? SupportPage() : StationPage(page - 1);
    for (const FormField& field : fields) screen_.WriteAt(field.column, field.row, field.shown());
    return fields;
  }

 private:
  std::vector<FormField> GeneralPage() {
    GeneralElements& general = data_.general;
    // An instrument that the program knows has its own precision; one that it does not
    // know takes the option shown.
    if (const auto known = KnownInstrumentPrecision(general.instrument)) general.angularPrecision = *known;
    ShowGeneralElementsForm(screen_);
    std::vector<FormField> fields = {TextField(29, 6, general.workName), TextField(29, 8, general.traverseNumber),
                                     TextField(29, 10, general.instrument)};
    if (!KnownInstrumentPrecision(general.instrument)) {
      ShowPrecisionOptions(screen_);
      fields.push_back(PrecisionField(general.angularPrecision));
    }
    fields.push_back(TextField(29, 13, general.date));
    ShowTraverseTypes(screen_);
    screen_.WriteAt(20, 22, FormatInteger(TraverseTypeCode(data_.type)));
    return fields;
  }

  static void AddPoint(std::vector<FormField>& fields, int row, SupportPointValues& point) {
    fields.push_back(TextField(13, row, point.name));
    fields.push_back(RealField(53, row, point.m, 4));
    fields.push_back(RealField(53, row + 1, point.p, 4));
    fields.push_back(RealField(53, row + 2, point.c, 4));
    fields.push_back(RealField(53, row + 3, point.azimuthGon, 4));
  }

  std::vector<FormField> SupportPage() {
    screen_.WriteAt(6, 4, "NUMERO TOTAL DE PONTOS ESTACINADOS : "_cp);
    screen_.WriteAt(42, 4, FormatInteger(data_.stationCount));
    ShowPointLabels(screen_, 10, "ELEMENTOS DO PONTO DE PARTIDA :"_cp, "NOME : "_cp, "RUMO           R0= "_cp,
                    "(Rumo Inverso)"_cp);
    std::vector<FormField> fields;
    AddPoint(fields, 10, data_.startPoint);
    if (data_.type == TraverseType::kOpen) {
      ShowPointLabels(screen_, 19, "ELEMENTOS DO PONTO DE CHEGADA :"_cp, "NOME :"_cp, "RUMO           Rn= "_cp,
                      "(Rumo Directo)"_cp);
      AddPoint(fields, 19, data_.endPoint);
    }
    return fields;
  }

  // The sighting of station i in that role: a distance typed for it must fit the traverse
  // as the pages hold it when the distance is typed.
  void AddSighting(std::vector<FormField>& fields, int column, Sighting& sighting, int i, SightingRole role) {
    fields.push_back(PointNameField(column, 10, sighting.pointName));
    fields.push_back(RealField(column, 12, sighting.horizontalReading, 4));
    fields.push_back(RealField(column, 14, sighting.zenithReading, 4));
    fields.push_back(RealField(column, 16, sighting.slopeDistance, 3, [this, i, role](double distance) {
      return TypedSightingDistanceFits(data_.type, data_.stationCount, i, role, distance);
    }));
    fields.push_back(RealField(column, 18, sighting.targetHeight, 3));
  }

  std::vector<FormField> StationPage(int i) {
    ShowStationFormLabels(screen_, i);
    StationObservations& station = data_.stations[static_cast<std::size_t>(i)];
    std::vector<FormField> fields = {TextField(43, 2, station.stationName, kStationNameLength),
                                     RealField(27, 4, station.instrumentHeight, 3)};
    AddSighting(fields, 28, station.backsight, i, SightingRole::kBacksight);
    AddSighting(fields, 66, station.foresight, i, SightingRole::kForesight);
    return fields;
  }

  Console& screen_;
  TraverseData& data_;
};

void WriteWhole(const std::string& dataFile, const TraverseData& data) {
  TraverseDataWriter file(dataFile, TraverseDataWriter::Replacement::kWholeOnClose);
  const GeneralElements& general = data.general;
  file.WriteText(general.workName);
  file.WriteText(general.traverseNumber);
  file.WriteText(general.instrument);
  if (!KnownInstrumentPrecision(general.instrument)) file.WritePrecision(general.angularPrecision);
  file.WriteText(general.date);
  file.WriteTraverseType(data.type);
  file.WriteStationCount(data.stationCount);
  file.WriteText(data.startPoint.name);
  if (data.type == TraverseType::kOpen) file.WriteText(data.endPoint.name);
  file.WriteSupportCoordinates(data.type, data.startPoint, data.endPoint);
  for (int i = 1; i <= data.stationCount; ++i) {
    const StationObservations& station = data.stations[static_cast<std::size_t>(i)];
    file.WriteBlockSeparator();
    file.WriteText(station.stationName);
    file.WriteInstrumentHeight(station.instrumentHeight);
    file.WriteSighting(station.backsight);
    file.WriteSighting(station.foresight);
  }
  file.Close();
}

}  // namespace

bool CorrectTraverseDataFile(Console& screen, const std::string& dataFile) try {
  TraverseData data;
  {
    TextReader file(dataFile);
    data = DataOrRaise(ReadTraverseData(file), file);
    file.Close();
  }
  Correction correction(screen, data);
  if (!CorrectInForms(screen, correction.PageCount(), [&correction](int page) { return correction.Page(page); }))
    return false;
  WriteWhole(dataFile, data);
  return true;
} catch (RunError& stop) {
  stop.PlaceIn("CorrectDataFile");
  throw;
}

}  // namespace korvato
