#include "intersection/wadiant.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "console/answers.h"
#include "console/console.h"
#include "dialogues/results_printing.h"
#include "drawing/html_writer.h"
#include "drawing/svg_writer.h"
#include "formats/coordinate_file.h"
#include "intersection/computation/adjustment.h"
#include "intersection/computation/data_file.h"
#include "intersection/computation/intersection_picture.h"
#include "intersection/data_entry.h"
#include "intersection/outcome_words.h"
#include "intersection/report.h"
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

enum class FileMode { kCreate, kExisting, kCorrect };

FileMode AskFileMode(Console& screen) try {
  screen.WriteAt(26, 8, "INTERSECÇÃO DIRECTA"_cp);
  screen.WriteAt(10, 10, "(Programa de Ajustamento com Observações Redundantes)"_cp);
  screen.WriteAt(56, 24, "KORVATO - Topografia"_cp);
  screen.WriteAt(60, 25, "Versão 1.0"_cp);
  screen.WriteAt(14, 14, "PRETENDE CONSTRUIR FICHEIRO (s/n) OU CORRIGI-LO (c) ? "_cp);
  const char answer = ReadFirstChar(screen);
  if (answer == 's' || answer == 'S') return FileMode::kCreate;
  if (answer == 'c' || answer == 'C') return FileMode::kCorrect;
  return FileMode::kExisting;
} catch (RunError& stop) {
  stop.PlaceIn("OpeningDialogue");
  throw;
}

constexpr int kHintWidth = 52;

void RefuseName(Console& screen, std::string_view message) {
  screen.WriteAt(14, 20, std::string(message) + std::string(static_cast<std::size_t>(kHintWidth - static_cast<int>(message.size()) > 0 ? kHintWidth - static_cast<int>(message.size()) : 0), ' '));
  // The wait for Enter is said on row 22, free on this screen, until it is pressed.
  constexpr std::string_view kPressEnter = "ENTER - Para Continuar";
  screen.WriteAt(14, 22, kPressEnter);
  screen.WriteAt(14, 21, std::string(kHintWidth, ' '));
  screen.ReadLine();
  screen.WriteAt(14, 22, std::string(kPressEnter.size(), ' '));
}

std::string ResultsName(std::string_view dataFile) { return OutputFileName(dataFile, ".RES"); }
std::string CoordinatesName(std::string_view dataFile) { return OutputFileName(dataFile, ".COR"); }

struct DataFileChoice {
  std::string name;
  ProbedFile file;
  std::optional<IntersectionDataSoFar> resume;  // a data file whose entry stopped, continued
};

// A data file whose entry stopped, read as far as its last whole line goes; nothing for
// any other file (complete, or not such a data file).
std::optional<IntersectionDataSoFar> StoppedDataFile(const std::string& name) {
  return ReadStoppedDataFile(name, [](TextReader& lines) { return std::optional(ReadIntersectionDataSoFar(lines)); });
}

// The question on row 20, the answer typed after it.
bool AskToContinue(Console& screen) {
  // Blanks to the hint's width over a longer message.
  screen.WriteAt(14, 20, std::string("FICHEIRO INCOMPLETO - CONTINUAR (s/n) ? ") + std::string(12, ' '));
  screen.WriteAt(14, 21, std::string(kHintWidth, ' '));
  const char answer = ReadChoiceAt(screen, 54, 20, "sSnN", " ");
  screen.WriteAt(54, 20, " ");
  return answer == 's' || answer == 'S';
}

DataFileChoice AskDataFileName(Console& screen, FileMode mode) try {
  const bool building = mode == FileMode::kCreate;
  for (;;) {
    screen.WriteAt(14, 18, std::string("Nome do Ficheiro de Dados :"_cp) + std::string(22, ' '));
    screen.WriteAt(14, 20, std::string("Sintaxe: [drive]\\[path]\\[nome].[tipo]"_cp) + std::string(14, ' '));
    screen.WriteAt(14, 21, "São criados NOME.[RES] (resultados) e NOME.[COR]"_cp);
    const std::string name = ReadTextAt(screen, 42, 18, 30);
    if (building && name.find_first_not_of(' ') == std::string::npos) continue;
    ProbedFile file;
    const FileState state = ProbeFile(name, file);
    if (building && state == FileState::kReadable &&
        !OutputOverwritesDataFile(name, {ResultsName(name), CoordinatesName(name)})) {
      // One whose entry stopped may be continued.
      if (std::optional<IntersectionDataSoFar> stopped = StoppedDataFile(name); stopped && AskToContinue(screen))
        return {name, ProbedFile(), std::move(stopped)};
      RefuseName(screen, "ESSE FICHEIRO JÁ EXISTE !"_cp);
    } else if (building && (state != FileState::kMissing || NameTaken(name))) {
      // A file that is there but cannot be read is there all the same: never written over.
      RefuseName(screen, "ESSE FICHEIRO JÁ EXISTE !"_cp);
    } else if (!building && state == FileState::kMissing) {
      RefuseName(screen, "ESSE FICHEIRO NÃO EXISTE !"_cp);
    } else if (!building && state == FileState::kUnreadable) {
      RefuseName(screen, kUnreadableFile);
    } else if (OutputOverwritesDataFile(name, {ResultsName(name), CoordinatesName(name)})) {
      RefuseName(screen, "ESSE NOME É O DOS RESULTADOS (.RES OU .COR) !"_cp);
    } else {
      return {name, std::move(file), std::nullopt};
    }
  }
} catch (RunError& stop) {
  stop.PlaceIn("OpeningDialogue");
  throw;
}

