#!/usr/bin/env bash
# Installs what is missing, builds Nublo (Release) and starts it with the example
# project, copied once into the user's data folder (never the checkout's own files).
# Extra arguments go to the program, e.g. ./run.sh -s script.js
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
# Opens the user's copy of the example project unless a project file is named.
exec bash scripts/start.sh build/bin/nublo "$@"
