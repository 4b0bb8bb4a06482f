#pragma once
// The closures and their tolerances (3.4 σ), in the results file and on the screen.

#include "console/console.h"
#include "runtime/text_file.h"
#include "traverse/closures.h"

namespace korvato {

// The heading, an empty line, the M and P closures, the planimetric, angular (gon) and
// height closures with their tolerances.
void WriteClosures(TextWriter& results, const Closures& closures);
// The planimetric, angular and height closures with their tolerances, at the cursor.
void ShowClosures(Console& screen, const Closures& closures);

}  // namespace korvato
