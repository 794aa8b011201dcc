#!/usr/bin/env bash
# A bench given a build folder without its programs (NUBLO_BENCH_BUILD, built
# without -DNUBLO_BENCH=ON) stops at once and says which program is missing
# and how to build it, instead of failing without a word.
# Usage: bench_missing_programs.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

# A build of the program alone: bin/nublo, no bench programs.
mkdir -p "$tmp/build/bin" "$tmp/empty"
ln -s "$nublo" "$tmp/build/bin/nublo"

# <bench script> <build folder> <program it must name>
while read -r bench folder program; do
  (cd "$src" && NUBLO_BENCH_QUICK=1 NUBLO_BENCH_BUILD="$tmp/$folder" timeout 60 bash "bench/$bench.sh" \
    >"$tmp/out" 2>"$tmp/err")
  rc=$?
  [ "$rc" -ne 0 ] || fail "$bench: exit code 0 without its program"
  [ "$rc" -ne 124 ] || fail "$bench: still running after 60 s"
  grep -q "$program" "$tmp/err" || fail "$bench: the missing program $program is not named"
  grep -q -- "-DNUBLO_BENCH=ON" "$tmp/err" || fail "$bench: -DNUBLO_BENCH=ON is not named"
done <<'CASES'
asmfe_scale build bench_asmfe_scale
assemble build bench_assemble
simio build bench_simio
fifo build bench_fifo
highlight build bench_highlight
startup empty nublo
handler_survey empty nublo
CASES

finish
