#!/usr/bin/env bash
# Installs what is missing, builds Nublo (Debug, warnings as errors) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh test
unset DISPLAY
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR; XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_CONFIG_HOME; XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"' EXIT
# NUBLO_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer;
# give it its own build folder, e.g. NUBLO_TEST_BUILD=build-asan.
BUILD="${NUBLO_TEST_BUILD:-build-test}"
SANITIZE="${NUBLO_SANITIZE:-OFF}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUBLO_WERROR=ON -DNUBLO_SANITIZE="$SANITIZE" \
  -DNUBLO_SHARED_CORE=ON -DNUBLO_BENCH=ON >/dev/null
# Automoc misses a new Q_OBJECT header of an existing build folder unless it
# scans again; its own cache keeps the rescan cheap.
find "$BUILD" -path '*_autogen/timestamp' -delete 2>/dev/null || true
if ! cmake --build "$BUILD" -j"$(nproc)" > "$BUILD/build.log" 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\]' "$BUILD/build.log" | tail -200
  echo "build failed" >&2
  exit 1
fi
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --timeout 300
