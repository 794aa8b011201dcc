#!/usr/bin/env bash
# Makes docs/nublo.png, the README's picture of the window: the real program
# under a virtual X server (Xvfb), a copy of the PicoBlaze 6 example open, its
# program assembled and the simulator run to a breakpoint inside a call.
# Needs what `scripts/deps.sh test` installs (Xvfb, xauth, ImageMagick).
# Usage: scripts/screenshot.sh [nublo binary]   (default: builds Release into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
checkout="$(pwd)"
if [ $# -ge 1 ]; then
  nublo="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
else
  bash scripts/deps.sh test
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"${NUBLO_JOBS:-4}" --target nublo nublo_data >/dev/null
  nublo="$checkout/build/bin/nublo"
fi
source tests/e2e/xserver.bash
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp -R examples/pblaze6 "$tmp/pblaze6"
chmod -R u+w "$tmp/pblaze6"
mkdir -p "$tmp/config/Quarnel GmbH" "$tmp/runtime" "$tmp/data" && chmod 700 "$tmp/runtime"
# Fresh settings but for the window, which fills the virtual screen.
printf '[ModGui]\nwidth=1280\nheight=800\nx=0\ny=0\n' >"$tmp/config/Quarnel GmbH/Nublo.ini"

# The script leaves the program running with the simulator stopped on the
# breakpoint in delay.psm (SUB s1, 1), one call deep, and says so.
cat >"$tmp/shot.js" <<JS
project.open("$tmp/pblaze6/pblaze6.nublo") && assembler.run(0);
var main = sources.files()[0], delay = sources.files()[1];
editor.openFile(delay) && editor.setBreakpoint(delay, 5, true);
editor.openFile(main);
processor.simAction(0); processor.simAction(1);
print(processor.simState().depth == 1 ? "ready" : "not ready");
JS

cat >"$tmp/inner.sh" <<'SH'
set -u
nublo="$1"; tmp="$2"; out="$3"
export QT_QPA_PLATFORM=xcb NUBLO_SCRIPT_DEBUGGER=0
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" XDG_DATA_HOME="$tmp/data"
"$nublo" -s "$tmp/shot.js" 2>"$tmp/err" &
pid=$!
i=0
until grep -q '^ready$' "$tmp/err"; do
  i=$((i + 1))
  if grep -q '^not ready$' "$tmp/err" || ! jobs -rp | grep -qx "$pid" || [ "$i" -ge 600 ]; then
    echo "the window did not come to the simulator's breakpoint:"; cat "$tmp/err"
    kill "$pid" 2>/dev/null; exit 1
  fi
  sleep 0.1
done
# The splash screen goes 2.5 s after it came; everything is painted again by then.
sleep 4
import -window root "$out"
kill "$pid"; wait "$pid" 2>/dev/null
exit 0
SH

mkdir -p docs
XSERVER_SCREEN=1280x800x24 with_xserver bash "$tmp/inner.sh" "$nublo" "$tmp" "$tmp/shot.png"
# Compressed hard: the picture is committed.
convert "$tmp/shot.png" -strip -define png:compression-level=9 docs/nublo.png
echo "docs/nublo.png: $(identify -format '%wx%h, %k colours' docs/nublo.png)"
