#pragma once
// The names of the results file and the coordinate file of a run, formed from the name of
// the traverse data file.

#include <string>
#include <string_view>

namespace korvato {

// The data file name up to the first "." of the file's own name (the part after the last
// "\", "/" or drive colon); a "." in a folder in front of it does not count. The whole name
// when its own name has no ".". "POLIG.DAT" → "POLIG", "A.B.C" → "A", ".X" → "",
// "OBRA.V2\POLIG.DAT" → "OBRA.V2\POLIG".
std::string_view DataFileStem(std::string_view dataFile);

struct OutputFileNames {
  std::string results;      // stem + ".RES"
  std::string coordinates;  // stem + ".COR"
};
OutputFileNames OutputNamesFor(std::string_view dataFile);

// True when the results or the coordinate file would be the data file itself (a data
// file named POLIG.RES or polig.cor), which the run would overwrite.
bool OutputReplacesDataFile(std::string_view dataFile);

}  // namespace korvato
