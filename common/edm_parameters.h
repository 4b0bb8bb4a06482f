#pragma once
// The EDM parameter file C:\KORVATO\T1000.DAT (temperature, pressure, prism constant),
// the dialogue that shows and changes it before a T1000 recording is read, and the
// atmospheric correction of the DI1000 distances.
//
// The file is one line: the temperature right-aligned in 4 characters with 1 decimal, the
// pressure in 5, the prism constant in 5, then CR LF ("15.0 1013  -30"). It is read in
// free format (15 and 15.0 both read as 15); whatever follows the third number is skipped.

#include <string>
#include <string_view>

#include "runtime/text_file.h"

namespace korvato {

inline constexpr std::string_view kEdmParameterFile = "C:\\KORVATO\\T1000.DAT";

struct EdmParameters {
  double temperature = 15.0;  // degrees Celsius
  int pressure = 1013;        // millibar (hectopascal), 16-bit
  int prismConstant = 0;      // millimetres, 16-bit
};

// What the GSI reader needs from the dialogue.
struct EdmCorrection {
  double ppm;          // atmospheric correction k, parts per million
  int prismConstant;   // millimetres
};

// k = 281.8 − 0.29065 × pressure / (1 + 0.00366 × temperature), in ppm; temperature in
// degrees Celsius, pressure in millibar. (15 °C, 1013 mbar) → 2.6944 ppm. A temperature
// that makes 1 + 0.00366 × temperature exactly 0 stops with report 200.
double AtmosphericPpm(double temperature, double pressure);

// Which program runs the dialogue: they differ in the title, in how the change question
// is answered and in the blanking of the shown values.
enum class EdmDialogueVariant {
  kTraverse,   // WPERCURS: "PARÂMETROS", one key without echo, new values typed over
  kAuxiliary,  // WAUXCAL: "PARAMETROS", a typed line, each value blanked before it is read
};

// Shows the stored parameters on the current screen from (45, 8) without clearing it,
// asks "MUDAR (s/n) ? ", on S or s reads the three new values at the places of the shown
// ones and rewrites the file; returns k and the prism constant now in force. A missing
// file stops with report 2, a value that is not a number with 106.
EdmCorrection ReviewEdmParameters(EdmDialogueVariant variant);

// The three numbers of an open parameter file. A file that ends before the third number
// stops with report 100; a field that is not a number (a whole number for the pressure
// and the prism constant, within 16 bits) with 106.
EdmParameters ReadEdmParameters(TextReader& file);
// C:\KORVATO\T1000.DAT read; a missing file (C:\KORVATO missing as well) is report 2 with
// a line that names it and says how it is created.
EdmParameters ReadEdmParameterFile();

// The line of the file, without its CR LF: "15.0 1013  -30". A pressure or prism constant
// that fills its 5 characters is written after one blank ("15.0 1013 -1000"), so that the
// line always reads back as the three numbers that were written.
std::string FormatEdmParameters(const EdmParameters& parameters);
// Replaces C:\KORVATO\T1000.DAT atomically: written beside it and renamed over it, so a
// failed rewrite leaves the old file whole (report 101 or the open failure's report).
void WriteEdmParameterFile(const EdmParameters& parameters);

}  // namespace korvato