IntersectionData ReadData(const std::string& name, ProbedFile file) try {
  TextReader reader = file.IsOpen() ? TextReader(name, std::move(file)) : TextReader(name);
  IntersectionData data = ReadIntersectionData(reader);
  reader.Close();
  return data;
} catch (RunError& stop) {
  stop.PlaceIn("ReadIntersectionData");
  throw;
}

void ShowSummary(Console& screen, const ScreenSummary& summary) try {
  screen.ClearScreen();
  constexpr int kLastRow = 23;
  int row = 1;
  for (const std::string& line : summary.lines) {
    if (row > kLastRow) break;
    screen.WriteAt(1, row++, line);
  }
  if (!summary.verdict.empty() && row <= kLastRow) {
    screen.WriteAt(1, row, summary.verdictLead);
    screen.SetTextColor(kBlinkingWhite);
    screen.Write(summary.verdict);
    screen.SetTextColor(kWhite);
    screen.Write(summary.verdictTail);
  }
  screen.WriteAt(30, 25, "ENTER - Para continuar"_cp);
  ReadKeyAmong(screen, {kKeyEnter});
} catch (RunError& stop) {
  stop.PlaceIn("ShowResults");
  throw;
}

// "2026/03/07", the date of the drawing's title block.
std::string DrawingDate(const CalendarDate& date) {
  return FormatInteger(date.year, 4) + "/" + (date.month < 10 ? "0" : "") + FormatInteger(date.month) + "/" +
         (date.day < 10 ? "0" : "") + FormatInteger(date.day);
}

// Reads the data file, computes, writes NOME.RES (and NOME.COR with the point) and shows
// the summary.
void AdjustAndReport(Console& screen, const std::string& dataName, ProbedFile file) {
  screen.ClearScreen();
  const IntersectionData data = ReadData(dataName, std::move(file));
  const IntersectionSolution solution = RunStep("SolveIntersection", [&] {
    IntersectionSolution solved = SolveIntersection(data);
    EndRunIfNotFinite(solved);
    return solved;
  });
  RunStep("WriteResults", [&] {
    // NOME.RES (NOME.COR with the point), NOME.SVG and NOME.HTM put in place together.
    ResultsGroup run;
    TextWriter& results = run.Add(ResultsName(dataName));
    const CalendarDate today = SystemDate();
    std::string resultsText;
    for (const std::string& line : ReportLines(data, solution, today)) {
      results.WriteLine(line);
      resultsText += line + "\r\n";
    }
    if (solution.problem == IntersectionProblem::kNone) {
      TextWriter& coordinates = run.Add(CoordinatesName(dataName));
      WriteCoordinateFileLine(coordinates, {BareName(data.newPoint), solution.M, solution.P, solution.hasHeight ? solution.H : 0.0});
    }
    const std::string drawingFile = OutputFileName(dataName, ".SVG");
    const std::string pageFile = OutputFileName(dataName, ".HTM");
    if (!OutputOverwritesDataFile(dataName, {drawingFile, pageFile})) {  // never over the data
      ReportPage page;
      page.drawing = IntersectionDrawing(data, solution, DrawingDate(today));
      page.results = std::move(resultsText);
      page.diagnosis = IntersectionDiagnosisBlocks(solution);
      run.Add(drawingFile).Write(SvgDocument(page.drawing));
      run.Add(pageFile).Write(HtmlDocument(page));
    }
    run.Commit();
  });
  ShowSummary(screen, ScreenSummaryOf(data, solution));
}

// The lines of the results file that one printed sheet holds.
constexpr int kLinesPerSheet = 60;

void ClosingScreen(Console& screen, Printer& printer, const std::string& resultsFile) try {
  screen.ClearScreen();
  screen.WriteAt(10, 10, "NOTA: OS RESULTADOS ESTÃO NO FICHEIRO DE EXTENSÃO [.RES]"_cp);
  screen.WriteAt(10, 12, "      O PONTO CALCULADO ESTÁ NO FICHEIRO [.COR]"_cp);
  screen.WriteAt(12, 18, "I - Para Imprimir Resultados       ENTER - Para Sair"_cp);
  const int key = screen.ReadKey();
  if (key == 'I' || key == 'i') PrintResultsPaged(screen, printer, resultsFile, kLinesPerSheet);
} catch (RunError& stop) {
  stop.PlaceIn("ClosingDialogue");
  throw;
}

}  // namespace

void RunWadiant(Session& session) try {
  Console& screen = session.console;
  StartWhiteOnBlueScreen(screen);
  const FileMode mode = AskFileMode(screen);
  DataFileChoice dataFile = AskDataFileName(screen, mode);
  if (mode == FileMode::kCreate) {
    EnterIntersectionData(screen, dataFile.name, dataFile.resume ? &*dataFile.resume : nullptr);
    dataFile.file = ProbedFile();
  } else if (mode == FileMode::kCorrect) {
    // Answered n, the file is used as it is.
    const std::optional<IntersectionData> corrected =
        CorrectIntersectionData(screen, ReadData(dataFile.name, std::move(dataFile.file)));
    if (corrected)
      RunStep("WriteIntersectionData", [&] {
        TextWriter file(dataFile.name, TextWriter::Mode::kReplaceAtomically);
        file.Write(DataFileText(*corrected));
        file.Close();
      });
    dataFile.file = ProbedFile();
  }
  AdjustAndReport(screen, dataFile.name, std::move(dataFile.file));
  ClosingScreen(screen, session.printer, ResultsName(dataFile.name));
  LeaveToBlackScreen(screen);
} catch (RunError& stop) {
  stop.PlaceIn("RunWadiant");
  throw;
}

}  // namespace korvato
