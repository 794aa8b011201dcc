#!/usr/bin/env bash
# The editor inside the real program: a script writes a project source through
# an editor page and leaves; the next start with the project finds the page
# open again, under a window title that names the project.
# Usage: editor_pages.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
main="$tmp/prj/src/main.psm"

cat >"$tmp/write.js" <<EOF
// The example opens with its main source on a page; start from none.
editor.closeAllFiles();
editor.newFile("; written through an editor page\n");
print("saved=" + editor.saveFileAs("$main"));
app.close();
EOF
timeout 120 "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/write.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "first run: exit code $rc, expected 0"
grep -qx "saved=true" "$tmp/err" || fail "first run: the page was not saved"
[ "$(cat "$main")" = "; written through an editor page" ] || fail "first run: the source on disk is not the page's text"
grep -q "<openFiles>src&amp;#47;main.psm</openFiles>" "$tmp/prj/pblaze6.nublo" \
  || fail "first run: the open page is not kept in the project file"

cat >"$tmp/check.js" <<EOF
print("reopened=" + editor.selectFile("$main"));
print("other=" + editor.selectFile("$tmp/prj/src/delay.psm"));
print("title=" + app.windowTitle);
app.close();
EOF
timeout 120 "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/check.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "second run: exit code $rc, expected 0"
grep -qx "reopened=true" "$tmp/err" || fail "second run: the page did not come back with the project"
grep -qx "other=false" "$tmp/err" || fail "second run: a page that was never open came back"
grep -q "^title=.*pblaze6.nublo.*PicoBlaze 6 example" "$tmp/err" || fail "second run: the window title does not name the project"

finish
