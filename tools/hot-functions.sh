#!/bin/sh
# Writes tools/hot-functions.txt, the functions that the programs' usual runs go through:
# the whole-run benchmarks (WPERCURS, WRESSEC, WAUXCAL) are run once each with every
# program under callgrind, and the functions of those runs are listed by their link names.
# The static programs are linked with these first in their code (see CMakeLists.txt), so a
# run faults in a few neighbouring blocks of code instead of one in every corner of it.
#
#   tools/hot-functions.sh [BUILD]    (BUILD defaults to build; needs valgrind)
#
# The C library's string functions come in one variant for each processor (the one chosen
# at the start); valgrind's processor is not the host's, so every variant of each one seen
# is listed. A stale list only costs speed: names that are gone are passed over.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

export KORVATO_BENCH_RUN_UNDER="valgrind --tool=callgrind --demangle=no --callgrind-out-file=$out/%p.cg"
export TMPDIR="$out"
for bench in traverse_run/traverse_run_bench "resection/resection_bench --benchmark_filter=WholeRun" \
  auxcalc/auxcalc_run_bench; do
  # shellcheck disable=SC2086
  if ! $build/bench/$bench --benchmark_min_time=0.000001 >"$out/log" 2>&1; then
    cat "$out/log" >&2
    exit 1
  fi
done

# The functions of the programs' runs, each once, in the order first met.
for profile in "$out"/*.cg; do
  grep -q "^cmd: .*/bin/[A-Z]*\.EXE" "$profile" && cat "$profile"
done | sed -n 's/^c\{0,1\}fn=([0-9]*) //p' | sed "s/'[0-9]*\$//" | awk '!seen[$0]++' >"$out/seen"

# What callgrind names otherwise or does not see: the start of the C library ("(below
# main)", and the strcmp that its start calls on the host's processor) and the resolvers of
# the functions chosen by processor (a static program runs them all at its start); then
# every processor variant of each such function seen, by its own name
# (__memmove_avx2_unaligned, ...) or by the function's (strlen).
nm "$build"/bin/*.EXE | awk 'NF == 3 { print $2, $3 }' | sort -u >"$out/symbols"
{
  echo _start
  echo __libc_start_main_impl
  echo __libc_start_call_main
  echo strcmp
  awk '$2 ~ /_ifunc$/ { print $2 }' "$out/symbols"
} >"$out/start"
awk '$2 ~ /_ifunc$/ { sub(/_ifunc$/, "", $2); print $2 }' "$out/symbols" >"$out/chosen"
{
  sed -n 's/^\(__[a-z0-9]*\)_\(sse2\|ssse3\|sse4_1\|sse4_2\|avx\|avx2\|avx512\|evex\|erms\).*/\1_/p' "$out/seen"
  cat "$out/start" "$out/seen" | grep -Fx -f "$out/chosen" | sed 's/^_*/__/; s/$/_/'
} | sort -u | while read -r stem; do awk '{ print $2 }' "$out/symbols" | grep "^$stem" || true; done >"$out/variants"

{
  echo "# Made by tools/hot-functions.sh: the functions of the programs' usual runs, laid first."
  cat "$out/start" "$out/seen" "$out/variants" | awk '!seen[$0]++'
} >tools/hot-functions.txt
echo "tools/hot-functions.txt: $(($(wc -l <tools/hot-functions.txt) - 1)) functions"
