#!/usr/bin/env bash
# A full disk in the real program: the project, its sources and the settings
# live on a small tmpfs filled to the last block. Saving a source over an
# existing one fails and says so, the first window close is refused because the
# project cannot be written, the second ends the program, and every file on
# the disk keeps its old bytes. Needs root to mount the tmpfs; skipped otherwise.
# Usage: full_disk.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: mounting a tmpfs needs root"
  exit 77
fi
disk="$tmp/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=512k tmpfs "$disk"; then
  echo "skipped: no tmpfs could be mounted"
  exit 77
fi
trap 'umount "$disk"; rm -rf "$tmp"' EXIT

cp -r "$src/examples/pblaze6" "$disk/prj"
export XDG_CONFIG_HOME="$disk/config"
main="$disk/prj/src/main.psm"
delay="$disk/prj/src/delay.psm"

# A first run on the empty disk leaves a project file and a settings file.
cat >"$tmp/first.js" <<END
print("opened=" + editor.openFile("$main"));
app.close();
END
timeout 120 "$nublo" "$disk/prj/pblaze6.nublo" -s "$tmp/first.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "first run: exit code $rc, expected 0"
grep -qx "opened=true" "$tmp/err" || fail "first run: the source did not open"
settings="$(find "$disk/config" -name '*.ini' | head -n 1)"
[ -n "$settings" ] || fail "first run: no settings file written"
mkdir -p "$tmp/before"
cp "$main" "$delay" "$disk/prj/pblaze6.nublo" "$tmp/before/"
[ -z "$settings" ] || cp "$settings" "$tmp/before/settings.ini"

# Bounded: twice the size of the tmpfs fills it to the last block.
mountpoint -q "$disk" && head -c 1048576 /dev/zero >"$disk/fill" 2>/dev/null
[ "$(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ')" = "0" ] || fail "the disk is not full"

cat >"$tmp/full.js" <<END
print("selected=" + editor.selectFile("$main"));
print("save=" + editor.saveFile());
print("opened=" + editor.openFile("$delay"));
print("saveAs=" + editor.saveFileAs("$main"));
print("first=" + app.close());
print("second=" + app.close());
END
timeout 120 "$nublo" "$disk/prj/pblaze6.nublo" -s "$tmp/full.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "full disk: exit code $rc, expected 0"
grep -qx "selected=true" "$tmp/err" || fail "full disk: the source page did not come back"
grep -qx "save=false" "$tmp/err" || fail "full disk: saving a source reported success"
grep -qx "opened=true" "$tmp/err" || fail "full disk: the second source did not open"
grep -qx "saveAs=false" "$tmp/err" || fail "full disk: saving over an existing source reported success"
grep -qx "first=false" "$tmp/err" || fail "full disk: the program closed although the project could not be saved"
grep -qx "second=true" "$tmp/err" || fail "full disk: the second close was refused too"
cmp -s "$tmp/before/main.psm" "$main" || fail "full disk: the source lost its bytes"
cmp -s "$tmp/before/delay.psm" "$delay" || fail "full disk: the other source changed"
cmp -s "$tmp/before/pblaze6.nublo" "$disk/prj/pblaze6.nublo" || fail "full disk: the project file changed"
if [ -n "$settings" ]; then
  cmp -s "$tmp/before/settings.ini" "$settings" || fail "full disk: the settings file changed"
fi
leftovers="$(find "$disk" -type f ! -name fill ! -name '*.psm' ! -name '*.nublo' ! -name '*.ini')"
[ -z "$leftovers" ] || fail "full disk: files left behind: $leftovers"

finish
