#include "resection/report.h"

#include <cmath>
#include <string>

#include "geodesy/sexagesimal.h"
#include "resection/round_outcomes.h"
#include "runtime/cp860.h"
#include "runtime/numbers.h"

namespace korvato {

using namespace korvato::literals;

namespace {

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
std::string Text(std::string_view cp860) { return std::string(cp860); }

// One line of a block, built in one string: blanks, words and the fields of the layout
// appended in turn (a round's block has some forty lines, written twice).
class Line {
 public:
  Line() { text_.reserve(kReserved); }
  Line& Blanks(int count) {
    text_.append(static_cast<std::size_t>(count), ' ');
    return *this;
  }
  Line& Words(std::string_view cp860) {
    text_ += cp860;
    return *this;
  }
  // Text right-aligned in width characters.
  Line& Right(std::string_view cp860, int width) {
    AppendAligned(text_, cp860, width);
    return *this;
  }
  Line& Fixed(double value, int width, int decimals) {
    AppendFixed(text_, value, width, decimals);
    return *this;
  }
  Line& Integer(long value, int width = 0) {
    AppendInteger(text_, value, width);
    return *this;
  }
  // The finished line, handed over (a line is built for one use).
  operator std::string() { return std::move(text_); }  // NOLINT

 private:
  static constexpr std::size_t kReserved = 96;  // the widest line of the report and then some
  std::string text_;
};

// Smp, the covariance of M and P, in square metres: to the millimetre squared in the file,
// five decimals on the screen.
constexpr int kFileSmpDecimals = 3;
constexpr int kScreenSmpDecimals = 5;

const std::string& NameOfDirection(const ResectionData& data, const ResectionRound& round, int j) {
  return SightedPointOf(data, round, j).name;
}

std::string TitleLine(long k) {
  return Line().Blanks(16).Words("------------ GIRO Nº "_cp).Integer(k).Words(" ------------ ");
}

std::string DirectionsHeading() { return Line().Blanks(10).Words("DIRECÇÕES VISADAS            RESIDUOS (seg)"_cp); }

std::string ResidualLine(const ResectionData& data, const ResectionRound& round, const RoundSolution& solution,
                         int j) {
  return Line()
      .Blanks(10)
      .Words(NameOfDirection(data, round, j))
      .Fixed(RadiansToArcSeconds(solution.adjustment.v[j]), 22, 2);
}

Line SoLine(const RoundSolution& solution) {
  Line line;
  line.Right("E.M.Q. DE UMA DIRECÇÃO So = "_cp, 38)
      .Fixed(RadiansToArcSeconds(solution.adjustment.sigma0), 5, 1)
      .Words(" seg");
  return line;
}

// Ro as the report prints it: seconds that round to 60.00 at two decimals are carried
// into the minutes (and 60 minutes into the degrees), so that 36° 59′ 59.996″ prints as
// 37 0 0.00, never 36 59 60.00; for an angle below zero the same with the signs turned.
Dms PrintedOrientation(double Ro) {
  Dms parts = RadiansToDms(Ro);
  constexpr double kSecondsInMinute = 60.0;
  constexpr long kMinutesInDegree = 60;
  if (std::fabs(ParseReal(FormatFixed(parts.seconds, 0, 2)).value_or(0.0)) >= kSecondsInMinute) {
    const long sign = parts.seconds < 0 ? -1 : 1;
    parts.seconds = 0.0;
    parts.minutes += sign;
    if (parts.minutes * sign >= kMinutesInDegree) {
      parts.minutes = 0;
      parts.degrees += sign;
    }
  }
  return parts;
}

void AppendCoordinateLines(std::vector<std::string>& lines, const RoundSolution& solution) {
  const RoundAdjustment& a = solution.adjustment;
  const Dms Ro = PrintedOrientation(a.Ro);
  lines.push_back(Line().Right("COORDENADAS DO PONTO         RUMO DE DESORIENTAÇÃO DO GIRO"_cp, 64));
  lines.push_back(Line().Right("o", 45).Right(",", 4).Right(",,", 5));
  lines.push_back(Line()
                      .Right("M = ", 12)
                      .Fixed(a.M, 13, 3)
                      .Right("Ro = ", 16)
                      .Integer(Ro.degrees, 3)
                      .Integer(Ro.minutes, 4)
                      .Fixed(Ro.seconds, 7, 2));
  lines.push_back(Line().Right("P = ", 12).Fixed(a.P, 13, 3));
}

std::string PrecisionHeading() { return Line().Right("PRECISÃO DE (M,P)            PRECISÃO DO RUMO"_cp, 51); }

std::string SmLine(const RoundSolution& solution) {
  return Line()
      .Right("Sm  = ", 16)
      .Fixed(solution.adjustment.sigmaM, 6, 3)
      .Words(" m")
      .Right("Sro = ", 19)
      .Fixed(RadiansToArcSeconds(solution.adjustment.sigmaRo), 5, 1)
      .Words(" seg");
}

std::string SpLine(const RoundSolution& solution) {
  return Line().Right("Sp  = ", 16).Fixed(solution.adjustment.sigmaP, 6, 3).Words(" m");
}

std::string SmpLine(const RoundSolution& solution, int decimals) {
  return Line().Right("Smp = ", 16).Fixed(solution.adjustment.sigmaMP, decimals + 3, decimals).Words(" mxm");
}

std::string VerdictLead() { return Blanks(6) + Text("RESULTADO DO TESTE DA VARIÂNCIA : "_cp); }
std::string Verdict(const RoundSolution& solution) { return solution.test.accepted ? "ACEITAR" : "REJEITAR"; }
std::string VerdictTail() { return Text(" (A 95% DE CONFIANÇA)"_cp); }

std::string RatioLine(const RoundSolution& solution) {
  return Line()
      .Blanks(11)
      .Words("(Razão de Variância="_cp)
      .Fixed(solution.test.ratio, 5, 2)
      .Words(solution.test.accepted ? "<" : ">")
      .Fixed(solution.test.critical, 4, 2)
      .Words(" Variável Qui Quadrado)"_cp);
}

void AppendNoRedundancyLines(std::vector<std::string>& lines) {
  lines.push_back(Line().Blanks(10).Words("GIRO DE 3 DIRECÇÕES, SEM DIRECÇÕES REDUNDANTES: AS PRECISÕES E O"_cp));
  lines.push_back(Line().Blanks(10).Words("TESTE DA VARIÂNCIA NÃO PODEM SER CALCULADOS."_cp));
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

std::vector<std::string> ReportHeaderLines(const ResectionData& data, const CalendarDate& date) {
  std::vector<std::string> lines = {
      Blanks(12) + Text("KORVATO - CÁLCULOS TOPOGRÁFICOS"_cp),
      "",
      Blanks(10) + Text("GABINETE DE TOPOGRAFIA E GEODESIA"_cp),
      "",
      Blanks(20) + Text("AJUSTAMENTO DE OBSERVAÇÕES"_cp),
      "",
      "",
      "",
      Blanks(14) + Text("CÁLCULO DE AJUSTAMENTO DA INTERSEÇÃO INVERSA"_cp),
      Blanks(19) + Text("(Pelo método dos Mínimos Quadrados)"_cp),
      "",
      "",
      "",
      Blanks(8) + Text("Determinação do Ponto : "_cp) + RightAlign(data.pointToDetermine, 20),
      "",
      Blanks(8) + Text("No sistema de Coordenadas : "_cp) + data.coordinateSystem,
      Blanks(8) + Text("Pontos Visados : "_cp) + data.points[0].name,
  };
  for (int i = 1; i < data.n; ++i) lines.push_back(Blanks(25) + data.points[i].name);
  lines.push_back("");
  lines.push_back("");
  lines.push_back(Blanks(8) + Text("Número de Giros : "_cp) + FormatInteger(data.rounds) +
                  RightAlign("Data do Cálculo : "_cp, 34) + FormatInteger(date.day, 2) + "/" +
                  FormatInteger(date.month, 2) + "/" + FormatInteger(date.year, 4));
  lines.push_back("");
  return lines;
}

// A round's block has no more lines than this (six directions, every line of the file's
// layout); the vector is made at once.
constexpr std::size_t kBlockLines = 48;

// Round k's block in either layout: the file's lines, or the screen's with the verdict
// apart. The screen leaves out the operator and the variance ratio, has one empty line
// where the file has two after the directions, puts the reference error on So's line and
// shows Smp to five decimals.
RoundBlockText RoundBlock(RoundBlockLayout layout, long k, const ResectionData& data, const ResectionRound& round,
                          const RoundSolution& solution) {
  const bool file = layout == RoundBlockLayout::kResultsFile;
  RoundBlockText block;
  std::vector<std::string>& lines = block.lines;
  lines.reserve(kBlockLines);
  if (file) lines.push_back("");
  lines.push_back(TitleLine(k));
  lines.push_back("");
  if (file) {
    lines.push_back(Line().Blanks(10).Words("OPERADOR: "_cp).Words(round.operatorText));
    lines.push_back("");
  }
  if (solution.problem != RoundProblem::kNone) {
    Append(lines, ProblemLines(data, round, solution));
    return block;
  }
  lines.push_back(solution.redundant ? DirectionsHeading()
                                     : std::string(Line().Blanks(10).Words("DIRECÇÕES VISADAS"_cp)));
  lines.push_back("");
  for (int j = 0; j < round.nd; ++j)
    lines.push_back(solution.redundant ? ResidualLine(data, round, solution, j)
                                       : std::string(Line().Blanks(10).Words(NameOfDirection(data, round, j))));
  lines.push_back("");
  if (file) lines.push_back("");
  if (!solution.redundant) {
    AppendCoordinateLines(lines, solution);
    lines.push_back("");
    AppendNoRedundancyLines(lines);
    if (solution.poorlyDetermined) {
      const PoorlyDeterminedWords words = PoorlyDeterminedLines();
      lines.push_back("");
      lines.push_back(words.firstLine);
      lines.push_back(words.secondLead + words.secondWords);
    }
    return block;
  }
  if (file) {
    lines.push_back(SoLine(solution));
    lines.push_back(
        Line().Right("E.M.Q. DE REFERENCIA      = "_cp, 38).Fixed(round.referenceError, 4, 1).Words(" seg"));
  } else {
    lines.push_back(SoLine(solution).Right("(", 4).Fixed(round.referenceError, 4, 1).Words(")"));
  }
  lines.push_back("");
  AppendCoordinateLines(lines, solution);
  lines.push_back("");
  lines.push_back(PrecisionHeading());
  lines.push_back("");
  lines.push_back(SmLine(solution));
  lines.push_back(SpLine(solution));
  lines.push_back(SmpLine(solution, file ? kFileSmpDecimals : kScreenSmpDecimals));
  lines.push_back("");
  if (solution.poorlyDetermined) {
    // In place of the variance test: the station is near the circle through the points.
    const PoorlyDeterminedWords words = PoorlyDeterminedLines();
    lines.push_back(words.firstLine);
    if (file) {
      lines.push_back(words.secondLead + words.secondWords);
    } else {
      block.hasVerdict = true;
      block.verdictLead = words.secondLead;
      block.verdict = words.secondWords;
    }
  } else if (file) {
    lines.push_back(VerdictLead() + Verdict(solution) + VerdictTail());
    lines.push_back(RatioLine(solution));
  } else {
    lines.push_back("");
    block.hasVerdict = true;
    block.verdictLead = VerdictLead();
    block.verdict = Verdict(solution);
    block.verdictTail = VerdictTail();
  }
  return block;
}

std::vector<std::string> RoundBlockLines(long k, const ResectionData& data, const ResectionRound& round,
                                         const RoundSolution& solution) {
  return RoundBlock(RoundBlockLayout::kResultsFile, k, data, round, solution).lines;
}

RoundScreenBlock RoundScreenLines(long k, const ResectionData& data, const ResectionRound& round,
                                  const RoundSolution& solution) {
  return RoundBlock(RoundBlockLayout::kScreen, k, data, round, solution);
}

}  // namespace korvato
