#pragma once
// Traverses typed at the keyboard: the answers from the first menu to the last station, and
// the data file that they must give, written out by hand from the layout of the file.

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace korvato::testing {

// The first lines of a DOS text (each line with its CR LF).
inline std::string FirstLines(const std::string& dosText, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) end = dosText.find("\r\n", end) + 2;
  return dosText.substr(0, end);
}

// An open traverse (type 1) of five stations near the origin, at heights below 1 m, free
// of observation errors: A (M 100, P 200, C 0) → B (140, 200, 0.4) → C (140, 230, 0.1) →
// D (190, 230, 0.7) → E (190, 210, 0.5). R0 = 50 gon into A, Rn = 350 gon out of E.
// Every sight is horizontal (zenith 100 gon); the azimuths of the sides are 100, 400, 100
// and 200 gon, so the readings and distances are exact at the stored decimals.
// Instrument heights 1.5 m; the target heights make each height difference the known one,
// with the curvature term D²·6.748e-8 of the sightings from station 2 on (0.11, 0.06,
// 0.17 and 0.03 mm on the sides of 40, 30, 50 and 20 m, below the stored millimetre).
// The readings follow from an orientation (the azimuth of reading 0) at each station:
// 250, 123.4567, 10.0001, 0 and 333.3333 gon.
inline std::vector<std::string> OpenTraverseAnswers() {
  return {
      "1", "1", "POLIG.DAT",
      "OBRA DA RIBEIRA DE SÃO JOÃO", "7", "T2", "12/03/2026", "1",
      "5",
      "A", "100", "200", "0", "50",
      "E", "190", "210", "0.5", "350",
      "EST1", "1.5", "RA", "0", "100", "100", "1.5", "B", "250", "100", "40", "1.1",
      "B", "1.5", "A", "176.5433", "100", "40", "1.9", "C", "276.5433", "100", "30", "1.8",
      "C", "1.5", "B", "189.9999", "100", "30", "1.2", "D", "89.9999", "100", "50", "0.9",
      "D", "1.5", "C", "300", "100", "50", "2.1", "E", "200", "100", "20", "1.7",
      "EST5", "1.5", "D", "66.6667", "100", "20", "1.3", "RE", "16.6667", "100", "100", "1.5",
  };
}

inline std::string OpenTraverseDataFile() {
  return DosText(
      "OBRA DA RIBEIRA DE SÃO JOÃO\n"
      "7\n"
      "T2\n"
      "12/03/2026\n"
      "1\n"
      "5\n"
      "A\n"
      "E\n"
      "  200.0000    210.0000\n"
      "  100.0000    190.0000\n"
      "    0.0000      0.5000\n"
      "   50.0000    350.0000\n"
      "\n"
      "EST1\n"
      "1.500\n"
      "      RA    0.0000  100.0000   100.000     1.500\n"
      "       B  250.0000  100.0000    40.000     1.100\n"
      "\n"
      "B\n"
      "1.500\n"
      "       A  176.5433  100.0000    40.000     1.900\n"
      "       C  276.5433  100.0000    30.000     1.800\n"
      "\n"
      "C\n"
      "1.500\n"
      "       B  189.9999  100.0000    30.000     1.200\n"
      "       D   89.9999  100.0000    50.000     0.900\n"
      "\n"
      "D\n"
      "1.500\n"
      "       C  300.0000  100.0000    50.000     2.100\n"
      "       E  200.0000  100.0000    20.000     1.700\n"
      "\n"
      "EST5\n"
      "1.500\n"
      "       D   66.6667  100.0000    20.000     1.300\n"
      "      RE   16.6667  100.0000   100.000     1.500\n");
}

}  // namespace korvato::testing
