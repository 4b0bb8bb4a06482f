#include "traverse/opening_dialogue.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <variant>

#include "console/answers.h"
#include "console/console.h"
#include "console/messages.h"
#include "recorder/gsi_block.h"
#include "recorder/recording_check.h"
#include "recorder/recording_problem.h"
#include "recorder/survey_recognition.h"
#include "recorder/survey_traverse.h"
#include "runtime/cp860.h"
#include "runtime/dos_path.h"
#include "runtime/file_state.h"
#include "runtime/run_error.h"
#include "runtime/stopped_data_file.h"
#include "runtime/text_file.h"
#include "traverse/computation/instruments.h"
#include "traverse/output_names.h"
#include "traverse/recorded_station_limits.h"

namespace korvato {

using namespace korvato::literals;

namespace {

constexpr std::size_t kDataFileNameLength = 30;
constexpr std::size_t kRecorderFileNameLength = 255;

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

InputFormat AskInputFormat(Console& screen) {
  screen.WriteAt(25, 3, "ESTE PROGRAMA AJUSTA :"_cp);
  screen.WriteAt(15, 5, "POLIGONAIS APOIADAS, PELO MODO GONOMÉTRICO E"_cp);
  screen.WriteAt(12, 6, "COM OBSERVAÇÃO NOS PONTOS EXTREMOS (Ptos DE APOIO)"_cp);
  screen.WriteAt(14, 10, "ENTRADA DOS DADOS DE OBSERVAÇÃO :"_cp);
  screen.WriteAt(16, 12, "1 - FORMATO KORVATO"_cp);
  screen.WriteAt(16, 14, "2 - FORMATO GSI (WILD T1000)"_cp);
  screen.WriteAt(16, 16, "3 - FORMATO GSI (WILD TC307)"_cp);
  screen.WriteAt(16, 18, "4 - FORMATO SDR (SOKIA SET500"_cp);
  screen.WriteAt(16, 20, "5 - OUTRO GRAVADOR"_cp);
  screen.WriteAt(16, 22, "OPÇÃO : "_cp);
  switch (ReadChoiceAt(screen, 24, 22, "12345")) {
    case '2': return InputFormat::kGsiT1000;
    case '3': return InputFormat::kGsiTc307;
    case '4': return InputFormat::kSdrSet500;
    case '5': return InputFormat::kOtherRecorder;
    default: return InputFormat::kKorvatoFormat;
  }
}

FileMode AskFileMode(Console& screen) {
  // Each text covers the 34 columns of the menu line under it.
  screen.WriteAt(16, 12, std::string("1 - CRIAR FICHEIRO"_cp) + Blanks(16));
  screen.WriteAt(16, 14, std::string("2 - FICHEIRO JÁ EXISTENTE"_cp) + Blanks(9));
  screen.WriteAt(16, 16, std::string("3 - CORRIGIR FICHEIRO"_cp) + Blanks(13));
  screen.WriteAt(16, 20, Blanks(34));
  screen.WriteAt(16, 18, std::string("OPÇÃO :"_cp) + Blanks(27));
  screen.WriteAt(16, 22, Blanks(34));
  switch (ReadChoiceAt(screen, 24, 18, "123")) {
    case '1': return FileMode::kCreateDataFile;
    case '3': return FileMode::kCorrectDataFile;
    default: return FileMode::kExistingDataFile;
  }
}

// The messages of the data file name at (45, 21), each followed by blanks over a longer one.
std::string DataFileMessage(std::string_view text, std::size_t blanks) { return std::string(text) + Blanks(blanks); }

// A data file of this program whose entry stopped, read as far as its last whole line
// goes; nothing for any other file (complete, or not such a data file).
std::optional<TraverseDataSoFar> StoppedDataFile(const std::string& name) {
  return ReadStoppedDataFile(name, [](TextReader& lines) -> std::optional<TraverseDataSoFar> {
    Outcome<TraverseDataSoFar> read = ReadTraverseDataSoFar(lines);
    if (read.stop) return std::nullopt;
    return std::move(read.value);
  });
}

bool AskToContinue(Console& screen, AnswerMessage& message) {
  message.Show(45, 21, "INCOMPLETO - CONTINUAR (s/n) ? "_cp);
  const char answer = ReadChoiceAt(screen, 76, 21, "sSnN", " ");
  return answer == 's' || answer == 'S';
}

std::string AskDataFileName(Console& screen, FileMode fileMode, ProbedFile& file,
                            std::optional<TraverseDataSoFar>& resume) {
  screen.WriteAt(2, 24, "São criados os FICH com as extensões : \".RES\" (resultados)"_cp);
  screen.WriteAt(41, 25, "\".COR\" (coordenadas)"_cp);
  AnswerMessage message(screen);
  for (;;) {
    screen.WriteAt(8, 19, "Nome do ficheiro de DADOS : "_cp);
    const std::string name = ReadText(screen, kDataFileNameLength);
    const FileState state = ProbeFile(name, file);
    const bool existing = fileMode != FileMode::kCreateDataFile;
    if (existing && state == FileState::kMissing) {
      message.Show(45, 21, DataFileMessage("ESSE FICHEIRO NÃO EXISTE !"_cp, 13));
    } else if (existing && state == FileState::kUnreadable) {
      message.Show(45, 21, DataFileMessage(kUnreadableFile, 5));
    } else if (fileMode == FileMode::kCreateDataFile && (state != FileState::kMissing || NameTaken(name))) {
      // A name that is there, readable or not, is never written over; one whose entry
      // stopped may be continued.
      if (state == FileState::kReadable) {
        if (std::optional<TraverseDataSoFar> stopped = StoppedDataFile(name); stopped && AskToContinue(screen, message)) {
          message.Clear();
          screen.WriteAt(76, 21, " ");
          file = ProbedFile();
          resume = std::move(stopped);
          return name;
        }
      }
      message.Show(45, 21, DataFileMessage("ESSE FICHEIRO JÁ EXISTE !"_cp, 12));
    } else if (fileMode == FileMode::kCreateDataFile && name.find_first_not_of(' ') == std::string::npos) {
      // No name, no file to create: asked again.
    } else if (OutputReplacesDataFile(name)) {
      // NAME.RES or NAME.COR as the data file would be overwritten by the run's own output.
      message.Show(45, 21, DataFileMessage("EXTENSÃO RESERVADA (.RES E .COR) !"_cp, 2));
    } else {
      message.Clear();
      return name;
    }
  }
}

// The sentence of a refused recording on rows 22 and 23, broken at blanks into lines of
// kRefusalWidth characters from column 2 (rows 24 and 25 keep the note on the output files).
constexpr int kRefusalColumn = 2;
constexpr int kRefusalFirstRow = 22;
constexpr int kRefusalRows = 2;
constexpr std::size_t kRefusalWidth = 78;

void ShowRefusal(Console& screen, AnswerMessage& message, std::string_view sentence) {
  // As long as "ESSE FICHEIRO NÃO EXISTE !", which it covers.
  message.Show(25, 21, std::string("GRAVAÇÃO RECUSADA !"_cp) + Blanks(7), kBlinkingWhite);
  for (int row = kRefusalFirstRow; row < kRefusalFirstRow + kRefusalRows && !sentence.empty(); ++row) {
    std::size_t length = sentence.size();
    if (length > kRefusalWidth) {
      const std::size_t blank = sentence.rfind(' ', kRefusalWidth);
      length = blank == std::string_view::npos || blank == 0 ? kRefusalWidth : blank;
    }
    screen.WriteAt(kRefusalColumn, row, sentence.substr(0, length));
    sentence.remove_prefix(length);
    while (!sentence.empty() && sentence.front() == ' ') sentence.remove_prefix(1);
  }
}

void ClearRefusal(Console& screen) {
  for (int row = kRefusalFirstRow; row < kRefusalFirstRow + kRefusalRows; ++row) screen.WriteAt(1, row, Blanks(80));
}

// Format 5: the recording recognised by its content, of a format that holds observations,
// every set-up with its backsight and its foresight.
std::optional<std::string> OtherRecordingProblem(const std::string& name, RecordingContents& contents) {
  const TextReader file(name);
  const SurveyRecognition recognition = RecogniseRecording(file);
  if (recognition.problem) return RecordingProblemText(*recognition.problem, name);
  if (const auto* own = std::get_if<OwnRecorderFormat>(&recognition.format)) {
    const char* choice = *own == OwnRecorderFormat::kGsi ? "GSI: escolha o formato 2 ou 3"
                         : *own == OwnRecorderFormat::kSdr ? "SDR: escolha o formato 4"
                                                           : "REC500, que o WPERCURS não lê";
    return "Ficheiro " + name + std::string(": é um registo "_cp) + choice + ".";
  }
  const SurveyFormat format = std::get<SurveyFormat>(recognition.format);
  if (const auto problem = SurveyRecordingProblem(file, format, true)) return RecordingProblemText(*problem, name);
  const SurveyTraverse traverse = ReadSurveyTraverse(file, format);
  if (traverse.problem) return RecordingProblemText(*traverse.problem, name);
  contents.stations = static_cast<int>(traverse.stations.size());
  contents.traverseStations = contents.stations;
  contents.zeroDistances = SightsWithoutDistance(traverse);
  return std::nullopt;
}

// A recording named for creating the data file is read whole: what keeps it from feeding
// the chosen format, if anything (the sentence that says it).
// It must give some type the fewest stations that a traverse has (a sight without a
// distance may keep the closed traverse on its start point from them), and an entry taken
// up again what its data file holds already: the type's fewest stations, or its number of
// stations.
std::optional<std::string> CheckRecording(InputFormat inputFormat, const std::string& name,
                                          RecordingContents& contents, const TraverseDataSoFar* resume) {
  if (inputFormat == InputFormat::kOtherRecorder) {
    if (auto problem = OtherRecordingProblem(name, contents)) return problem;
  } else {
    const std::optional<RecordingProblem> problem =
        inputFormat == InputFormat::kSdrSet500
            ? SdrRecordingProblem(name, SdrUse::kTraverse, &contents)
            : GsiRecordingProblem(name, inputFormat == InputFormat::kGsiT1000 ? GsiVariant::kT1000 : GsiVariant::kTC307,
                                  &contents);
    if (problem) return RecordingProblemText(*problem, name);
  }
  // Types 1 and 2 measure sides with fewer sights than type 3: the most that any type gets.
  const RecordedStationsLimit open = RecordedStationsFor(contents, TraverseType::kOpen);
  if (open.stations < kMinStations) return TooFewRecordedStationsSentence(name, open);
  if (resume) {
    // The type follows the date, after the precision line of an instrument that the
    // program does not know.
    const int typeLine = KnownInstrumentPrecision(resume->data.general.instrument) ? 5 : 6;
    if (resume->linesRead >= typeLine) {
      const TraverseType type = resume->data.type;
      const RecordedStationsLimit limit = RecordedStationsFor(contents, type);
      const std::optional<int> stationCount =
          resume->linesRead > typeLine ? std::optional<int>(resume->data.stationCount) : std::nullopt;
      if (limit.stations < stationCount.value_or(kMinStations))
        return TooFewForTheDataFileSentence(name, limit, type, stationCount);
    }
  }
  return std::nullopt;
}


// The name typed at "nome s/ ext.", with the extension added unless it was typed (in any
// case) already.
std::string WithExtension(std::string typed, std::string_view extension) {
  const bool typedWithIt =
      typed.size() >= extension.size() &&
      std::equal(extension.begin(), extension.end(), typed.end() - static_cast<std::ptrdiff_t>(extension.size()),
                 [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b)); });
  if (!typedWithIt) typed += extension;
  return typed;
}

