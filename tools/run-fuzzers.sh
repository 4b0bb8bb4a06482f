#!/bin/sh
# Builds the libFuzzer targets with clang (build-fuzz) and runs each one for a short,
# bounded time from its seed inputs in fuzz/corpus. Fails when a fuzzer finds a crash;
# the input that crashed is kept in build-fuzz/fuzz-work/<name>/.
#   KORVATO_FUZZ_SECONDS  time given to each fuzzer (default 20)
set -eu
cd "$(dirname "$0")/.."

build=build-fuzz
seconds=${KORVATO_FUZZ_SECONDS:-20}
jobs=$(nproc 2>/dev/null || echo 2)

# A build folder configured with another compiler cannot be switched to clang.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVATO_FUZZ=ON -DBUILD_TESTING=OFF -DKORVATO_BENCH=OFF
cmake --build "$build" -j "$jobs" --target korvato_fuzzers

status=0
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus"
  echo "== fuzz_$name, $seconds s"
  if ! "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"; then
    echo "fuzz_$name found a crash: see $work/" >&2
    status=1
  fi
done
exit $status
