#pragma once
// The correction of an existing radiation data file NOME.IN ("3 - CORRIGIR FICHEIRO
// KORVATO" of the menu for an existing file): the station's questions on one screen, then
// one screen an observation, each value shown where the entry asks it and changed in
// place (CorrectInForms: Enter keeps a value, PgDn/PgUp or headless ">>"/"<<" change
// screen). The number of points is shown and not changed here. An observation's screen
// also holds its target height when the file has heights. Confirmed, the file is written
// whole through a replacement that keeps the earlier file until the new one is complete.

#include <string>

#include "console/console.h"

namespace korvato {

// Reads the whole file (one that cannot be read raises its report, as the computation's
// reading does, but a value that cannot be and that its field holds, a distance of 0 or a
// negative one say, is read and shown to be typed right: ImpossibleValues::kToCorrect),
// runs the correction and returns whether the file was written again. A typed value is
// taken as the entry takes it (RadiationValueProblem), else asked again at its place.
bool CorrectRadiationDataFile(Console& console, const std::string& dataFile);

}  // namespace korvato
