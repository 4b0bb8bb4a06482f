#include "resection/wressec.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogues/results_printing.h"
#include "drawing/html_writer.h"
#include "drawing/svg_writer.h"
#include "console/answers.h"
#include "console/console.h"
#include "resection/data_correction.h"
#include "resection/data_entry.h"
#include "resection/computation/data_file.h"
#include "resection/computation/combined_position.h"
#include "resection/computation/report.h"
#include "resection/computation/resection_picture.h"
#include "resection/results_name.h"
#include "resection/computation/round_outcomes.h"
#include "resection/computation/round_solution.h"
#include "runtime/cp860.h"
#include "runtime/dos_path.h"
#include "runtime/file_state.h"
#include "runtime/numbers.h"
#include "runtime/output_names.h"
#include "runtime/results_group.h"
#include "runtime/run_error.h"
#include "runtime/stopped_data_file.h"
#include "runtime/system_date.h"
#include "runtime/text_file.h"

namespace korvato {

using namespace korvato::literals;

namespace {

// What the answer to "PRETENDE CONSTRUIR FICHEIRO" chose: s builds a data file, C corrects
// an existing one in the entry's screens, any other answer takes one as it is.
enum class DataFileUse { kBuild, kUse, kCorrect };

// The title, and the answer to the question whether to build a new data file.
DataFileUse AskToBuildDataFile(Console& screen) try {
  screen.WriteAt(26, 8, "INTERSECÇÃO INVERSA"_cp);
  screen.WriteAt(10, 10, "(Programa de Ajustamento com Obsevações Redundantes)"_cp);
  screen.WriteAt(56, 24, "KORVATO - Topografia"_cp);
  screen.WriteAt(60, 25, "Versão 1.0"_cp);
  screen.WriteAt(14, 14, "PRETENDE CONSTRUIR FICHEIRO (s/n) ? "_cp);
  const char answer = ReadFirstChar(screen);
  if (answer == 'c' || answer == 'C') return DataFileUse::kCorrect;
  return answer == 's' || answer == 'S' ? DataFileUse::kBuild : DataFileUse::kUse;
} catch (RunError& stop) {
  stop.PlaceIn("OpeningDialogue");
  throw;
}

// Shows a refusal of the name on rows 20 and 21 and waits for Enter, said on row 22 (free
// on this screen) until it is pressed.
void RefuseName(Console& screen, std::string_view message) {
  constexpr std::string_view kPressEnter = "ENTER - Para Continuar";
  screen.WriteAt(14, 20, message);
  screen.WriteAt(14, 22, kPressEnter);
  screen.WriteAt(14, 21, std::string(40, ' '));
  screen.ReadLine();
  screen.WriteAt(14, 22, std::string(kPressEnter.size(), ' '));
}

// The data file named: its name, and the file itself kept open when it is there to read.
struct DataFileChoice {
  std::string name;
  ProbedFile file;
  std::optional<ResectionDataSoFar> resume;  // a data file whose entry stopped, continued
};

// A data file whose entry stopped, read as far as its last whole line goes; nothing for
// any other file (complete, or not such a data file).
std::optional<ResectionDataSoFar> StoppedDataFile(const std::string& name) {
  return ReadStoppedDataFile(name, [](TextReader& lines) { return std::optional(ReadResectionDataSoFar(lines)); });
}

// The question on row 20, the answer typed after it.
bool AskToContinue(Console& screen) {
  screen.WriteAt(14, 20, std::string("FICHEIRO INCOMPLETO - CONTINUAR (s/n) ? "_cp));
  screen.WriteAt(14, 21, std::string(40, ' '));
  const char answer = ReadChoiceAt(screen, 54, 20, "sSnN", " ");
  screen.WriteAt(54, 20, " ");
  return answer == 's' || answer == 'S';
}

DataFileChoice AskDataFileName(Console& screen, bool building) try {
  for (;;) {
    screen.WriteAt(14, 18, std::string("Nome do Ficheiro de Dados :"_cp) + std::string(22, ' '));
    screen.WriteAt(14, 20, "Sintaxe: [drive]\\[path]\\[nome].[tipo]"_cp);
    screen.WriteAt(14, 21, "É criado um NOME.[RES] com os resultados"_cp);
    const std::string name = ReadTextAt(screen, 42, 18, 30);
    if (building && name.find_first_not_of(' ') == std::string::npos) continue;  // no name to create
    ProbedFile file;
    const FileState state = ProbeFile(name, file);
    if (building && state == FileState::kReadable && !ResultsReplaceDataFile(name)) {
      // One whose entry stopped may be continued.
      if (std::optional<ResectionDataSoFar> stopped = StoppedDataFile(name); stopped && AskToContinue(screen))
        return {name, ProbedFile(), std::move(stopped)};
      RefuseName(screen, std::string("ESSE FICHEIRO JÁ EXISTE !"_cp) + std::string(15, ' '));
    } else if (building && (state != FileState::kMissing || NameTaken(name))) {
      // A file that is there but cannot be read is there all the same: never written over.
      RefuseName(screen, std::string("ESSE FICHEIRO JÁ EXISTE !"_cp) + std::string(15, ' '));
    } else if (!building && state == FileState::kMissing) {
      RefuseName(screen, std::string("ESSE FICHEIRO NÃO EXISTE !"_cp) + std::string(14, ' '));
    } else if (!building && state == FileState::kUnreadable) {
      RefuseName(screen, std::string(kUnreadableFile) + std::string(40 - kUnreadableFile.size(), ' '));
    } else if (ResultsReplaceDataFile(name)) {
      // The results would replace the data.
      RefuseName(screen, std::string("ESSE NOME É O DOS RESULTADOS (.RES) !"_cp) + std::string(3, ' '));
    } else {
      return {name, std::move(file), std::nullopt};
    }
  }
} catch (RunError& stop) {
  stop.PlaceIn("OpeningDialogue");
  throw;
}

void ShowRound(Console& screen, const RoundBlockText& block) {
  screen.ClearScreen();
  screen.Write(block.lines.Text());
  if (block.hasVerdict) {
    screen.Write(block.verdictLead);
    screen.SetTextColor(kBlinkingWhite);
    screen.Write(block.verdict);
    screen.SetTextColor(kWhite);
    screen.Write(block.verdictTail);
  }
  // What to press: on the last row, or under the block when it reaches that row.
  constexpr std::string_view kContinue = "ENTER - Para Continuar";
  if (const int row = screen.Screen().CursorRow(); row < 25) {
    const int column = screen.Screen().CursorColumn();
    screen.WriteAt(7, 25, kContinue);
    screen.MoveCursor(column, row);  // the cursor stays after the verdict
  } else {
    screen.WriteLine();
    screen.Write(std::string(6, ' ') + std::string(kContinue));
  }
  ReadKeyAmong(screen, {kKeyEnter});
}

// The results a report page copies whole; beyond, it names the file.
constexpr std::size_t kPageResultsLimit = std::size_t{2} << 20;

std::string Words(std::string_view cp860) { return std::string(cp860); }

// "2026/03/07", the date of the drawing's title block.
std::string DrawingDate(const CalendarDate& date) {
  return FormatInteger(date.year, 4) + "/" + (date.month < 10 ? "0" : "") + FormatInteger(date.month) + "/" +
         (date.day < 10 ? "0" : "") + FormatInteger(date.day);
}

std::vector<RoundPosition> PositionsOf(const std::vector<RoundPicture>& pictures) {
  std::vector<RoundPosition> positions;
  for (const RoundPicture& p : pictures) positions.push_back(p.position);
  return positions;
}

// Reads the data file, writes the results file and shows each round; returns n. Each
// part names its step, so that a stop says which one failed.
int AdjustAndReport(Console& screen, DataFileChoice dataFile, const std::string& resultsFile) {
  screen.ClearScreen();
  TextReader data;
  ResectionData set;
  RunStep("ReadResectionData", [&] {
    data = TextReader(dataFile.name, std::move(dataFile.file));
    set = ReadResectionData(data);
  });
  // Created once the data set has been read: a data file that fails on its first lines
  // leaves the results of an earlier run in place.
  // NOME.RES, NOME.SVG and NOME.HTM, put in place together.
  ResultsGroup run;
  TextWriter* resultsWriter = nullptr;
  // The report page shows the results file as it was written.
  std::string resultsText;
  bool resultsCopied = true;
  const CalendarDate today = SystemDate();
  RunStep("WriteResults", [&] {
    resultsWriter = &run.Add(resultsFile);
    resultsWriter->KeepCopyIn(&resultsText);
    resultsWriter->Write(ReportHeader(set, today).Text());
  });
  TextWriter& results = *resultsWriter;
  std::vector<RoundPicture> pictures;
  for (long k = 1; k <= set.rounds; ++k) {
    ResectionRound round;
    RoundSolution solution;
    RunStep("ReadResectionRound", [&] {
      round = ReadResectionRound(data, set, k);
    });
    RunStep("AdjustRound", [&] {
      solution = SolveRound(set, round);
      EndRunIfRoundCannotGoOn(set, round, solution, k);
    });
    pictures.push_back(PictureOfRound(k, round, solution));
    const RoundBlockText fileBlock = RoundBlock(RoundBlockLayout::kResultsFile, k, set, round, solution);
    const RoundBlockText screenBlock = RoundBlock(RoundBlockLayout::kScreen, k, set, round, solution);
    RunStep("WriteResults", [&] {
      results.Write(fileBlock.lines.Text());
      // A run of thousands of rounds: the page no longer copies the results file.
      if (resultsText.size() > kPageResultsLimit) {
        results.KeepCopyIn(nullptr);
        std::string().swap(resultsText);
        resultsCopied = false;
      }
    });
    RunStep("ShowRoundResults", [&] {
      ShowRound(screen, screenBlock);
    });
  }
  RunStep("WriteResults", [&] {
    results.KeepCopyIn(nullptr);
    // The drawing and the report page, put in place together with the results file (and
    // never written over the data file).
    const std::string drawingFile = OutputFileName(dataFile.name, ".SVG");
    const std::string pageFile = OutputFileName(dataFile.name, ".HTM");
    if (!OutputOverwritesDataFile(dataFile.name, {drawingFile, pageFile})) {
      const CombinedPosition combined = CombineRounds(PositionsOf(pictures));
      ReportPage page;
      page.drawing = ResectionDrawing(set, pictures, combined, DrawingDate(today));
      page.results = resultsCopied ? std::move(resultsText)
                                   : "(" + Words("MAIS DE 2 MB: VER O FICHEIRO DE RESULTADOS "_cp) + resultsFile + ")\r\n";
      page.diagnosis = ResectionDiagnosisBlocks(pictures, combined);
      run.Add(drawingFile).Write(SvgDocument(page.drawing));
      run.Add(pageFile).Write(HtmlDocument(page));
    }
    run.Commit();
    data.Close();
  });
  return set.n;
}

// The lines of the results file printed on one sheet for a data set of n sighted points,
// as WRESSEC has always paged them: two a point and 47 more (53 lines for three points,
// 59 for six).
constexpr int kFixedLinesPerSheet = 47;
constexpr int kLinesPerSightedPoint = 2;
int PrintedPageLength(int n) { return kLinesPerSightedPoint * n + kFixedLinesPerSheet; }

void ClosingScreen(Console& screen, Printer& printer, const std::string& resultsFile, int n) try {
  screen.ClearScreen();
  screen.WriteAt(10, 10, "NOTA: OS RESULTADOS ESTÃO NO FICHEIRO DE EXTENÇÃO [.RES]"_cp);
  screen.WriteAt(12, 18, "I - Para Imprimir Resultados       ENTER - Para Sair"_cp);
  const int key = screen.ReadKey();
  if (key == 'I' || key == 'i') PrintResultsPaged(screen, printer, resultsFile, PrintedPageLength(n));
} catch (RunError& stop) {
  stop.PlaceIn("ClosingDialogue");
  throw;
}

}  // namespace

void RunWressec(Session& session) try {
  Console& screen = session.console;
  StartWhiteOnBlueScreen(screen);
  const DataFileUse use = AskToBuildDataFile(screen);
  const bool building = use == DataFileUse::kBuild;
  DataFileChoice dataFile = AskDataFileName(screen, building);
  const std::string resultsFile = ResultsFileName(dataFile.name);
  if (building) EnterResectionData(screen, dataFile.name, dataFile.resume ? &*dataFile.resume : nullptr);
  // Written again, the file is read anew: the one kept open is the earlier one.
  if (use == DataFileUse::kCorrect && CorrectResectionDataFile(screen, dataFile.name)) dataFile.file = ProbedFile();
  const int n = AdjustAndReport(screen, std::move(dataFile), resultsFile);
  ClosingScreen(screen, session.printer, resultsFile, n);
  LeaveToBlackScreen(screen);
} catch (RunError& stop) {
  stop.PlaceIn("RunWressec");
  throw;
}

}  // namespace korvato
