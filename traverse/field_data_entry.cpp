#include "traverse/field_data_entry.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "dialogues/edm_review.h"
#include "console/answers.h"
#include "console/console.h"
#include "runtime/cp860.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"
#include "traverse/computation/data_file_writer.h"
#include "traverse/computation/instruments.h"
#include "traverse/opening_dialogue.h"
#include "traverse/recorded_station_limits.h"
#include "traverse/recorded_stations.h"
#include "traverse/station_form.h"
#include "traverse/support_points_entry.h"
#include "traverse/computation/traverse.h"

namespace korvato {

using namespace korvato::literals;

namespace {

// What the recording named holds, on the two rows between the date and the traverse type.
constexpr int kContentsRow = 14;
constexpr int kTypeMessageWidth = 56;



PrecisionOption AskPrecisionOption(Console& screen) {
  ShowPrecisionOptions(screen);
  return ReadChoiceAt(screen, 56, 12, "12", " ") == '1' ? PrecisionOption::kT2Class
                                                       : PrecisionOption::kTwoMilligonClass;
}

// Asked again, like the number of stations, until it is 1, 2 or 3: the rest of the
// program knows no other shape of traverse.

// recording, when given: what the recording named holds; a type that it cannot give 3
// stations (type 3, when a sight that only it measures a side with has no distance) is
// asked again, the sight named.
TraverseType AskTraverseType(Console& screen, const RecordingContents* recording) {
  ShowTraverseTypes(screen);
  for (;;) {
    const long code = ReadIntegerAt(screen, 20, 22, "o tipo de poligonal");
    screen.WriteAt(25, 24, std::string(kTypeMessageWidth, ' '));
    const std::optional<TraverseType> type = TraverseTypeOfCode(code);
    if (!type) {
      screen.WriteAt(25, 24, "(Tipo de Poligonal = 1, 2 ou 3)"_cp);
      continue;
    }
    if (recording) {
      const RecordedStationsLimit limit = RecordedStationsFor(*recording, *type);
      if (limit.stations < kMinStations && limit.stoppingSight) {
        screen.WriteAt(25, 24, std::string("(Tipo "_cp) + std::to_string(code) + std::string(" Impossível: "_cp) +
                                   SightWithoutDistanceWords(*limit.stoppingSight) + ")");
        continue;
      }
    }
    return *type;
  }
}

// The stations of formats 2 to 4, from the recording opened for the whole station loop.
std::unique_ptr<RecordedStations> OpenRecording(InputFormat inputFormat, std::string_view recorderFile, EdmCorrection edm) {
  return std::make_unique<RecordedStations>(inputFormat, recorderFile, edm);
}

}  // namespace

void ShowGeneralElementsForm(Console& screen) {
  screen.ClearScreen();
  screen.WriteAt(10, 2, "ELEMENTOS GERAIS SOBRE O TRABALHO DE CAMPO"_cp);
  screen.WriteAt(4, 6, "NOME DO TRABALHO ..... :"_cp);
  screen.WriteAt(4, 8, "Nº DA POLIGONAL ...... :"_cp);
  screen.WriteAt(4, 10, "INSTRUMENTO .......... :"_cp);
  screen.WriteAt(8, 11, "(T2, T16, T1000, TC307, SET500, OUTRO)"_cp);
  screen.WriteAt(4, 13, "DATA DE REALIZAÇÃO ... :"_cp);
}

void ShowPrecisionOptions(Console& screen) {
  screen.WriteAt(43, 8, "PRECISÃO ANGULAR DO INST."_cp);
  screen.WriteAt(48, 9, "1 - 0.0006 cc"_cp);
  screen.WriteAt(48, 10, "2 - 0.0015 cc"_cp);
  screen.WriteAt(48, 12, "OPÇÃO : "_cp);
}

void ShowTraverseTypes(Console& screen) {
  screen.WriteAt(4, 16, "TIPO DE POLIGONAL :"_cp);
  screen.WriteAt(12, 18, "1 - ABERTA"_cp);
  screen.WriteAt(12, 19, "2 - FECHADA C/ ORIENTAÇÃO EXTERNA"_cp);
  screen.WriteAt(12, 20, "3 - FECHADA C/ ORIENTAÇÃO INTERNA"_cp);
  screen.WriteAt(12, 22, "OPÇÃO - "_cp);
}

// A text line of the general elements: shown when on disk, else read.
std::string GeneralText(Console& screen, TraverseDataWriter& file, int row, const std::string& onDisk) {
  if (file.LinesOnDiskAhead() == 0) return ReadTextAt(screen, 29, row);
  screen.WriteAt(29, row, onDisk);
  return onDisk;
}

void EnterFieldData(Console& screen, InputFormat inputFormat, std::string_view dataFile, std::string_view recorderFile,
                    const RecordingContents* contents, const TraverseDataSoFar* resume) try {
  TraverseDataWriter file = resume ? TraverseDataWriter(dataFile, resume->linesRead) : TraverseDataWriter(dataFile);
  const TraverseData onDisk = resume ? resume->data : TraverseData{};
  std::unique_ptr<RecordedStations> recording;
  // The TC307, SDR and format 5 recordings are opened at once; the T1000 one once its
  // distance correction is known.
  if (inputFormat == InputFormat::kGsiTc307 || inputFormat == InputFormat::kSdrSet500 ||
      inputFormat == InputFormat::kOtherRecorder)
    recording = OpenRecording(inputFormat, recorderFile, EdmCorrection{0, 0});

  ShowGeneralElementsForm(screen);
  if (contents) {
    screen.WriteAt(2, kContentsRow, RecordingContentsLine(inputFormat, *contents));
    screen.WriteAt(2, kContentsRow + 1, SightsWithoutDistanceLine(*contents));
  }
  file.WriteText(GeneralText(screen, file, 6, onDisk.general.workName));
  file.WriteText(GeneralText(screen, file, 8, onDisk.general.traverseNumber));
  const std::string instrument = GeneralText(screen, file, 10, onDisk.general.instrument);
  file.WriteText(instrument);
  if (!KnownInstrumentPrecision(instrument)) {
    if (file.LinesOnDiskAhead() > 0) {
      ShowPrecisionOptions(screen);
      screen.WriteAt(56, 12, onDisk.general.angularPrecision == PrecisionOfOption(PrecisionOption::kT2Class) ? "1" : "2");
      file.WritePrecision(onDisk.general.angularPrecision);
    } else {
      file.WritePrecision(PrecisionOfOption(AskPrecisionOption(screen)));
    }
  }
  if (inputFormat == InputFormat::kGsiT1000)
    recording = OpenRecording(inputFormat, recorderFile, ReviewEdmParameters(screen, EdmDialogueVariant::kTraverse));
  file.WriteText(GeneralText(screen, file, 13, onDisk.general.date));
  TraverseType type = onDisk.type;
  if (file.LinesOnDiskAhead() > 0) {
    ShowTraverseTypes(screen);
    screen.WriteAt(20, 22, FormatInteger(TraverseTypeCode(type)));
  } else {
    type = AskTraverseType(screen, recording ? contents : nullptr);
  }
  file.WriteTraverseType(type);

  SupportPointsOnDisk pointsOnDisk{.values = {.stationCount = onDisk.stationCount,
                                              .start = onDisk.startPoint,
                                              .end = onDisk.endPoint},
                                   .lines = file.LinesOnDiskAhead()};
  std::optional<RecordedStationsLimit> recorded;
  if (recording && contents) recorded = RecordedStationsFor(*contents, type);
  const SupportPointsEntry points = EnterSupportPoints(screen, type, pointsOnDisk, recorded);
  screen.ClearScreen();
  file.WriteStationCount(points.stationCount);
  file.WriteText(points.start.name);
  if (type == TraverseType::kOpen) file.WriteText(points.end.name);
  file.WriteSupportCoordinates(type, points.start, points.end);

  for (int i = 1; i <= points.stationCount; ++i) {
    const StationObservations& stationOnDisk = onDisk.stations[static_cast<std::size_t>(i)];
    file.WriteBlockSeparator();
    // Lines b to e of the block on disk already.
    const int blockOnDisk = std::min(file.LinesOnDiskAhead(), 4);
    if (recording && blockOnDisk == 4) {
      recording->SkipStation(i, type, points.stationCount);
      file.PassOverLinesOnDisk(4);
      continue;
    }
    if (recording) {
      StationObservations station = recording->ReadStation(
          screen, i, type, points.stationCount, blockOnDisk >= 1 ? &stationOnDisk.stationName : nullptr);
      file.WriteText(station.stationName);
      file.WriteInstrumentHeight(station.instrumentHeight);
      file.WriteSighting(station.backsight);
      file.WriteSighting(station.foresight);
    } else {
      EnterStationForm(screen, type, points.stationCount, i, file, stationOnDisk, blockOnDisk);
    }
    screen.ClearScreen();
  }
  file.Close();
  if (recording) recording->Close();
} catch (RunError& stop) {
  stop.PlaceIn("EnterFieldData");
  throw;
}

}  // namespace korvato
