#pragma once
// The drive of a WAUXCAL run: C:\KORVATO with its T1000.DAT (the standard parameters) and
// the data directory the program starts in, where the files of a test are put and read.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace korvato::testing {

class WauxcalRoot : public ::testing::Test {
 protected:
  WauxcalRoot() : root_("KORVATO/DATA") { root_.Write(root_.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n"); }

  std::string Data(const std::string& name) const { return root_.C("KORVATO/DATA/" + name); }
  void Put(const std::string& name, const std::string& bytes) const { root_.Write(Data(name), bytes); }
  std::string Get(const std::string& name) const { return ReadBytes(Data(name)); }
  bool Has(const std::string& name) const { return HostFileExists(Data(name)); }
  ProgramRun Run(const std::string& keys) const {
    return RunHeadless(ProgramPath("WAUXCAL"), keys, root_.C("KORVATO/DATA"));
  }

  TempRoot root_;
};

}  // namespace korvato::testing
