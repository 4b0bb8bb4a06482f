#pragma once
// The resection report: the header of the results file, and each round's block in the
// results file and on the screen. Lines are code page 860, without line ends.

#include <string>
#include <vector>

#include "resection/resection_data.h"
#include "resection/round_solution.h"
#include "runtime/system_date.h"

namespace korvato {

// Written once, after the data set was read and before the first round.
std::vector<std::string> ReportHeaderLines(const ResectionData& data, const CalendarDate& date);

// Round k's block in the results file.
std::vector<std::string> RoundBlockLines(long k, const ResectionData& data, const ResectionRound& round,
                                         const RoundSolution& solution);

// Round k's block on the screen: the lines written from the top, then (when there is a
// verdict) a last line without a line end whose verdict is shown blinking.
struct RoundScreenBlock {
  std::vector<std::string> lines;
  bool hasVerdict = false;
  std::string verdictLead;  // before the verdict
  std::string verdict;      // "ACEITAR" or "REJEITAR"
  std::string verdictTail;  // after it
};
RoundScreenBlock RoundScreenLines(long k, const ResectionData& data, const ResectionRound& round,
                                  const RoundSolution& solution);

}  // namespace korvato
