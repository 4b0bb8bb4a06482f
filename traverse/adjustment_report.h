#pragma once
// The reports of the adjustment: the adjusted distances, angles and height differences with
// their residuals and precisions, the length of the traverse, and the variance-ratio test.

#include "console/console.h"
#include "runtime/text_file.h"
#include "traverse/adjustment.h"
#include "traverse/traverse.h"

namespace korvato {

// traverse: the adjusted observations and variances. Three empty lines, the title, and the
// tables of distances, angles (gon) and height differences.
void WriteAdjustedObservations(TextWriter& results, const Traverse& traverse, const Adjustment& adjustment);
// Two empty lines and the length of the traverse (m).
void WriteTraverseLength(TextWriter& results, double length);
// An empty line, the length of the traverse, an empty line.
void ShowTraverseLength(Console& screen, double length);
// Three empty lines, the heading, the ratio against F(0.0001,4,inf) and the verdict.
void WriteVarianceRatioTest(TextWriter& results, const VarianceRatioTest& test);
// The same on the screen; the verdict blinks and the cursor stays on its line.
void ShowVarianceRatioTest(Console& screen, const VarianceRatioTest& test);

}  // namespace korvato
