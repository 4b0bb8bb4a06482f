#!/bin/sh
# Writes tools/hot-functions/: for each program that the whole-run benchmarks start
# (WPERCURS, WRESSEC, WAUXCAL, the do-nothing yardstick and the floor of the file work),
# NAME.txt, the functions that its runs go through, by their link names; all.txt, the same
# for the suite's programs together (those without a benchmark of their own take it). The benchmarks are run once each
# with every program under callgrind. The static programs are linked with these first in
# their code (see CMakeLists.txt), so that a run faults in a few neighbouring blocks of
# code instead of one in every corner of it.
#
#   tools/hot-functions.sh [BUILD]    (BUILD defaults to build; needs valgrind)
#
# The C library's string functions come in one variant for each processor (the one chosen
# at the start); valgrind's processor is not the host's, so every variant of each one seen
# is listed, the newest processors' first. A stale list only costs speed: names that are
# gone are passed over, and what is not listed comes after.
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

# The functions of each program's runs, each once, in the order first met (callgrind names
# the program on its "cmd:" line).
mkdir -p "$out/seen"
for profile in "$out"/*.cg; do
  name=$(sed -n 's|^cmd: *\([^ ]*/\)\{0,1\}\([A-Za-z_]*\)\(\.EXE\)\{0,1\}\( .*\)\{0,1\}$|\2|p' "$profile" | head -n 1)
  case "$name" in
    [A-Z]* | korvato_do_nothing | korvato_file_work_floor) sed -n 's/^c\{0,1\}fn=([0-9]*) //p' "$profile" | sed "s/'[0-9]*\$//" >>"$out/seen/$name" ;;
  esac
done
for list in "$out"/seen/*; do
  awk '!seen[$0]++' "$list" >"$list.once" && mv "$list.once" "$list"
done
awk '!seen[$0]++' "$out"/seen/[A-Z]* >"$out/all"

# What callgrind names otherwise or does not see: the start of the C library ("(below
# main)", and the strcmp that its start calls on the host's processor) and the resolvers of
# the functions chosen by processor (a static program runs them all at its start).
nm "$build"/bin/*.EXE "$build"/bench/support/korvato_do_nothing "$build"/bench/support/korvato_file_work_floor | awk 'NF == 3 { print $2, $3 }' | sort -u >"$out/symbols"
{
  echo _start
  echo __libc_start_main_impl
  echo __libc_start_call_main
  echo strcmp
  awk '$2 ~ /_ifunc$/ { print $2 }' "$out/symbols"
} >"$out/start"
awk '$2 ~ /_ifunc$/ { sub(/_ifunc$/, "", $2); print $2 }' "$out/symbols" >"$out/chosen"

# Every processor variant of each such function in seen (given as $1), by its own name
# (__memmove_avx2_unaligned, ...) or by the function's (strlen): AVX-512 first, then AVX2,
# then the rest.
variants() {
  {
    sed -n 's/^\(__[a-z0-9]*\)_\(sse2\|ssse3\|sse4_1\|sse4_2\|avx\|avx2\|avx512\|evex\|erms\).*/\1_/p' "$1"
    cat "$out/start" "$1" | grep -Fx -f "$out/chosen" | sed 's/^_*/__/; s/$/_/'
  } | sort -u | while read -r stem; do awk '{ print $2 }' "$out/symbols" | grep "^$stem" || true; done >"$out/variants"
  grep -e '_evex' -e '_avx512' "$out/variants" || true
  grep -e '_avx2' -e '_avx_' "$out/variants" | grep -v -e '_evex' -e '_avx512' || true
  cat "$out/variants"
}

rm -rf tools/hot-functions
mkdir -p tools/hot-functions
for list in "$out"/seen/* "$out/all"; do
  name=$(basename "$list")
  {
    echo "# Made by tools/hot-functions.sh: the functions of $name's usual runs, laid first."
    { cat "$out/start" "$list"; variants "$list"; } | awk '!seen[$0]++'
  } >"tools/hot-functions/$name.txt"
  echo "tools/hot-functions/$name.txt: $(($(wc -l <"tools/hot-functions/$name.txt") - 1)) functions"
done
