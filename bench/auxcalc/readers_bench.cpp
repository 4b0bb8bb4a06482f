// The REC500 and enh_pt readers on recordings of 100 000 lines, in process: every
// observation of a REC500 recording (a height line every ten), every point of an enh_pt
// list. Each reading is set against `wc -l` on the same file, pair by pair, as a child
// process (what a program start would cost the reading): "ratio" is the median over the
// pairs of reading time / wc -l time. The files are written once into a temporary drive C:.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/wc_floor.h"
#include "recorder/enh_pt.h"
#include "recorder/rec500.h"
#include "runtime/text_file.h"

namespace fs = std::filesystem;

namespace {

constexpr long kLines = 100000;

std::string Fixed(double value, int width, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

std::string Fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Two recordings in <tmp>/korvato-bench-readers-PID/C, the drive C: of KORVATO_ROOT.
struct Recordings {
  std::string root, rec500Host, enhPtHost;
  Recordings() {
    root = (fs::temp_directory_path() / ("korvato-bench-readers-" + std::to_string(::getpid()))).string();
    fs::create_directories(root + "/C");
    setenv("KORVATO_ROOT", root.c_str(), 1);
    rec500Host = root + "/C/BENCH.REC";
    enhPtHost = root + "/C/BENCH.MDT";
    std::ofstream rec500(rec500Host, std::ios::binary);
    for (long i = 0; i < kLines; ++i) {
      const std::string number = Fixed(static_cast<double>(i + 1), 5, 0);
      if (i % 10 == 0)
        rec500 << number << "   INSERIR " << Fit("", 17) << " th" << Fixed(1.5 + i % 7 * 0.01, 12, 3) << " ih"
               << Fixed(1.56, 12, 3) << "\r\n";
      else
        rec500 << number << Fit("", 11) << Fit("P" + std::to_string(i % 1000), 6) << Fit("  " + std::to_string(i % 100), 11)
               << " SD" << Fixed(20.0 + i % 500 * 0.731, 12, 3) << " Hz" << Fixed(i * 7 % 400 + 0.1234, 11, 4) << " V1"
               << Fixed(95.0 + i % 11 * 0.5432, 11, 4) << "\r\n";
    }
    std::ofstream enhPt(enhPtHost, std::ios::binary);
    for (long i = 0; i < kLines; ++i)
      enhPt << 1000 + i << "," << Fixed(317000.0 + (i % 1000) * 1.237, 0, 3) << "," << Fixed(7030000.0 + (i / 1000) * 2.513, 0, 3)
            << "," << Fixed(400.0 + (i % 97) * 0.111, 0, 3) << ",FS,DATE:06-01-2018\r\n";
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

using Clock = std::chrono::steady_clock;

// `wc -l <file>`, output dropped: seconds.
double WcL(const std::string& hostPath) {
  const auto start = Clock::now();
  if (!korvato::bench::RunWcL(hostPath)) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One iteration: the reading, then wc -l on the same file (in alternating order).
template <typename Reading>
void AgainstWcL(benchmark::State& state, const std::string& hostPath, Reading&& reading) {
  std::vector<double> ratios, readTimes, wcTimes;
  bool readFirst = true;
  reading();  // both from the page cache
  WcL(hostPath);
  for (auto _ : state) {
    double wc = 0, read = 0;
    if (!readFirst) wc = WcL(hostPath);
    const auto start = Clock::now();
    reading();
    read = std::chrono::duration<double>(Clock::now() - start).count();
    if (readFirst) wc = WcL(hostPath);
    readFirst = !readFirst;
    if (wc <= 0) {
      state.SkipWithError("wc -l cannot be run");
      break;
    }
    state.SetIterationTime(read);
    ratios.push_back(read / wc);
    readTimes.push_back(read);
    wcTimes.push_back(wc);
  }
  state.counters["ratio"] = Median(ratios);
  state.counters["read_ms"] = Median(readTimes) * 1e3;
  state.counters["wc_l_ms"] = Median(wcTimes) * 1e3;
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ReadRec500(benchmark::State& state) {
  AgainstWcL(state, Files().rec500Host, [] {
    korvato::TextReader file("C:\\BENCH.REC");
    korvato::Rec500Reader reader(file);
    double sum = 0;
    while (const auto observation = reader.Next()) sum += observation->slopeDistance + observation->targetHeight;
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_ReadRec500)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadEnhPt(benchmark::State& state) {
  AgainstWcL(state, Files().enhPtHost, [] {
    korvato::TextReader file("C:\\BENCH.MDT");
    double sum = 0;
    do {
      const korvato::EnhPtPoint point = korvato::ReadEnhPtPoint(file).point;
      sum += point.x + point.y + point.z;
    } while (!file.Eof());
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_ReadEnhPt)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
