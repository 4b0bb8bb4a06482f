// Reading recordings of today's recorders of 100 000 lines each (Nikon RAW, Topcon GTS,
// Carlson RW5, Trimble AREA, M5, Zeiss R4/R5, the Leica listings) record by record, and
// the points walked from one for the exports. The floor is `wc -l` on the same file, run
// as a child process; the recordings are written once into a temporary drive C:.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/support/wc_floor.h"
#include "recorder/survey_points.h"
#include "recorder/survey_recognition.h"
#include "runtime/text_file.h"

namespace fs = std::filesystem;

namespace {

constexpr long kLines = 100000;

std::string Fixed(double value, int decimals, int width = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

std::string Digits(long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
  return buffer;
}

using korvato::SurveyFormat;

// One file a format in <tmp>/korvato-bench-survey-<pid>/C, as the drive of KORVATO_ROOT.
struct Recordings {
  std::string root;
  std::map<SurveyFormat, std::string> dos, host;

  std::ofstream Open(SurveyFormat format, const std::string& name) {
    dos[format] = "C:\\" + name;
    host[format] = root + "/C/" + name;
    return std::ofstream(host[format], std::ios::binary);
  }

  Recordings() {
    root = (fs::temp_directory_path() / ("korvato-bench-survey-" + std::to_string(::getpid()))).string();
    fs::create_directories(root + "/C");
    setenv("KORVATO_ROOT", root.c_str(), 1);
    {
      auto out = Open(SurveyFormat::kNikonRaw, "BENCH.RAW");
      out << "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\nCO,Angle Units: Gons\r\n"
          << "MP,1,,1000.000,2000.000,50.000,ST\r\n";
      for (long i = 4; i < kLines; ++i) {
        if (i % 500 == 4) out << "ST,1,,,,1.500,0.0000,0.0000\r\n";
        else
          out << "SS," << i << ",1.500," << Fixed(5 + i % 200 * 0.37, 3) << "," << Fixed(i * 7 % 4000 * 0.1, 4) << ","
              << Fixed(95 + i % 100 * 0.1, 4) << ",10:00:00,P\r\n";
      }
    }
    {
      // Frames of 114 characters of text, a check sum and ETX; blocks run across them.
      auto out = Open(SurveyFormat::kTopconGts, "BENCH.GTS");
      std::string text = "_'ST1_(C_)1.540";
      long frames = 0;
      for (long i = 1; frames < kLines; ++i) {
        text += "_,1.500_+" + std::to_string(i) + "_ ?+" + Digits(10000 + i % 90000, 8) + "m" +
                Digits(950000 + i % 100000, 7) + "+" + Digits(i * 37 % 4000000, 7) + "g+" + Digits(10000 + i % 90000, 8) +
                "t**+00+00111_*P";
        while (text.size() >= 114 && frames < kLines) {
          out << '\x02' << text.substr(0, 114) << "1234\x03\r\n";
          text.erase(0, 114);
          ++frames;
        }
      }
    }
    {
      auto out = Open(SurveyFormat::kCarlsonRw5, "BENCH.RW5");
      out << "JB,NMBENCH,DT01-01-2027\r\nMO,AD0,UN1,SF1.00000000,EC1,EO0.0,AU1\r\n"
          << "OC,OP1,N 2000.000,E 1000.000,EL 50.000\r\nBK,OP1,BP2,BS0.00000,BC0.00000\r\n";
      for (long i = 4; i < kLines; ++i) {
        if (i % 2 == 0) out << "LS,HI1.500,HR1.700\r\n";
        else
          out << "SS,OP1,FP" << i << ",AR" << Fixed(i * 7 % 4000 * 0.1, 5) << ",ZE" << Fixed(95 + i % 100 * 0.1, 5)
              << ",SD" << Fixed(5 + i % 200 * 0.37, 4) << ",--P\r\n";
      }
    }
    {
      auto out = Open(SurveyFormat::kTrimbleArea, "BENCH.ARE");
      out << "2=1\r\n37=2000.000\r\n38=1000.000\r\n39=50.000\r\n3=1.500\r\n";
      for (long i = 5; i < kLines;) {
        const std::string block = "0=Measured point\r\n5=" + std::to_string(i) + "\r\n4=P\r\n6=1.700\r\n7=" +
                                  Fixed(i * 7 % 4000 * 0.1, 4) + "\r\n8=" + Fixed(95 + i % 100 * 0.1, 4) + "\r\n9=" +
                                  Fixed(5 + i % 200 * 0.37, 3) + "\r\n37=" + Fixed(2000 + i % 100, 3) + "\r\n38=" +
                                  Fixed(1000 + i % 77, 3) + "\r\n39=" + Fixed(50 + i % 10 * 0.1, 3) + "\r\n";
        out << block;
        i += 10;
      }
    }
    {
      auto out = Open(SurveyFormat::kM5, "BENCH.M5");
      const auto field = [](const std::string& label, double value, int decimals, const std::string& unit) {
        std::string f = label + std::string(3 - label.size(), ' ') + Fixed(value, decimals, 14) + " " + unit;
        return f + std::string(22 - f.size(), ' ') + "|";
      };
      const std::string empty = std::string(22, ' ') + "|";
      for (long i = 0; i < kLines; ++i) {
        out << "For M5|Adr " << Digits(i % 100000, 5) << "|";
        if (i == 0) out << "PI1           S               1|" << field("Y", 0, 3, "m") << field("X", 0, 3, "m")
                        << field("Z", 0, 3, "m");
        else if (i == 1) out << "TI  INPUT                      |" << field("th", 1.5, 3, "m") << field("ih", 1.6, 3, "m")
                             << empty;
        else {
          const std::string id = std::to_string(i / 2);
          out << "PI1" << std::string(28 - id.size(), ' ') << id << "|";
          if (i % 2 == 0) out << field("SD", 5 + i % 200 * 0.37, 3, "m") << field("Hz", i * 7 % 3600 * 0.1, 4, "DMS")
                              << field("V1", 91.1619, 4, "DMS");
          else out << field("Y", i % 100 * 0.1, 3, "m") << field("X", i % 77 * 0.1, 3, "m") << field("Z", 0.5, 3, "m");
        }
        out << " \n";
      }
    }
    for (const bool r5 : {false, true}) {
      auto out = Open(r5 ? SurveyFormat::kZeissR5 : SurveyFormat::kZeissR4, r5 ? "BENCH.R5" : "BENCH.R4");
      for (long i = 0; i < kLines; ++i) {
        out << (r5 ? "For R5|Adr " + Digits(i % 10000, 4) + "|" : std::string("For R4|")) << "KR 67R"
            << Digits(i % 10000, 4) << "|X " << Fixed(i % 1000 * 0.01, 3, 12) << " m   |Y " << Fixed(i % 777 * 0.01, 3, 12)
            << " m   |Z " << Fixed(11.3, 3, 12) << " m   |\r\n";
      }
    }
    {
      auto out = Open(SurveyFormat::kLeicaTcr705, "BENCH.705");
      out << "Survey.\r\n \r\nJOB      BENCH\r\nINS. TYPE.    TCR705\r\n\r\nSETUP SN      1000\r\nIH     1.500\r\n"
          << "Orientation Station          0\r\n- - - - - - - - - - - - - - - - - - -\r\n";
      for (long i = 9; i < kLines; ++i)
        out << Fixed(static_cast<double>(i), 0, 10) << "," << Fixed(1000 + i % 100 * 0.01, 3, 11) << ","
            << Fixed(1000 + i % 77 * 0.01, 3, 11) << "," << Fixed(98 + i % 10 * 0.01, 3, 11) << ", WALL01 --------\r\n";
    }
    {
      auto out = Open(SurveyFormat::kLeica1200, "BENCH.TXT");
      out << "                              System 1200 Data Export - File Begin\n\n\nPoints\n------\n"
          << "Point ID                  E                N                H                  Class       Point Code\n";
      for (long i = 6; i < kLines; ++i)
        out << std::to_string(i) << std::string(18, ' ') << Fixed(450398 + i % 100 * 0.01, 3, 12) << "     "
            << Fixed(205884 + i % 77 * 0.01, 3, 12) << "     " << Fixed(56 + i % 10 * 0.01, 3, 12)
            << "             MEAS               RT\n";
    }
  }
  ~Recordings() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

const Recordings& Files() {
  static const Recordings recordings;
  return recordings;
}

void ReadAll(benchmark::State& state, SurveyFormat format) {
  const std::string& path = Files().dos.at(format);
  for (auto _ : state) {
    korvato::TextReader file(path);
    auto reader = korvato::OpenSurveyReader(format, file);
    korvato::SurveyRecord record;
    double sum = 0;
    long records = 0;
    while (reader->Next(record)) {
      sum += record.slopeDistance.value_or(0) + record.m.value_or(0);
      ++records;
    }
    if (reader->Problem() || records == 0) state.SkipWithError("the recording cannot be read");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

// `wc -l <file>`, output dropped: the floor of reading the same bytes.
void WcL(benchmark::State& state, SurveyFormat format) {
  const std::string& hostPath = Files().host.at(format);
  for (auto _ : state) {
    if (!korvato::bench::RunWcL(hostPath)) {
      state.SkipWithError("wc cannot be started");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_WalkNikonPoints(benchmark::State& state) {
  const std::string& path = Files().dos.at(SurveyFormat::kNikonRaw);
  for (auto _ : state) {
    const korvato::TextReader file(path);
    double sum = 0;
    const auto summary =
        korvato::WalkSurveyPoints(file, SurveyFormat::kNikonRaw, [&](const korvato::SurveyPoint& p) { sum += p.m; });
    if (summary.radiated == 0) state.SkipWithError("nothing radiated");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WalkNikonPoints)->Unit(benchmark::kMillisecond);

#define KORVATO_SURVEY_BENCH(Name, Format)                                         \
  void BM_Read##Name(benchmark::State& state) { ReadAll(state, Format); }          \
  BENCHMARK(BM_Read##Name)->Unit(benchmark::kMillisecond);                         \
  void BM_WcL##Name(benchmark::State& state) { WcL(state, Format); }               \
  BENCHMARK(BM_WcL##Name)->Unit(benchmark::kMillisecond)->UseRealTime();

KORVATO_SURVEY_BENCH(NikonRaw, SurveyFormat::kNikonRaw)
KORVATO_SURVEY_BENCH(TopconGts, SurveyFormat::kTopconGts)
KORVATO_SURVEY_BENCH(CarlsonRw5, SurveyFormat::kCarlsonRw5)
KORVATO_SURVEY_BENCH(TrimbleArea, SurveyFormat::kTrimbleArea)
KORVATO_SURVEY_BENCH(M5, SurveyFormat::kM5)
KORVATO_SURVEY_BENCH(ZeissR4, SurveyFormat::kZeissR4)
KORVATO_SURVEY_BENCH(ZeissR5, SurveyFormat::kZeissR5)
KORVATO_SURVEY_BENCH(LeicaTcr705, SurveyFormat::kLeicaTcr705)
KORVATO_SURVEY_BENCH(Leica1200, SurveyFormat::kLeica1200)

}  // namespace

BENCHMARK_MAIN();
