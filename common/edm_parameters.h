#pragma once
// The EDM parameter file C:\KORVATO\T1000.DAT (temperature, pressure, prism constant) and
// the atmospheric correction of the DI1000 distances.

#include <string_view>

namespace korvato {

inline constexpr std::string_view kEdmParameterFile = "C:\\KORVATO\\T1000.DAT";

struct EdmParameters {
  double temperature = 15.0;  // degrees Celsius
  int pressure = 1013;        // millibar
  int prismConstant = 0;      // millimetres
};

// What the GSI reader needs from the dialogue.
struct EdmCorrection {
  double ppm;          // atmospheric correction k, parts per million
  int prismConstant;   // millimetres
};

// k = 281.8 − 0.29065 × pressure / (1 + 0.00366 × temperature), ppm.
double AtmosphericPpm(double temperature, double pressure);

// Which program runs the dialogue: they differ in the title, in how the change question
// is answered and in the blanking of the shown values.
enum class EdmDialogueVariant { kTraverse, kAuxiliary };

// Shows the stored parameters on the current screen, lets the user change them (S/s),
// rewrites the file when changed, and returns k and the prism constant.
EdmCorrection ReviewEdmParameters(EdmDialogueVariant variant);

EdmParameters ReadEdmParameterFile();
void WriteEdmParameterFile(const EdmParameters& parameters);

}  // namespace korvato
