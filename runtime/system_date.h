#pragma once
// The date that the reports print: the system date, or KORVATO_DATE=YYYY-MM-DD.

namespace korvato {

struct CalendarDate {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

// The date in force. A KORVATO_DATE that is not a valid date raises the run-time error
// report (106) with a message that names the variable; the programs ask at their start.
CalendarDate SystemDate();

}  // namespace korvato
