#include "auxcalc/radiation_entry.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "auxcalc/answers.h"
#include "auxcalc/radiation/stops.h"
#include "console/answers.h"
#include "console/typed_numbers.h"
#include "dialogues/edm_review.h"
#include "recorder/gsi_block.h"
#include "recorder/rec500.h"
#include "recorder/recording_problem.h"
#include "recorder/survey_recognition.h"
#include "recorder/survey_record.h"
#include "runtime/cp860.h"
#include "runtime/file_sentence.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"
#include "runtime/words.h"

namespace korvato {

using namespace korvato::literals;

namespace {

constexpr std::size_t kStationNameLength = 255;
constexpr std::size_t kTypedPointNameLength = 7;
// A literal of its own: clang 14 crashes on "…"_cp inside an array's initialiser.
constexpr std::string_view kPointNumber = "PONTO Nº "_cp;

// The next GSI block of the recording, its words found by index (blank lines are no
// blocks): false at the end. The recording was checked whole when it was named; a block
// that cannot feed the radiation all the same (the file changed since) stops with report
// 106 naming the file, the line and the word.
bool NextGsiBlock(TextReader& recording, GsiVariant variant, const EdmCorrection& edm, GsiBlockReading& block) {
  if (!ReadNextGsiBlockByIndex(recording, variant, edm.ppm, edm.prismConstant, block)) return false;
  if (const auto problem = SightProblem(block)) StopForRecordingProblem(recording, *problem);
  return true;
}

// A recorded observation whose values NOME.IN cannot hold (a zenith reading beyond 400 gon,
// a distance of 10 km or more, heights too wide): report 106 naming the recording's line.
void RefuseRecordedValues(const TextReader& recording, int line, const RadiationObservation& o) {
  const std::pair<RadiationValue, double> values[] = {{RadiationValue::kHorizontal, o.horizontalReading},
                                                      {RadiationValue::kZenith, o.zenithReading},
                                                      {RadiationValue::kDistance, o.slopeDistance},
                                                      {RadiationValue::kTargetHeight, o.targetHeight}};
  for (const auto& [which, value] : values) {
    const RadiationValueFault fault = RadiationValueProblem(which, value);
    if (fault != RadiationValueFault::kNone) StopForRecordedValue(recording, line, RadiationValueWords(which, fault));
  }
}

struct StationAnswers {
  bool directions = false;
  bool heightsPresent = false;
  double targetHeight = 0;  // the keyboard's one target height
};

// What a file taken up again holds (nothing for a new file).
struct OnDisk {
  const RadiationDataSoFar* file = nullptr;
  const RadiationHeader& Header() const { return file->header; }
};

// A value on disk, shown where it was typed, as the answer and its Enter left it.
void ShowTyped(Console& console, std::string_view text) { console.WriteLine(text); }

double RealOrOnDisk(Console& console, const RadiationDataWriter& data, double onDisk, int decimals,
                    RadiationValue which) {
  if (!data.NextOnDisk()) return AskRadiationValue(console, which);
  ShowTyped(console, FormatFixed(onDisk, 0, decimals));
  return onDisk;
}

StationAnswers AskStation(Console& console, RadiationSource source, RadiationDataWriter& data, OnDisk onDisk) {
  StationAnswers answers;
  const RadiationHeader none;
  const RadiationHeader& known = onDisk.file ? onDisk.Header() : none;
  console.Write("NOME DO PONTO DE APOIO : ");
  if (data.NextOnDisk()) {
    ShowTyped(console, known.stationName);
    data.WriteStationName(known.stationName);
  } else {
    data.WriteStationName(ReadText(console, kStationNameLength));
  }
  console.WriteLine();

  console.Write("TIPO DE DIRECÇÃO AZIMUTAL, ANGULO (A) OU RUMO (R) : "_cp);
  if (data.NextOnDisk()) {
    answers.directions = known.directions;
    ShowTyped(console, AngleTypeLine(known.directions));
  } else {
    const char type = ReadFirstChar(console);
    answers.directions = type == 'A' || type == 'a';
  }
  data.WriteAngleType(answers.directions);
  console.WriteLine();

  constexpr std::string_view kCoordinates = "COORDENADAS DO PTO DE APOIO:  M = ";
  const std::string kP = std::string(30, ' ') + "P = ";
  const std::string kCota = std::string(27, ' ') + "COTA = ";
  double m = known.m, p = known.p, cota = known.cota;
  if (data.NextOnDisk()) {
    console.Write(kCoordinates);
    ShowTyped(console, FormatFixed(m, 0, 3));
    console.Write(kP);
    ShowTyped(console, FormatFixed(p, 0, 3));
    console.Write(kCota);
    ShowTyped(console, FormatFixed(cota, 0, 3));
  } else {
    // One line of NOME.IN, written once whole: until then ↑ goes back within it.
    ReadEntryForm(console, {{[&] { console.Write(kCoordinates); },
                        [&](const std::string& a) { return JudgeRadiationValue(a, RadiationValue::kStationM, m); }},
                       {[&] { console.Write(kP); },
                        [&](const std::string& a) { return JudgeRadiationValue(a, RadiationValue::kStationP, p); }},
                       {[&] { console.Write(kCota); },
                        [&](const std::string& a) { return JudgeRadiationValue(a, RadiationValue::kStationCota, cota); }}});
  }
  data.WriteStationCoordinates(m, p, cota);
  console.WriteLine();

  if (answers.directions) {
    console.Write("RUMO DE ORIENTAÇÃO DO GIRO : "_cp);
    data.WriteOrientation(RealOrOnDisk(console, data, known.orientation, 4, RadiationValue::kOrientation));
  }
  console.WriteLine();
  data.WriteStationsValue();
  console.WriteLine();

  if (source == RadiationSource::kKeyboard) {
    console.Write("COM (c) OU SEM (s) ALTURAS DE INSTR. E ALVO : ");
    if (data.NextOnDisk()) {
      answers.heightsPresent = known.heightsPresent;
      ShowTyped(console, HeightsFlagLine(known.heightsPresent));
    } else {
      const char heights = ReadFirstChar(console);
      answers.heightsPresent = heights == 'C' || heights == 'c';
    }
    data.WriteHeightsFlag(answers.heightsPresent);
    console.WriteLine();
    if (answers.heightsPresent) {
      console.Write("ALTURA DO INSTRUMENTO = ");
      data.WriteInstrumentHeight(RealOrOnDisk(console, data, known.instrumentHeight, 3, RadiationValue::kInstrumentHeight));
      console.WriteLine("ALTURA DO ALVO = ");
      // Kept on each observation line only.
      if (onDisk.file && !onDisk.file->observations.empty()) {
        answers.targetHeight = onDisk.file->observations.front().targetHeight;
        ShowTyped(console, FormatFixed(answers.targetHeight, 0, 3));
      } else {
        answers.targetHeight = AskRadiationValue(console, RadiationValue::kTargetHeight);
      }
      console.WriteLine();
    }
  } else {
    answers.heightsPresent = true;
    data.WriteHeightsFlag(true);
    data.WriteInstrumentHeight(0);
  }
  return answers;
}

// An observation on disk, shown as it was typed.
void ShowObservation(Console& console, long i, const StationAnswers& answers, const RadiationObservation& observation) {
  const std::size_t last = observation.pointName.find_last_not_of(' ');
  console.Write(std::string(kPointNumber) + std::to_string(i) + ",  NOME = ");
  ShowTyped(console, last == std::string::npos ? std::string() : observation.pointName.substr(0, last + 1));
  console.Write(std::string(13, ' ') + (answers.directions ? "DIR AZIMUTAL = " : "RUMO DA DIR. = "));
  ShowTyped(console, FormatFixed(observation.horizontalReading, 0, 4));
  console.Write(std::string(13, ' ') + "DIR ZENITAL = ");
  ShowTyped(console, FormatFixed(observation.zenithReading, 0, 4));
  console.Write(std::string(13, ' ') + "DIST INCLINADA = ");
  ShowTyped(console, FormatFixed(observation.slopeDistance, 0, 3));
  console.WriteLine();
}

// The name, the two directions and the distance make one line of NOME.IN: until it is
// written, in a terminal, ↑ or Shift-Tab goes back to the answer before, shown to be
// edited where it was typed (the rows followed as the list scrolls). Headless the answers
// are read one after the other as ReadText and ReadReal read them.
RadiationObservation AskObservation(Console& console, long i, const StationAnswers& answers) {
  constexpr int kFields = 4;
  const std::string prompts[kFields] = {std::string(kPointNumber) + std::to_string(i) + ",  NOME = ",
                                        std::string(13, ' ') + (answers.directions ? "DIR AZIMUTAL = " : "RUMO DA DIR. = "),
                                        std::string(13, ' ') + "DIR ZENITAL = ",
                                        std::string(13, ' ') + "DIST INCLINADA = "};
  struct Place {
    int column = 0;
    int row = 0;
  };
  Place places[kFields];
  std::string typed[kFields];
  double values[kFields] = {};
  RadiationObservation observation;
  int prompted = 0;  // the fields whose question is on the screen
  for (int field = 0; field < kFields;) {
    if (field == prompted) {
      console.Write(prompts[field]);
      const Place place{console.Screen().CursorColumn(), console.Screen().CursorRow()};
      // A list that scrolled moved the answers above up with it.
      const int scrolled = prompted > 0 ? places[prompted - 1].row + 1 - place.row : 0;
      for (int k = 0; k < prompted; ++k) places[k].row -= scrolled;
      places[prompted++] = place;
    }
    const Place place = places[field];
    console.MoveCursor(place.column, place.row);
    const Console::LineOrMove line = console.ReadLineOrMove(typed[field]);
    if (line.end != Console::LineEnd::kEnter) {
      if (line.end == Console::LineEnd::kBack) {
        if (console.Screen().CursorRow() == place.row)  // the move scrolled the last row up
          for (int k = 0; k < prompted; ++k) --places[k].row;
        console.WriteAt(places[field].column, places[field].row, typed[field]);
        if (field > 0) --field;
      }
      continue;
    }
    if (field == 0) {
      observation.pointName = line.text.substr(0, std::min(line.text.size(), kTypedPointNameLength));
    } else {
      const std::vector<std::string> words = Words(line.text);
      const std::optional<double> value = words.empty() ? std::nullopt : ParseTypedReal(words.front());
      // A number that is none, or a value no observation can have, is asked again.
      const RadiationValue which = field == 1   ? (answers.directions ? RadiationValue::kHorizontal : RadiationValue::kBearing)
                                   : field == 2 ? RadiationValue::kZenith
                                                : RadiationValue::kDistance;
      if (!value || RadiationValueProblem(which, *value) != RadiationValueFault::kNone) {
        typed[field].clear();  // asked again on a blank field
        continue;
      }
      values[field] = *value;
    }
    typed[field] = line.text;
    ++field;
  }
  console.WriteLine();
  observation.horizontalReading = values[1];
  observation.zenithReading = values[2];
  observation.slopeDistance = values[3];
  observation.targetHeight = answers.targetHeight;
  return observation;
}

constexpr int kRecordedNoteColumn = 40;
// The longest point name that the note of a distance of 0 shows: the note keeps within
// the 80 columns from column 40 with an order of five digits (39 characters).
constexpr std::size_t kNotedPointNameLength = 8;

std::string RecordedObservationsNote(long observations) {
  return std::string("(A GRAVAÇÃO TEM "_cp) + std::to_string(observations) +
         std::string(observations == 1 ? " OBSERVAÇÃO)"_cp : " OBSERVAÇÕES)"_cp);
}

// The observation that stops the points of a recording, under the note of what it holds:
// "(DISTÂNCIA 0 NA 3ª, PONTO P3)" (its order, and its point name or, when it has none, its
// line).
std::string ZeroDistanceNote(const ZeroDistanceObservation& zero) {
  std::string name = std::string(WithoutSpacesAround(zero.pointName));
  if (name.size() > kNotedPointNameLength) name.resize(kNotedPointNameLength);
  const std::string which = name.empty() ? "LINHA " + std::to_string(zero.line) : "PONTO " + name;
  return std::string("(DISTÂNCIA 0 NA "_cp) + std::to_string(zero.observation) + std::string("ª, "_cp) + which + ")";
}

}  // namespace

long RecordedPointsLimit(const RecordingContents& contents) {
  long limit = contents.observations;
  if (!contents.zeroDistances.empty()) limit = std::min(limit, long{contents.zeroDistances.front().observation} - 1);
  return std::max(limit, 0L);
}

std::optional<std::string> FirstObservationWithoutDistanceText(const RecordingContents& contents,
                                                                std::string_view recordingName) {
  if (contents.zeroDistances.empty() || contents.zeroDistances.front().observation != 1) return std::nullopt;
  const ZeroDistanceObservation& zero = contents.zeroDistances.front();
  const std::string name = std::string(WithoutSpacesAround(zero.pointName));
  return FileLineSentence(recordingName, zero.line,
                          std::string("a primeira observação"_cp) + (name.empty() ? "" : " (ponto " + name + ")") +
                              std::string(" tem a distância inclinada 0: a gravação não dá nenhum ponto"_cp));
}

void CreateRadiationDataFile(Console& console, RadiationSource source, RadiationDataWriter& data,
                             TextReader* recording, const RecordingContents* recorded,
                             const RadiationDataSoFar* resume) try {
  console.ClearScreen();
  const StationAnswers answers = AskStation(console, source, data, OnDisk{resume});

  EdmCorrection edm{0, 0};
  if (source == RadiationSource::kGsiT1000) edm = ReviewEdmParameters(console, EdmDialogueVariant::kAuxiliary);

  console.Write("NÚMERO TOTAL DE PONTOS : "_cp);
  long n = 0;
  if (resume && data.NextOnDisk()) {
    n = resume->header.pointCount;
    ShowTyped(console, PointCountLine(n));
  } else {
    const int column = console.Screen().CursorColumn();
    const int row = console.Screen().CursorRow();
    // What the recording named holds, beside the answer that it bounds, and under it the
    // first observation with a distance of 0, which none after it can pass.
    if (recorded) {
      console.WriteAt(kRecordedNoteColumn, row, RecordedObservationsNote(recorded->observations));
      if (!recorded->zeroDistances.empty() && row < VirtualScreen::kRows)
        console.WriteAt(kRecordedNoteColumn, row + 1, ZeroDistanceNote(recorded->zeroDistances.front()));
    }
    n = AskIntegerAt(console, column, row, kShortMin, recorded ? RecordedPointsLimit(*recorded) : kShortMax);
  }
  data.WritePointCount(n);
  console.WriteLine();

  if (source == RadiationSource::kKeyboard) {
    console.ClearScreen();
    console.WriteLine("OBSERVAÇÕES DAS VISADAS"_cp);
    console.WriteLine();
    console.WriteLine();
  }
  std::optional<Rec500Reader> rec500;
  if (source == RadiationSource::kRec500) rec500.emplace(*recording);
  std::unique_ptr<SurveyReader> survey;
  if (source == RadiationSource::kOtherRecorder) {
    const SurveyRecognition recognition = RecogniseRecording(*recording);
    if (const auto* format = std::get_if<SurveyFormat>(&recognition.format))
      survey = OpenSurveyReader(*format, *recording);
  }
  SurveyRecord record;
  const GsiVariant variant = source == RadiationSource::kGsiT1000 ? GsiVariant::kT1000 : GsiVariant::kTC307;
  GsiBlockReading block;

  for (long i = 1; i <= n; ++i) {
    RadiationObservation observation;
    const std::size_t index = static_cast<std::size_t>(i - 1);
    if (resume && data.NextOnDisk() && index < resume->observations.size()) {
      observation = resume->observations[index];
      ShowObservation(console, i, answers, observation);
    } else if (source == RadiationSource::kKeyboard) {
      observation = AskObservation(console, i, answers);
    } else if (source == RadiationSource::kOtherRecorder) {
      bool found = false;
      while (survey && !found && survey->Next(record))
        found = record.kind == SurveyRecord::Kind::kObservation && record.slopeDistance && *record.slopeDistance > 0 &&
                record.direction && record.zenith;
      if (!found) StopForMissingObservation(*recording, i, n);
      const auto metres = [&](const std::optional<double>& v) {
        return v ? SurveyDistanceToMetres(*v, record.distanceUnit) : 0.0;
      };
      observation = {record.name, SurveyAngleToGon(*record.direction, record.angleUnit),
                     SurveyAngleToGon(*record.zenith, record.angleUnit), metres(record.slopeDistance),
                     metres(record.targetHeight) - metres(record.instrumentHeight)};
    } else if (source == RadiationSource::kRec500) {
      const std::optional<Rec500Observation> read = rec500->Next();
      if (!read) StopForMissingObservation(*recording, i, n);
      if (read->problem) StopForRecordingProblem(*recording, *read->problem);
      observation = {read->pointName, read->horizontalReading, read->zenithReading, read->slopeDistance,
                     read->targetHeight - read->instrumentHeight};
      // The observation's line is the one just read.
      RefuseRecordedValues(*recording, recording->LineNumber() - 1, observation);
    } else {
      console.ClearScreen();
      if (!NextGsiBlock(*recording, variant, edm, block)) StopForMissingObservation(*recording, i, n);
      const GsiObservation& read = block.observation;
      observation = {read.pointName, read.horizontalReading, read.zenithReading, read.slopeDistance,
                     read.targetHeight - read.instrumentHeight};
      RefuseRecordedValues(*recording, block.line, observation);
    }
    data.WriteObservation(observation, answers.heightsPresent);
  }
} catch (RunError& stop) {
  stop.PlaceIn("CreateRadiationDataFile");
  throw;
}

}  // namespace korvato
