#!/usr/bin/env bash
# Port writes into the automatically added FIFO view: time per write for runs of growing length.
# Usage: bench/fifo.sh   (builds Release into build-bench/; NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
bench_build build-bench bench_fifo
QT_QPA_PLATFORM=offscreen NUBLO_BENCH_QUICK="$bench_quick" "$bench_dir/bench/bench_fifo"
