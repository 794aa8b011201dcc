#!/usr/bin/env bash
# Starts the real program in a real X server (Xvfb), takes a screenshot of the
# whole screen and checks that the window was drawn: not a blank screen.
# Skipped (exit 0 with a note) where Xvfb or ImageMagick's import is missing.
# Usage: xvfb_window.sh <nublo> <source dir>
set -u
nublo="$1"
source "$(dirname "$0")/xserver.bash"
if ! have_xserver; then
  echo "skipped: Xvfb, xauth or mcookie not found"
  exit 0
fi
for tool in import identify xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool not found"
    exit 0
  fi
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/inner.sh" <<'EOF'
set -u
nublo="$1"; out="$2"
export QT_QPA_PLATFORM=xcb
"$nublo" &
pid=$!
i=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Nublo'; do
  i=$((i + 1))
  # Asked of the shell's jobs: once ended, the number may be another's.
  if ! jobs -rp | grep -qx "$pid"; then echo "the program ended before its window appeared"; exit 1; fi
  if [ "$i" -ge 300 ]; then echo "window did not appear"; kill "$pid"; exit 1; fi
  sleep 0.1
done
sleep 2
import -window root "$out"
kill "$pid"; wait "$pid" 2>/dev/null
exit 0
EOF

timeout 120 bash -c 'source "$1"; shift; with_xserver "$@"' _ "$(dirname "$0")/xserver.bash" \
  bash "$tmp/inner.sh" "$nublo" "$tmp/shot.png" || { echo "FAIL: no screenshot"; exit 1; }
colours=$(identify -format '%k' "$tmp/shot.png")
if [ "$colours" -le 20 ]; then
  echo "FAIL: blank screen ($colours colours)"
  exit 1
fi
echo "ok: $(identify -format '%wx%h' "$tmp/shot.png"), $colours colours"
