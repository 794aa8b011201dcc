#!/usr/bin/env bash
# Measures the time from process start to a script-driven exit.
# Usage: bench/startup.sh [runs]   (builds Release into build/ first;
#        NUBLO_JOBS limits the build jobs; bench/common.bash: quick mode)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
runs="${1:-$(sized 7 1)}"
bench_build build nublo

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
echo 'app.exit();' > "$tmp/exit.js"

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  # A run that does not end with code 0 measured nothing.
  timeout 60 "$bench_dir/bin/nublo" -s "$tmp/exit.js" >/dev/null 2>&1 || { echo "run failed with code $?" >&2; exit 1; }
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to script exit: median ${sorted[$((runs / 2))]} ms over $runs runs (${times[*]} ms)"
