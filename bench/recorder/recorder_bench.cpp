// Reading whole recordings of 100 000 lines: every GSI block (T1000, with the distance
// correction) by position and by word index, a GSI-16 recording by word index, the SDR
// records taken by type for the radiation and walked station by station for the
// traverse, and the whole-recording checks made when a recording is named. The floor is
// `wc -l` on the same file, run as a child process like the reading itself would be run
// by a program start; the recordings are written once into a temporary drive C:.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/wc_floor.h"
#include "recorder/gsi_block.h"
#include "recorder/recording_check.h"
#include "recorder/sdr_recording.h"
#include "runtime/text_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 100000;

std::string Digits(long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
  return buffer;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string Id(const std::string& name) { return std::string(16 - name.size(), ' ') + name; }

// Two recordings in <tmp>/korvato-bench-recorder/C, as the drive of KORVATO_ROOT.
struct Recordings {
  std::string root, gsiHost, gsi16Host, sdrHost;
  Recordings() {
    root = (fs::temp_directory_path() / ("korvato-bench-recorder-" + std::to_string(::getpid()))).string();
    fs::create_directories(root + "/C");
    setenv("KORVATO_ROOT", root.c_str(), 1);
    gsiHost = root + "/C/BENCH.GSI";
    sdrHost = root + "/C/BENCH.SDR";
    std::ofstream gsi(gsiHost, std::ios::binary);
    for (long i = 0; i < kLines; ++i) {
      gsi << "11" << Digits(i % 10000, 4) << "+0" << Digits(i % 1000000, 7) << " 21.102+" << Digits(i * 37 % 40000000, 8)
          << " 22.102+" << Digits(9000000 + i % 2000000, 8) << " 31..00+" << Digits(5000 + i % 900000, 8)
          << " 51..1.+" << Digits(150 + i % 20, 4) << "+" << Digits(170 + i % 30, 3) << " 87..10+00001500"
          << " 88..10+00001620\r\n";
    }
    // GSI-16 of a TC307 in sexagesimal degrees, words 87 and 88 before the distance.
    gsi16Host = root + "/C/BENCH16.GSI";
    std::ofstream gsi16(gsi16Host, std::ios::binary);
    for (long i = 0; i < kLines; ++i) {
      gsi16 << "*11" << Digits(i % 10000, 4) << "+00000000" << Digits(i % 10000000, 8) << " 21.324+00000000"
            << Digits(i % 360, 3) << Digits(i % 60, 2) << Digits(i * 7 % 60, 2) << Digits(i % 10, 1)
            << " 22.324+0000000009" << Digits(i % 60, 2) << Digits(i * 3 % 60, 2) << "0 87...0+"
            << Digits(1500 + i % 300, 16) << " 88...0+" << Digits(1600 + i % 100, 16) << " 31...0+"
            << Digits(5000 + i % 900000, 16) << "\n";
    }
    std::ofstream sdr(sdrHost, std::ios::binary);
    sdr << "00NMSDR33 V04-04.02     05-Nov-20 08:00 213111\r\n10NMBENCH           121111\r\n"
        << "06NM1.00000000      \r\n01NM:SET500 V01-00    020078\r\n";
    for (long i = 4; i < kLines; ++i) {
      switch (i % 5) {
        case 4:
          sdr << "02TP" << Id("E" + std::to_string(i)) << Fixed(1000.0 + static_cast<double>(i) * 0.001, 8) << "  " << Fixed(2000.5, 8)
              << "  " << Fixed(50.25, 8) << "  1.55000000\r\n";
          break;
        case 0:
        case 2:
          sdr << "03NM1.70000000      \r\n";
          break;
        default:
          sdr << "09F1" << Id("E" + std::to_string(i)) << Id(std::to_string(i + 1)) << Fixed(150.0 + i % 100, 8)
              << "    " << Fixed(99.5 + (i % 7) * 0.1, 8) << "    " << Fixed((i * 13) % 400 + 0.123, 8)
              << "    \r\n";
      }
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

void BM_ReadGsiT1000(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    korvato::TextReader file("C:\\BENCH.GSI");
    double sum = 0;
    while (!file.Eof()) sum += korvato::ReadGsiBlock(file, korvato::GsiVariant::kT1000, 7.4537, -30).slopeDistance;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadGsiT1000)->Unit(benchmark::kMillisecond);

void BM_ReadGsiByIndexT1000(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    korvato::TextReader file("C:\\BENCH.GSI");
    korvato::GsiBlockReading block;
    double sum = 0;
    while (korvato::ReadNextGsiBlockByIndex(file, korvato::GsiVariant::kT1000, 7.4537, -30, block))
      sum += block.observation.slopeDistance;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadGsiByIndexT1000)->Unit(benchmark::kMillisecond);

void BM_ReadGsi16ByIndexTc307(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    korvato::TextReader file("C:\\BENCH16.GSI");
    korvato::GsiBlockReading block;
    double sum = 0;
    while (korvato::ReadNextGsiBlockByIndex(file, korvato::GsiVariant::kTC307, 0, 0, block))
      sum += block.observation.horizontalReading + block.observation.targetHeight;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadGsi16ByIndexTc307)->Unit(benchmark::kMillisecond);

void BM_CheckGsiRecording(benchmark::State& state) {
  Files();
  for (auto _ : state) benchmark::DoNotOptimize(korvato::GsiRecordingProblem("C:\\BENCH.GSI", korvato::GsiVariant::kT1000));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CheckGsiRecording)->Unit(benchmark::kMillisecond);

void BM_ReadSdrTakenByType(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    korvato::TextReader file("C:\\BENCH.SDR");
    korvato::SdrRecordReader records(file, korvato::SdrUse::kRadiation);
    korvato::SdrTakenRecord record;
    double sum = 0;
    while (records.Next(record)) sum += record.observation.slopeDistance + record.targetHeight;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadSdrTakenByType)->Unit(benchmark::kMillisecond);

void BM_ReadSdrTraverseStations(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    korvato::TextReader file("C:\\BENCH.SDR");
    korvato::SdrTraverseReader traverse(file);
    double sum = 0;
    for (;;) {
      const korvato::SdrTraverseStation station = traverse.NextStation();
      if (station.missing != korvato::SdrTraverseMissing::kNone || station.problem) break;
      sum += station.instrumentHeight + station.foresight.observation.slopeDistance;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadSdrTraverseStations)->Unit(benchmark::kMillisecond);

void BM_CheckSdrRecording(benchmark::State& state) {
  Files();
  for (auto _ : state) benchmark::DoNotOptimize(korvato::SdrRecordingProblem("C:\\BENCH.SDR", korvato::SdrUse::kTraverse));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CheckSdrRecording)->Unit(benchmark::kMillisecond);

// `wc -l <file>`, output dropped: the floor of reading the same bytes.
void WcL(benchmark::State& state, const std::string& hostPath) {
  for (auto _ : state) {
    if (!korvato::bench::RunWcL(hostPath)) {
      state.SkipWithError("wc cannot be started");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
void BM_WcLGsi(benchmark::State& state) { WcL(state, Files().gsiHost); }
void BM_WcLGsi16(benchmark::State& state) { WcL(state, Files().gsi16Host); }
void BM_WcLSdr(benchmark::State& state) { WcL(state, Files().sdrHost); }
BENCHMARK(BM_WcLGsi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcLGsi16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcLSdr)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
