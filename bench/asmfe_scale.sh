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
runs="${1:-3}"
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBLO_BENCH=ON >/dev/null
cmake --build build -j"${NUBLO_JOBS:-$(nproc)}" --target bench_asmfe_scale >/dev/null

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

build/bin/bench_asmfe_scale --messages 10000 "$runs" 2>/dev/null | tail -2
build/bin/bench_asmfe_scale --expression 1048576 "$runs" 2>/dev/null | tail -2
for n in 10000 100000; do
  build/bin/bench_asmfe_scale --equ-chain "$n" "$runs" 2>/dev/null | grep -E "^(thread CPU|EQU chain)"
done
