#include "auxcalc/radiation_task.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "auxcalc/answers.h"
#include "auxcalc/name_questions.h"
#include "auxcalc/radiation/point_files.h"
#include "auxcalc/radiation_computation.h"
#include "auxcalc/radiation_correction.h"
#include "auxcalc/radiation_entry.h"
#include "console/answers.h"
#include "formats/radiation_data_file.h"
#include "recorder/gsi_block.h"
#include "recorder/recording_check.h"
#include "recorder/recording_problem.h"
#include "recorder/sdr_recording.h"
#include "recorder/survey_recognition.h"
#include "runtime/cp860.h"
#include "runtime/dos_path.h"
#include "runtime/file_sentence.h"
#include "runtime/file_state.h"
#include "runtime/run_error.h"
#include "runtime/stopped_data_file.h"
#include "runtime/text_file.h"
#include "runtime/words.h"

namespace korvato {

using namespace korvato::literals;

namespace {

constexpr std::string_view kFooter = "Sai NOME.[DAT] e NOME.[TXT] com formato para Microstation";
constexpr int kFooterColumn = 10, kFooterRow = 24;
constexpr std::string_view kExists = "ESSE FICHEIRO JÁ EXISTE !"_cp;

bool IsBlankName(const std::string& name) { return name.find_first_not_of(" \t") == std::string::npos; }

bool AskWhetherToCreate(Console& console) {
  console.ClearScreen();
  console.WriteAt(15, 4, "CÁLCULO DE TRANSPORTE DE COORDENADAS"_cp);
  console.WriteAt(6, 6, "(Por Irradiada Simples e a partir de um Ponto de Apoio)");
  console.WriteAt(12, 10, "CRIAR FICHEIRO DE ENTRADA (s/n) ? ");
  const char answer = ReadFirstChar(console);
  return answer == 'S' || answer == 's';
}

// The source, asked again at its place until it is one that the menu offers.
RadiationSource AskSource(Console& console, bool creating) {
  console.WriteAt(12, 12, "1 - FORMATO KORVATO");
  if (creating) {
    console.WriteAt(12, 14, "2 - FORMATO GSI (WILD T1000)");
    console.WriteAt(12, 16, "3 - FORMATO GSI (WILD TC307)");
    console.WriteAt(12, 18, "4 - FORMATO REC500 (ZEISS)");
    console.WriteAt(12, 20, "5 - OUTRO GRAVADOR");
    console.WriteAt(12, 22, "OPÇÃO - "_cp);
    console.WriteAt(kFooterColumn, kFooterRow, kFooter);
    const long choice = AskIntegerAt(console, 20, 22, 1, 5);
    return choice == 5 ? RadiationSource::kOtherRecorder : static_cast<RadiationSource>(choice);
  }
  console.WriteAt(12, 14, "2 - FORMATO SDR (SOKIA SET500)");
  console.WriteAt(12, 16, std::string("3 - CORRIGIR FICHEIRO KORVATO"_cp) + std::string(1, ' '));
  console.WriteAt(12, 18, std::string("OPÇÃO -"_cp) + std::string(23, ' '));
  console.WriteAt(12, 20, std::string(30, ' '));
  console.WriteAt(kFooterColumn, kFooterRow, kFooter);
  switch (AskIntegerAt(console, 20, 18, 1, 3)) {
    case 1: return RadiationSource::kKeyboard;
    case 3: return RadiationSource::kCorrectKeyboard;
    default: return RadiationSource::kSdr;
  }
}

// A NOME.IN typed at the keyboard whose entry stopped, read as far as its last whole line
// goes; nothing for any other file (complete, or not such a data file).
std::optional<RadiationDataSoFar> StoppedDataFile(const std::string& name) {
  return ReadStoppedDataFile(name, [](TextReader& lines) { return std::optional(ReadRadiationDataSoFar(lines)); });
}

// The question where "ESSE FICHEIRO JÁ EXISTE !" would stand, the answer after it.
bool AskToContinue(Console& console) {
  console.WriteAt(40, 21, "INCOMPLETO - CONTINUAR (s/n) ? "_cp);
  const char answer = ReadChoiceAt(console, 71, 21, "sSnN", " ");
  console.WriteAt(40, 21, std::string(kUnusableFileMessageRoom, ' '));
  return answer == 's' || answer == 'S';
}

// NOME of the data file: NOME.IN must exist to be read (it is kept open in file), and must
// not exist to be created, unless it is one typed at the keyboard whose entry stopped and
// the user chooses to continue it (resume).
std::string AskDataFileName(Console& console, bool creating, RadiationSource source, ProbedFile& file,
                            std::optional<RadiationDataSoFar>& resume) {
  for (;;) {
    const std::string nome = AskFileName(console, 10, 20, "Ficheiro de DADOS (nome s/ ext.): ");
    console.WriteAt(40, 21, std::string(kUnusableFileMessageRoom, ' '));
    if (creating && IsBlankName(nome)) continue;  // no name, no file to create
    const FileState state = ProbeFile(nome + ".IN", file);
    // An unreadable one is not replaced either, nor a link that leads nowhere.
    const bool exists = state != FileState::kMissing || NameTaken(nome + ".IN");
    if (!creating && state != FileState::kReadable) {
      ShowFileMessage(console, 40, 21, UnusableFileMessage(state), true);
      console.SetTextColor(kWhite);
    } else if (creating && exists) {
      if (source == RadiationSource::kKeyboard && state == FileState::kReadable) {
        if (std::optional<RadiationDataSoFar> stopped = StoppedDataFile(nome + ".IN");
            stopped && AskToContinue(console)) {
          file = ProbedFile();
          resume = std::move(stopped);
          return nome;
        }
      }
      console.WriteAt(40, 21, kExists);
    } else {
      return nome;
    }
  }
}

// Why the recording of sources 2 to 4 cannot feed the data file (code page 860), or
// nothing: it is read whole as the data file will read it.
// Source 6 is recognised by its content; what it holds is not counted (contents stays as
// it was given). GSI and REC500 count their observations into contents.
std::optional<std::string> RecordingRefusalText(RadiationSource source, const std::string& name,
                                                RecordingContents& contents) {
  if (source == RadiationSource::kOtherRecorder) {
    // Recognised by its content, of a format that holds observations, read whole.
    const TextReader file(name);
    const SurveyRecognition recognition = RecogniseRecording(file);
    if (recognition.problem) return RecordingProblemText(*recognition.problem, name);
    if (const auto* own = std::get_if<OwnRecorderFormat>(&recognition.format)) {
      const char* choice = *own == OwnRecorderFormat::kGsi ? "GSI: escolha o formato 2 ou 3"
                           : *own == OwnRecorderFormat::kRec500 ? "REC500: escolha o formato 4"
                                                                : "SDR: responda n e escolha o formato 2";
      return "Ficheiro " + name + std::string(": é um registo "_cp) + choice + ".";
    }
    const auto problem = SurveyRecordingProblem(file, std::get<SurveyFormat>(recognition.format), true);
    if (!problem) return std::nullopt;
    return RecordingProblemText(*problem, name);
  }
  // A first observation with a distance of 0 leaves no point to take.
  if (source == RadiationSource::kRec500) {
    const std::optional<RecordingProblem> problem = Rec500RecordingProblem(name, &contents);
    if (!problem) return FirstObservationWithoutDistanceText(contents, name);
    return RecordingProblemText(*problem, name);
  }
  const GsiVariant variant = source == RadiationSource::kGsiT1000 ? GsiVariant::kT1000 : GsiVariant::kTC307;
  const std::optional<RecordingProblem> problem = GsiRecordingProblem(name, variant, &contents);
  if (!problem) return FirstObservationWithoutDistanceText(contents, name);
  return RecordingProblemText(*problem, name);
}

// The recording of sources 2 to 4: it must exist and pass its check.
std::string AskRecordingName(Console& console, RadiationSource source, RecordingContents& contents) {
  const bool gsi = source == RadiationSource::kGsiT1000 || source == RadiationSource::kGsiTc307;
  const std::string_view prompt = gsi                                         ? "Ficheiro GSI (nome s/ ext.): "
                                  : source == RadiationSource::kOtherRecorder ? "Ficheiro GRAVADOR (c/ ext.): "
                                                                              : "Ficheiro ZEISS (c/ ext.): ";
  bool refused = false;
  for (;;) {
    const std::string typed = AskFileName(console, 10, 22, prompt);
    if (refused) {
      ClearRefusal(console, 23);
      console.WriteAt(kFooterColumn, kFooterRow, kFooter);
      refused = false;
    }
    const std::string name = gsi ? typed + ".GSI" : typed;
    if (const FileState state = ProbeFile(name); state != FileState::kReadable) {
      ShowFileMessage(console, 40, 23, UnusableFileMessage(state));
      continue;
    }
    const std::optional<std::string> refusal = RecordingRefusalText(source, name, contents);
    if (!refusal) return name;
    ShowRefusal(console, 23, *refusal);
    refused = true;
  }
}

// The refusal of an SDR recording whose observation has a distance of 0 (code page 860).
std::string SdrZeroDistanceText(const ZeroDistanceObservation& zero, const std::string& name) {
  const std::string point(WithoutSpacesAround(zero.pointName));
  return FileLineSentence(name, zero.line,
                          std::string("a observação "_cp) + std::to_string(zero.observation) +
                              (point.empty() ? "" : " (ponto " + point + ")") +
                              std::string(" tem a distância inclinada 0, o que daria o próprio ponto de apoio"_cp));
}

// Source 5: the SDR recording, then the computation straight from it.
void RadiateFromSdr(Console& console) {
  std::string nome;
  std::string sdrName;
  bool refused = false;
  for (;;) {
    nome = AskFileName(console, 10, 19, "Ficheiro SDR (nome s/ ext.): ");
    if (refused) {
      ClearRefusal(console, 22);
      refused = false;
    }
    sdrName = nome + ".SDR";
    if (const FileState state = ProbeFile(sdrName); state != FileState::kReadable) {
      ShowFileMessage(console, 55, 21, UnusableFileMessage(state));
      continue;
    }
    RecordingContents contents;
    const std::optional<RecordingProblem> problem = SdrRecordingProblem(sdrName, SdrUse::kRadiation, &contents);
    if (!problem) {
      // Every observation with its distance is a point: one whose distance is 0 is named
      // now, not once the station and the orientation have been typed (an angle-only one
      // gives no point).
      const auto zero = std::find_if(contents.zeroDistances.begin(), contents.zeroDistances.end(),
                                     [](const ZeroDistanceObservation& z) { return !z.angleOnly; });
      if (zero == contents.zeroDistances.end()) break;
      ShowRefusal(console, 22, SdrZeroDistanceText(*zero, sdrName));
    } else {
      ShowRefusal(console, 22, RecordingProblemText(*problem, sdrName));
    }
    refused = true;
  }
  TextReader sdr(sdrName);
  PointFiles outputs(nome);
  outputs.DrawRadiation();  // NOME.SVG and NOME.HTM beside NOME.DAT and NOME.TXT
  ComputeFromSdr(console, sdr, outputs);
  outputs.Close();
  sdr.Close();
  WaitForEnter(console);
}

void RadiateFromDataFile(Console& console, bool creating, RadiationSource source) {
  ProbedFile existing;
  std::optional<RadiationDataSoFar> resume;
  const std::string nome = AskDataFileName(console, creating, source, existing, resume);
  const std::string dataFile = nome + ".IN";
  if (creating) {
    std::optional<TextReader> recording;
    RecordingContents contents;  // counted for sources 2 to 4
    const bool counted = source == RadiationSource::kGsiT1000 || source == RadiationSource::kGsiTc307 ||
                         source == RadiationSource::kRec500;
    if (source != RadiationSource::kKeyboard) {
      const std::string recordingName = AskRecordingName(console, source, contents);
      console.ClearScreen();
      recording.emplace(recordingName);
    }
    RadiationDataWriter data =
        resume ? RadiationDataWriter(dataFile, resume->linesRead) : RadiationDataWriter(dataFile, recording.has_value());
    CreateRadiationDataFile(console, source, data, recording ? &*recording : nullptr,
                            counted ? &contents : nullptr,
                            resume ? &*resume : nullptr);
    data.Close();
    if (recording) recording->Close();
  }
  // Written again, the file is read anew: the one kept open is the earlier one.
  if (source == RadiationSource::kCorrectKeyboard && CorrectRadiationDataFile(console, dataFile)) existing = ProbedFile();
  TextReader data(dataFile, std::move(existing));
  console.ClearScreen();
  PointFiles outputs(nome);
  outputs.DrawRadiation();  // NOME.SVG and NOME.HTM beside NOME.DAT and NOME.TXT
  ComputeFromDataFile(console, data, outputs);
  data.Close();
  outputs.Close();
  WaitForEnter(console);
}

}  // namespace

void RunRadiationTask(Session& session) try {
  Console& console = session.console;
  const bool creating = AskWhetherToCreate(console);
  const RadiationSource source = AskSource(console, creating);
  if (source == RadiationSource::kSdr)
    RadiateFromSdr(console);
  else
    RadiateFromDataFile(console, creating, source);
} catch (RunError& stop) {
  stop.PlaceIn("RunRadiationTask");
  throw;
}

}  // namespace korvato
