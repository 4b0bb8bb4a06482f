#include "common/edm_parameters.h"

#include "console/answers.h"
#include "console/console.h"
#include "runtime/cp860.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"

namespace korvato {

using namespace korvato::literals;

namespace {

// Where the dialogue shows each value and reads its replacement.
constexpr int kTemperatureColumn = 62, kTemperatureRow = 9;
constexpr int kPressureColumn = 61, kPressureRow = 10;
constexpr int kPrismColumn = 73, kPrismRow = 11;

int SixteenBit(TextReader& file, std::string_view what) {
  const long value = file.ReadRequiredInteger(what);
  if (value < -32768 || value > 32767) file.Fail(kInvalidNumber, std::string(what) + " fora do intervalo de -32768 a 32767");
  return static_cast<int>(value);
}

int SixteenBitAnswer(int column, int row, std::string_view what) {
  const long value = ReadIntegerAt(column, row, what);
  if (value < -32768 || value > 32767)
    RaiseRunError(kInvalidNumber, "Resposta inválida para " + std::string(what) + ": " + std::to_string(value) +
                                      " está fora do intervalo de -32768 a 32767.");
  return static_cast<int>(value);
}

EdmParameters AskNewParameters(EdmDialogueVariant variant) {
  const bool blankFirst = variant == EdmDialogueVariant::kAuxiliary;
  constexpr std::string_view kBlank = "     ";
  EdmParameters parameters;
  if (blankFirst) Screen().WriteAt(kTemperatureColumn, kTemperatureRow, kBlank);
  parameters.temperature = ReadRealAt(kTemperatureColumn, kTemperatureRow, "a temperatura");
  if (blankFirst) Screen().WriteAt(kPressureColumn, kPressureRow, kBlank);
  parameters.pressure = SixteenBitAnswer(kPressureColumn, kPressureRow, "a pressão");
  if (blankFirst) Screen().WriteAt(kPrismColumn, kPrismRow, kBlank);
  parameters.prismConstant = SixteenBitAnswer(kPrismColumn, kPrismRow, "a constante do prisma");
  return parameters;
}

// A whole number right-aligned in its field of 5; one that fills the field is written
// after a blank, so that it never runs into the number before it.
std::string SeparatedField(long value) {
  std::string text = FormatInteger(value, 5);
  if (text.front() != ' ') text.insert(0, 1, ' ');
  return text;
}

}  // namespace

double AtmosphericPpm(double temperature, double pressure) {
  const double denominator = 1 + 0.00366 * temperature;
  return 281.8 - CheckedDivide(0.29065 * pressure, denominator,
                               "a correcção atmosférica com a temperatura de " + FormatFixed(temperature, 0, 1) +
                                   " °C (1 + 0.00366 × temperatura é 0)");
}

EdmParameters ReadEdmParameters(TextReader& file) {
  EdmParameters parameters;
  parameters.temperature = file.ReadRequiredReal("a temperatura");
  parameters.pressure = SixteenBit(file, "a pressão");
  parameters.prismConstant = SixteenBit(file, "a constante do prisma");
  return parameters;
}

EdmParameters ReadEdmParameterFile() {
  TextReader file;
  try {
    file = TextReader(kEdmParameterFile);
  } catch (const RunError& error) {
    if (error.code() != kFileNotFound && error.code() != kPathNotFound) throw;
    RaiseRunError(kFileNotFound, "Falta o ficheiro de parâmetros EDM " + Cp860ToUtf8(kEdmParameterFile) +
                                    ". O \"make run\" (mais tarde, o instalador) cria-o com os valores padrão "
                                    "(15.0 1013    0).");
  }
  return ReadEdmParameters(file);
}

std::string FormatEdmParameters(const EdmParameters& parameters) {
  return FormatFixed(parameters.temperature, 4, 1) + SeparatedField(parameters.pressure) +
         SeparatedField(parameters.prismConstant);
}

void WriteEdmParameterFile(const EdmParameters& parameters) {
  TextWriter file(kEdmParameterFile, TextWriter::Mode::kReplaceAtomically);
  file.WriteLine(FormatEdmParameters(parameters));
  file.Close();
}

EdmCorrection ReviewEdmParameters(EdmDialogueVariant variant) {
  StepScope step("ReviewEdmParameters");
  EdmParameters parameters = ReadEdmParameterFile();

  Console& screen = Screen();
  screen.WriteAt(45, 8, variant == EdmDialogueVariant::kTraverse ? "PARÂMETROS EDM DO DI1000"_cp
                                                                 : "PARAMETROS EDM DO DI1000"_cp);
  screen.WriteAt(53, 9, "Temp.:   " + FormatFixed(parameters.temperature, 4, 1));
  screen.WriteAt(53, 10, "Press.: " + FormatInteger(parameters.pressure, 4));
  screen.WriteAt(53, 11, "Const. Prisma (mm): " + FormatInteger(parameters.prismConstant, 3));
  screen.WriteAt(53, 12, "MUDAR (s/n) ? ");

  const int answer = variant == EdmDialogueVariant::kTraverse ? screen.ReadKey() : ReadFirstChar();
  if (answer == 'S' || answer == 's') {
    parameters = AskNewParameters(variant);
    WriteEdmParameterFile(parameters);
  }
  return {AtmosphericPpm(parameters.temperature, parameters.pressure), parameters.prismConstant};
}

}  // namespace korvato
