#!/usr/bin/env bash
# Simulator port traffic in the real window (offscreen): the shipped
# PicoBlaze 6 example run for 10 s, FIFO writes and memory reads run to a
# breakpoint, and each simulator writing without end to a port without a
# device. The first line reads
#   example run: <N> M instructions/s, longest gap between event turns <ms> ms, memory growth <MB>
# and the last three
#   FIFO run <processor>: longest stretch between event turns <ms> ms of thread time (bound 100 ms)
# with ", OVER" after the bound, and the bench failing, for a stretch over it.
# Usage: bench/simio.sh   (builds Release into build/; NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
bench_build build bench_simio nublo_data
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
# The program's list dumps go to standard output: only the figures are kept.
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" \
  NUBLO_BENCH_QUICK="$bench_quick" "$bench_dir/bench/bench_simio" 2>/dev/null | grep -E '^(example run|PicoBlaze 6|Mico8|FIFO run)'
