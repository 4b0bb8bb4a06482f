#pragma once
// The answers of WAUXCAL beyond the console's own: whole numbers that must lie within a
// range (the menus, the counts) and the wait for Enter.

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "formats/radiation_data_file.h"

namespace korvato {

inline constexpr long kShortMin = -32768;  // the 16-bit integers of the menus and counts
inline constexpr long kShortMax = 32767;

// A whole number typed at (column, row), asked again at the same place (on a blanked field)
// until it is a number within low to high.
long AskIntegerAt(Console& console, int column, int row, long low = kShortMin, long high = kShortMax);
// At the cursor.
long AskInteger(Console& console, long low = kShortMin, long high = kShortMax);

// A number typed at (column, row), asked again at the same place (on a blanked field)
// until it is a number that the radiation data file can hold as that value
// (RadiationValueProblem: no negative distance nor one of 0, no zenith outside 0 to 400 gon, no
// orientation of 400 gon or more, no station at the earth's centre, none wider than its
// field).
double AskRadiationValueAt(Console& console, int column, int row, RadiationValue which);
// At the cursor.
double AskRadiationValue(Console& console, RadiationValue which);

// A field of a form: its question, written where the cursor stands or at a place of its
// own (the answer is read where the question leaves the cursor), and what it makes of an
// answer: refused (asked again at its place on a blanked field), taken, or taken as the
// last of the form (a blank name that ends a list).
enum class FieldVerdict { kRefuse, kTake, kTakeAndEnd };
struct EntryField {
  std::function<void()> ask;
  std::function<FieldVerdict(const std::string&)> judge;
};
// The answers of a form's fields, typed in turn (as many as were taken). In a terminal ↑
// or Shift-Tab goes back to the field before, shown to be edited where it was typed;
// headless the answers are read one after the other, each asked again until it is taken.
// The questions are on one screen that does not scroll while they are asked.
std::vector<std::string> ReadEntryForm(Console& console, const std::vector<EntryField>& fields);

// A number typed (its first word) that the radiation data file can hold as that value.
FieldVerdict JudgeRadiationValue(const std::string& answer, RadiationValue which, double& value);

// Waits for Enter; other keys are passed over.
void WaitForEnter(Console& console);

}  // namespace korvato
