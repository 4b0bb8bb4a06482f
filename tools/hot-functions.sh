#!/bin/sh
# Writes tools/hot-functions/: for each program that the whole-run benchmarks start
# (WPERCURS, WRESSEC, WAUXCAL, the do-nothing yardstick and the floor of the file work),
# NAME.txt, the functions that its runs go through and then the data objects they touch,
# by their link names; all.txt, the same for the suite's programs together (those without
# a benchmark of their own take it). The benchmarks are run once each with every program
# under callgrind (the functions, by their instructions), once under gdb (the functions
# that run on this machine's processor), then once under lackey (the data). The static
# programs are linked with these first in their code and data (see CMakeLists.txt), so
# that a run faults in a few neighbouring pages instead of one in every corner.
#
#   tools/hot-functions.sh [BUILD]    (BUILD defaults to build; needs valgrind, gdb with
#                                      python, and python3)
#
# The C library's string functions come in one variant for each processor (the one chosen
# at the start); valgrind's processor is not the host's, so the variants that the host
# calls come first, and the other variants of the same functions after the runs' code. A
# stale list only costs speed: names that are gone are passed over, and what is not listed
# comes after.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

export TMPDIR="$out"
# Each benchmark named (a path under build/bench, with its arguments) run once, every
# program it starts under KORVATO_BENCH_RUN_UNDER.
run_once() {
  for bench in "$@"; do
    # shellcheck disable=SC2086
    if ! $build/bench/$bench --benchmark_min_time=0.000001 >"$out/log" 2>&1; then
      cat "$out/log" >&2
      exit 1
    fi
  done
}

export KORVATO_BENCH_RUN_UNDER="valgrind --tool=callgrind --demangle=no --callgrind-out-file=$out/%p.cg"
run_once traverse_run/traverse_run_bench "resection/resection_bench --benchmark_filter=WholeRun" \
  auxcalc/auxcalc_run_bench

# The functions of each program's runs (callgrind names the program on its "cmd:" line),
# the most instructions first: the functions of a long run's inner loop lie side by side.
mkdir -p "$out/seen" "$out/cost"
for profile in "$out"/*.cg; do
  name=$(sed -n 's|^cmd: *\([^ ]*/\)\{0,1\}\([A-Za-z_]*\)\(\.EXE\)\{0,1\}\( .*\)\{0,1\}$|\2|p' "$profile" | head -n 1)
  case "$name" in
    [A-Z]* | korvato_do_nothing | korvato_file_work_floor)
      # "  1,234 (0.10%)  file:function [program]": the instructions of each function.
      callgrind_annotate --threshold=100 "$profile" 2>/dev/null |
        sed -n 's/^ *\([0-9,]*\) ([ 0-9.]*%) *[^ ]*:\([^ ]*\).*$/\1 \2/p' | tr -d , >>"$out/cost/$name"
      ;;
  esac
done
for costs in "$out"/cost/*; do
  awk '{ total[$2] += $1 } END { for (f in total) print total[f], f }' "$costs" | sort -k1,1nr -k2 |
    awk '{ print $2 }' >"$out/seen/$(basename "$costs")"
done
awk '!seen[$0]++' "$out"/seen/[A-Z]* >"$out/all"

# The functions that the same runs call on this machine's processor, in the order first
# called: valgrind's processor is another (its string functions are other variants, its
# cache set-up another maker's), and it gives a program no vDSO. Every function of the
# program gets a breakpoint that takes itself away at its first hit.
cat >"$out/first-calls.py" <<'PYTHON'
import os, subprocess
import gdb

gdb.execute("set pagination off")
program = gdb.current_progspace().filename
name = os.path.basename(program).removesuffix(".EXE")
order = []
names = {}  # address -> the names of the function there
class FirstCall(gdb.Breakpoint):
    def stop(self):
        if self.enabled:
            order.extend(names[self.function])
            self.enabled = False
        return False
listing = subprocess.run(["nm", program], capture_output=True, text=True).stdout
for line in listing.splitlines():
    words = line.split()
    if len(words) == 3 and words[1] in "tTWi" and not words[2].endswith(".cold"):
        names.setdefault(int(words[0], 16), []).append(words[2])
for address in names:
    breakpoint = FirstCall(f"*{address:#x}", internal=True)
    breakpoint.function = address
exit_code = [0]
gdb.events.exited.connect(lambda event: exit_code.__setitem__(0, getattr(event, "exit_code", 0)))
gdb.execute("run")
while gdb.selected_inferior().pid:
    gdb.execute("continue")
with open(os.path.join(os.environ["KORVATO_BENCH_FIRST_CALLS"], f"{name}.{os.getpid()}"), "w") as out:
    out.writelines(f + "\n" for f in order)
gdb.execute(f"quit {exit_code[0]}")
PYTHON
mkdir -p "$out/first-calls"
export KORVATO_BENCH_FIRST_CALLS="$out/first-calls"
export KORVATO_BENCH_RUN_UNDER="gdb -q -batch -nx -x $out/first-calls.py --args"
run_once traverse_run/traverse_run_bench "resection/resection_bench --benchmark_filter=WholeRun" \
  auxcalc/auxcalc_run_bench
if [ -z "$(ls "$out/first-calls")" ]; then
  echo "$0: gdb saw no run (is gdb there, with python?)" >&2
  exit 1
fi
mkdir -p "$out/host"
for name in $(ls "$out/first-calls" | sed 's/\.[0-9]*$//' | sort -u); do
  cat "$out/first-calls/$name".* | awk '!seen[$0]++' >"$out/host/$name"
done

# What callgrind names otherwise or does not see: the start of the C library ("(below
# main)"; the strcmp that its start calls on the host's processor; the set-up of the
# kernel's vDSO, which valgrind does not give a program; the C run time's frame_dummy) and
# the resolvers of the functions chosen by processor (a static program runs them all at
# its start).
nm "$build"/bin/*.EXE "$build"/bench/support/korvato_do_nothing "$build"/bench/support/korvato_file_work_floor | awk 'NF == 3 { print $2, $3 }' | sort -u >"$out/symbols"
{
  echo _start
  echo __libc_start_main_impl
  echo __libc_start_call_main
  echo strcmp
  for name in _dl_new_object _dl_add_to_namespace_list _dl_setup_hash _dl_lookup_symbol_x do_lookup_x \
    check_match _dl_name_match_p frame_dummy register_tm_clones deregister_tm_clones __do_global_dtors_aux; do
    echo "$name"
  done
  awk '$2 ~ /_ifunc$/ { print $2 }' "$out/symbols"
} >"$out/start"

# The processor variants of the string functions (__memmove_avx512_unaligned_erms, ...).
variant='^__[a-z0-9]*_\(sse2\|ssse3\|sse4_1\|sse4_2\|avx\|avx2\|avx512\|evex\|erms\)'
# The other variants of the string functions that a run calls (given as the runs' host
# functions and callgrind's): what another processor of today would run in their place.
# Not the variants for transactional memory (_rtm), nor those without vzeroupper, nor the
# ones without fast string moves (_unaligned where an _unaligned_erms is there).
other_variants() {
  cat "$@" | grep "$variant" | sed 's/^\(__[a-z0-9]*_\).*/\1/' | sort -u |
    while read -r stem; do awk '{ print $2 }' "$out/symbols" | grep "^$stem" || true; done |
    grep -v -e '_rtm' -e '_no_vzeroupper' -e '_unaligned$' | grep -vxF -f "$1" || true
}

