// The names of the results and coordinate files formed from the data file name.
#include <gtest/gtest.h>

#include <string>

#include "traverse/output_names.h"

namespace korvato {
namespace {

struct NameCase {
  std::string dataFile;
  std::string results;
  std::string coordinates;
};

TEST(OutputNames, StemEndsAtTheFirstDotOfTheFilesOwnName) {
  const NameCase cases[] = {
      {"POLIG.DAT", "POLIG.RES", "POLIG.COR"},
      {"POLIG", "POLIG.RES", "POLIG.COR"},
      {"A.B.C", "A.RES", "A.COR"},
      {".X", ".RES", ".COR"},
      {"OBRA.V2\\POLIG.DAT", "OBRA.V2\\POLIG.RES", "OBRA.V2\\POLIG.COR"},
      {"OBRA.V2/POLIG", "OBRA.V2/POLIG.RES", "OBRA.V2/POLIG.COR"},
      {"C:\\OBRAS.26\\P1.X.Y", "C:\\OBRAS.26\\P1.RES", "C:\\OBRAS.26\\P1.COR"},
      {"C:POLIG.DAT", "C:POLIG.RES", "C:POLIG.COR"},
      {"..\\POLIG.DAT", "..\\POLIG.RES", "..\\POLIG.COR"},
      {"", ".RES", ".COR"},
  };
  for (const auto& c : cases) {
    const OutputFileNames names = OutputNamesFor(c.dataFile);
    EXPECT_EQ(names.results, c.results) << c.dataFile;
    EXPECT_EQ(names.coordinates, c.coordinates) << c.dataFile;
  }
}

TEST(OutputNames, ADataFileNamedLikeItsOwnOutputIsRecognised) {
  for (const char* clash : {"POLIG.RES", "polig.cor", "Obra.V2\\Polig.Res", "A.COR"})
    EXPECT_TRUE(OutputReplacesDataFile(clash)) << clash;
  for (const char* fine : {"POLIG.DAT", "POLIG", "A.B.RES", "RES", "OBRA.RES\\POLIG.DAT", "POLIG.RE"})
    EXPECT_FALSE(OutputReplacesDataFile(fine)) << fine;
}

}  // namespace
}  // namespace korvato
