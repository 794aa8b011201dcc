#!/usr/bin/env bash
# Installs what is missing, builds Nublo (Release) and starts it with the example project.
# Extra arguments go to the program, e.g. ./run.sh -s script.js
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
if [ $# -eq 0 ] && [ -f examples/pblaze6/pblaze6.nublo ]; then
  set -- "$PWD/examples/pblaze6/pblaze6.nublo"
fi
exec build/bin/nublo "$@"
