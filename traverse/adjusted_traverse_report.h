#pragma once
// The adjusted azimuths and coordinates in the results file, and the coordinate file
// (".COR"): one line a vertex, name in 12, "  2", M 15:3, P 16:3, C 10:3, with no header.

#include "runtime/text_file.h"
#include "traverse/adjusted_traverse.h"
#include "traverse/traverse.h"

namespace korvato {

// The azimuths of the sides 1 to N − 1 (gon) and the coordinates of the vertices with the
// standard deviations of M and P.
void WriteAdjustedTraverse(TextWriter& results, const Traverse& traverse, const AdjustedTraverse& adjusted);
void WriteCoordinateFile(TextWriter& coordinates, const Traverse& traverse, const AdjustedTraverse& adjusted);

}  // namespace korvato