# The data that the same runs read and write, by the names of the objects that hold it,
# in the order first touched (valgrind's lackey; the runs with small results only, as the
# conversions of whole recordings would trace hundreds of millions of accesses): laid
# first in the programs' read-only data, data and zero-filled data, as the functions are
# in their code. Blocks of 32 KB or more (the writers' buffers), which a run fills only in
# part, are left to come after: among the rest they would push what follows onto pages
# of its own.
export KORVATO_BENCH_RUN_UNDER="valgrind --tool=lackey --trace-mem=yes --log-file=$out/%p.lk"
run_once traverse_run/traverse_run_bench "resection/resection_bench --benchmark_filter=WholeRun" \
  "auxcalc/auxcalc_run_bench --benchmark_filter=RadiationOf500"
mkdir -p "$out/data"
python3 - "$out" <<'PYTHON'
import bisect, glob, os, re, subprocess, sys

out = sys.argv[1]
access = re.compile(r" [LSM] ([0-9a-f]+),")
touched = {}  # program name -> names in the order first touched
for log in sorted(glob.glob(os.path.join(out, "*.lk"))):
    with open(log) as lines:
        program = next((m.group(1) for line in lines for m in [re.search(r"Command: (\S+)", line)] if m), None)
        if not program:
            continue
        name = os.path.basename(program).removesuffix(".EXE")
        symbols = []
        listing = subprocess.run(["nm", "-S", "-n", program], capture_output=True, text=True).stdout
        for line in listing.splitlines():
            words = line.split()
            if len(words) == 4 and words[2] in "rRdDbBuvV" and 0 < int(words[1], 16) < 32768:
                symbols.append((int(words[0], 16), int(words[1], 16), words[3]))
        starts = [start for start, _, _ in symbols]
        seen = touched.setdefault(name, {})
        for line in lines:
            m = access.match(line)
            if not m:
                continue
            address = int(m.group(1), 16)
            i = bisect.bisect_right(starts, address) - 1
            if i >= 0 and address < symbols[i][0] + symbols[i][1]:
                seen.setdefault(symbols[i][2], None)
for name, seen in touched.items():
    with open(os.path.join(out, "data", name), "w") as list_:
        list_.writelines(symbol + "\n" for symbol in seen)
PYTHON
cat "$out"/data/[A-Z]* 2>/dev/null | awk '!seen[$0]++' >"$out/data-all"

cat "$out"/host/[A-Z]* 2>/dev/null | awk '!seen[$0]++' >"$out/host-all"

rm -rf tools/hot-functions
mkdir -p tools/hot-functions
for list in "$out"/seen/* "$out/all"; do
  name=$(basename "$list")
  data="$out/data/$name"
  host="$out/host/$name"
  [ "$name" = all ] && data="$out/data-all" && host="$out/host-all"
  [ -f "$data" ] || data=/dev/null
  [ -f "$host" ] || host=/dev/null
  {
    echo "# Made by tools/hot-functions.sh: the functions and data of $name's usual runs, laid first."
    # The string functions that the runs call on this processor first (every loop calls
    # them; measured, the conversions of whole recordings run 8 % faster with them at the
    # front than behind the rest); then the functions that run on this processor, those
    # that callgrind saw by their instructions and then the rest in the order first
    # called; the functions that only valgrind's processor ran; the start; the other
    # processors' string functions; and the data. No bare addresses (callgrind's name for
    # code without a symbol, which no link can place).
    {
      grep "$variant" "$host" || true
      grep -v "$variant" "$list" | grep -xF -f "$host" || true
      grep -v "$variant" "$host" || true
      grep -v "$variant" "$list" || true
      cat "$out/start"
      other_variants "$host" "$list"
      cat "$data"
    } | awk '!/^0x[0-9a-f]+$/ && !seen[$0]++'
  } >"tools/hot-functions/$name.txt"
  echo "tools/hot-functions/$name.txt: $(($(wc -l <"tools/hot-functions/$name.txt") - 1)) functions and data"
done