// Formats 2 and 3 (GSI) and 4 (SDR): the recording, asked for in both file modes; for a
// data file to create it must be able to feed it, else it is refused and asked again.
std::string AskRecorderFileName(Console& screen, InputFormat inputFormat, FileMode fileMode,
                                RecordingContents& contents, const TraverseDataSoFar* resume) {
  const bool other = inputFormat == InputFormat::kOtherRecorder;
  const bool gsi = inputFormat != InputFormat::kSdrSet500 && !other;
  AnswerMessage message(screen);
  bool refusalShown = false;
  for (;;) {
    screen.WriteAt(8, 19, Blanks(39));
    // The blanks over the data file's messages; a message of the recording's own name
    // (from column 25) stays whole until the next name replaces or takes it away.
    if (gsi && !message.Shown()) screen.WriteAt(45, 21, Blanks(36));
    screen.WriteAt(8, 19, other ? "Ficheiro GRAVADOR (c/ ext.): "_cp
                          : gsi ? "Ficheiro GSI (nome s/ ext.): "_cp
                                : "Ficheiro SDR (nome s/ ext.): "_cp);
    const std::string typed = ReadText(screen, kRecorderFileNameLength);
    const std::string name = other ? typed : WithExtension(typed, gsi ? ".GSI" : ".SDR");
    if (refusalShown) ClearRefusal(screen);
    refusalShown = false;
    if (const FileState state = ProbeFile(name); state != FileState::kReadable) {
      message.Show(25, 21, state == FileState::kUnreadable ? kUnreadableFile : "ESSE FICHEIRO NÃO EXISTE !"_cp,
                   kBlinkingWhite);
      continue;
    }
    // An existing data file: the recording is not read.
    if (fileMode == FileMode::kCreateDataFile) {
      if (const std::optional<std::string> problem = CheckRecording(inputFormat, name, contents, resume)) {
        ShowRefusal(screen, message, *problem);
        refusalShown = true;
        continue;
      }
    }
    message.Clear();
    return name;
  }
}

}  // namespace

