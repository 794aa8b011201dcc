#!/usr/bin/env bash
# Assembles a generated 4096-instruction PicoBlaze 6 program (EQUs, labels,
# conditional jumps and calls, every instruction kind):
#  1. through the real program: open the project, run the assembler, write the
#     HEX file, exit (a -s script); median wall time and lines per second;
#  2. in-process: every assembly stage and the HEX writer, without start-up.
# The in-process runs print each wall time, the median thread CPU time, and last
# the median wall time; the last line reads "assemble in-process: <ms> ms, <words> words, <lines> lines" (median).
# Usage: bench/assemble.sh [runs]   (builds Release into build/ first;
#        NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
runs="${1:-$(sized 7 1)}"
bench_build build nublo bench_assemble

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

lines=$("$bench_dir/bin/bench_assemble" --generate "$tmp/prj" "$(sized 4096 256)" 2>/dev/null | tail -1)
# The recipe of the README: open, assemble with "Write output files button 1", exit code by the result.
cat > "$tmp/build.js" <<JS
var ok = project.open("$tmp/prj/bench.nublo") && assembler.run(1);
app.exit(ok ? 0 : 1);
JS

times=()
for _ in $(seq "$runs"); do
  rm -f "$tmp/prj/bench.hex"
  start=$(date +%s%N)
  timeout 120 "$bench_dir/bin/nublo" -s "$tmp/build.js" >/dev/null 2>&1 || { echo "run failed with code $?" >&2; exit 1; }
  end=$(date +%s%N)
  [ -s "$tmp/prj/bench.hex" ] || { echo "no HEX file written" >&2; exit 1; }
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
echo "real program (start, open, assemble, write HEX, exit): median ${median} ms over $runs runs (${times[*]} ms)," \
  "$(( lines * 1000 / (median > 0 ? median : 1) )) lines/s for $lines lines"

"$bench_dir/bin/bench_assemble" --run "$tmp/prj" $(( runs * 3 )) 2>/dev/null | tail -3
