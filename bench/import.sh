#!/usr/bin/env bash
# Import page, "Convert all" on generated KCPSM6 code (labels, instructions,
# comments, blank lines) with the shipped PicoBlaze 6 filter: a -s script opens
# the file with importFiles.importFile, clicks "Convert &all" and times the
# click; it fails unless every line arrived and "Use converted file" is enabled.
# Prints one line per size, the median over the runs:
#   import convert all <lines> lines: <ms> ms
# Usage: bench/import.sh [runs] [lines...]   (default 3 runs of 2500 5000 10000
#        lines; builds Release into build/ first; NUBLO_JOBS limits the build
#        jobs; bench/common.bash: quick mode)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
runs="${1:-$(sized 3 1)}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=($(sized "2500 5000 10000" 200))
bench_build build nublo nublo_data

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for lines in "${sizes[@]}"; do
  awk -v n="$lines" 'BEGIN {
    for (i = 0; i < n; ++i) {
      k = int(i / 5)
      if (i % 5 == 0) print "loop" k ": LOAD s0, 01"
      else if (i % 5 == 1) print "  ADD s0, 01 ; count"
      else if (i % 5 == 2) print "  OUTPUT s0, 02"
      else if (i % 5 == 3) print ""
      else print "  JUMP loop" k
    }
  }' >"$tmp/src.psm"
  cat >"$tmp/run.js" <<JS
importFiles.importFile("$tmp/src.psm", "Xilinx PicoBlaze 6 (KCPSM6 syntax)");
var all = app.findChildren();
var convertAll = null, useFile = null, dst = null;
for (var i = 0; i < all.length; ++i) {
    if (all[i].objectName === "importDstEditor")
        dst = all[i];
    else if (String(all[i]).indexOf("QPushButton") === 0 && all[i].text === "Convert &all")
        convertAll = all[i];
    else if (String(all[i]).indexOf("QPushButton") === 0 && all[i].text === "Use converted file")
        useFile = all[i];
}
var start = Date.now();
convertAll.click();
var ms = Date.now() - start;
// The file's last line end gives one more, empty line.
var ok = String(dst.plainText).split("\\n").length === $lines + 1 && useFile.enabled;
print("convert all: " + ms + " ms, complete: " + ok);
app.exit(ok ? 0 : 1);
JS
  times=()
  for _ in $(seq "$runs"); do
    timeout 600 "$bench_dir/bin/nublo" -s "$tmp/run.js" >"$tmp/out" 2>&1 \
      || { echo "run of $lines lines failed with code $?" >&2; cat "$tmp/out" >&2; exit 1; }
    times+=($(sed -n 's/^convert all: \([0-9]*\) ms, complete: true$/\1/p' "$tmp/out"))
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "runs of $lines lines: ${times[*]} ms"
  echo "import convert all $lines lines: ${sorted[$((runs / 2))]} ms"
done