OpeningChoices RunOpeningDialogue(Console& screen) try {
  OpeningChoices choices;
  choices.inputFormat = AskInputFormat(screen);
  choices.fileMode = AskFileMode(screen);
  choices.dataFile = AskDataFileName(screen, choices.fileMode, choices.dataFileOpen, choices.resume);
  if (choices.inputFormat != InputFormat::kKorvatoFormat)
    choices.recorderFile =
        AskRecorderFileName(screen, choices.inputFormat, choices.fileMode, choices.recordingContents,
                            choices.resume ? &*choices.resume : nullptr);
  return choices;
} catch (RunError& stop) {
  stop.PlaceIn("OpeningDialogue");
  throw;
}

// What an accepted recording holds, in the program's words (code page 860).
std::string RecordingContentsLine(InputFormat inputFormat, const RecordingContents& c) {
  const std::string stations = std::to_string(c.traverseStations);
  if (inputFormat == InputFormat::kOtherRecorder)
    return std::string("A GRAVAÇÃO TEM "_cp) + stations +
           std::string(" ESTAÇÕES COM VISADAS ATRÁS E VANTE: DÁ ATÉ "_cp) + stations + std::string(" ESTAÇÕES."_cp);
  if (inputFormat == InputFormat::kSdrSet500)
    return std::string("A GRAVAÇÃO TEM "_cp) + std::to_string(c.stations) + std::string(" ESTAÇÕES (02) E "_cp) +
           std::to_string(c.observations) + std::string(" OBSERVAÇÕES (09): DÁ ATÉ "_cp) + stations +
           std::string(" ESTAÇÕES."_cp);
  return std::string("A GRAVAÇÃO TEM "_cp) + std::to_string(c.observations) +
         std::string(" BLOCOS DE OBSERVAÇÃO: DÁ ATÉ "_cp) + stations + std::string(" ESTAÇÕES (2 BLOCOS CADA)."_cp);
}

}  // namespace korvato
