#!/usr/bin/env bash
# Saving a source that the user may write in a folder he may not: the program
# writes the file in place and reports success. Run as root, the program is
# started as the user "nobody" (root ignores the folder's rights); skipped when
# that is not possible.
# Usage: locked_folder.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

chmod 755 "$tmp"
prj="$tmp/prj"
cp -r "$src/examples/pblaze6" "$prj"
main="$prj/src/main.psm"
delay="$prj/src/delay.psm"
mkdir -p "$tmp/home" "$tmp/config" "$tmp/runtime"
chmod 700 "$tmp/runtime"

run=()
if [ "$(id -u)" -eq 0 ]; then
  if ! command -v setpriv >/dev/null 2>&1 || ! id nobody >/dev/null 2>&1; then
    echo "skipped: running as root without a way to drop the rights"
    exit 77
  fi
  user="nobody"
  chown -R "$user" "$tmp/home" "$tmp/config" "$tmp/runtime" "$prj"
  run=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups
       env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime")
  chown root "$prj/src"
  if setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups test -w "$prj/src" \
    || ! setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups test -x "$nublo"; then
    echo "skipped: the folders here do not let a plain user run the test"
    exit 77
  fi
fi
chmod 555 "$prj/src"
trap 'chmod 755 "$prj/src" 2>/dev/null; rm -rf "$tmp"' EXIT

cat >"$tmp/save.js" <<END
print("opened=" + editor.openFile("$delay"));
print("saved=" + editor.saveFileAs("$main"));
app.exit();
END
timeout 120 "${run[@]}" "$nublo" -s "$tmp/save.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
grep -qx "opened=true" "$tmp/err" || fail "the source did not open"
grep -qx "saved=true" "$tmp/err" || fail "the save into the locked folder failed"
cmp -s "$delay" "$main" || fail "the file does not hold the saved text"
[ "$(ls -A "$prj/src" | wc -l)" -eq 2 ] || fail "files left behind in the folder"

finish
