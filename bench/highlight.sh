#!/usr/bin/env bash
# Highlighting speed with the full rule list on a 2000-line source.
# Usage: bench/highlight.sh   (builds Release into build-bench/; NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBLO_BENCH=ON >/dev/null
cmake --build build-bench -j"${NUBLO_JOBS:-4}" --target bench_highlight >/dev/null
build-bench/bench/bench_highlight
