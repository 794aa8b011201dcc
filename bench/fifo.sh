#!/usr/bin/env bash
# Port writes into the automatically added FIFO view: time per write for runs of growing length.
# Usage: bench/fifo.sh   (builds Release into build-bench/; NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBLO_BENCH=ON >/dev/null
cmake --build build-bench -j"${NUBLO_JOBS:-4}" --target bench_fifo >/dev/null
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_fifo
