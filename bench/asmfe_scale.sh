#!/usr/bin/env bash
# Assembly runs whose cost once grew with the square of the input:
#  1. a run that raises 10,000 "Unused EQU directive" warnings into the real
#     message view (shown offscreen), until the view has laid them out;
#  2. a run whose one operand is "1+1+...+1" of 1 MB (524,288 terms);
#  3. runs over chains of 10,000 and 100,000 EQUs, each naming the next, in
#     both line orders (the resolution once nested one call per link).
# Prints for each the median thread CPU time, then the median wall time as
# "messages 10000: <ms> ms", "expression <bytes> bytes (<terms> terms): <ms> ms"
# and "EQU chain <n> named below|above: <ms> ms".
# Usage: bench/asmfe_scale.sh [runs]   (builds Release into build/ first;
#        NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
runs="${1:-$(sized 3 1)}"
bench_build build bench_asmfe_scale

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$bench_dir/bin/bench_asmfe_scale" --messages "$(sized 10000 100)" "$runs" 2>/dev/null | tail -2
"$bench_dir/bin/bench_asmfe_scale" --expression "$(sized 1048576 1024)" "$runs" 2>/dev/null | tail -2
for n in $(sized "10000 100000" 100); do
  "$bench_dir/bin/bench_asmfe_scale" --equ-chain "$n" "$runs" 2>/dev/null | grep -E "^(thread CPU|EQU chain)"
done
