#!/usr/bin/env bash
# A new user's first start as run.sh does it (scripts/start.sh with the built
# program): the examples are copied once into the user's data folder, the copy
# of the example project opens with its main source on a page, and closing the
# program writes only the copy, never the checkout.
# Usage: first_start.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

# A checkout of our own, so that a fault could never write the real one.
mkdir -p "$tmp/checkout/scripts"
cp "$src/scripts/start.sh" "$tmp/checkout/scripts/"
cp -R "$src/examples" "$tmp/checkout/examples"
export XDG_DATA_HOME="$tmp/data"
copy="$tmp/data/Quarnel GmbH/Nublo/examples/pblaze6"

cat >"$tmp/first.js" <<JS
print("project=" + project.prjFileName());
print("main=" + editor.selectFile("$copy/src/main.psm"));
app.close();
JS
timeout 120 bash "$tmp/checkout/scripts/start.sh" "$nublo" -s "$tmp/first.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "first start: exit code $rc, expected 0"
grep -qx "project=pblaze6.nublo" "$tmp/err" || fail "first start: the example project was not opened"
grep -qx "main=true" "$tmp/err" || fail "first start: the main source is not on a page"
[ -f "$copy/pblaze6.nublo" ] || fail "first start: no copy of the example project"
diff -r "$src/examples" "$tmp/checkout/examples" >"$tmp/diff" || { cat "$tmp/diff"; fail "the checkout's examples were written"; }

# The second start opens the same copy again; it is not copied over.
echo "; the user's own" >"$copy/src/mine.psm"
echo 'print("project=" + project.prjFileName()); app.close();' >"$tmp/second.js"
timeout 120 bash "$tmp/checkout/scripts/start.sh" "$nublo" -s "$tmp/second.js" >"$tmp/out" 2>"$tmp/err"
grep -qx "project=pblaze6.nublo" "$tmp/err" || fail "second start: the example project was not opened"
[ -f "$copy/src/mine.psm" ] || fail "second start: the copy was replaced"
diff -r "$src/examples" "$tmp/checkout/examples" >"$tmp/diff" || { cat "$tmp/diff"; fail "the checkout's examples were written"; }

# A project named on the command line is opened as given, without the example.
cp -R "$src/examples/pblaze6" "$tmp/own"
mv "$tmp/own/pblaze6.nublo" "$tmp/own/own.nublo"
cat >"$tmp/own.js" <<JS
print("project=" + project.prjFileName() + " " + editor.selectFile("$tmp/own/src/main.psm"));
app.close();
JS
timeout 120 bash "$tmp/checkout/scripts/start.sh" "$nublo" "$tmp/own/own.nublo" -s "$tmp/own.js" >"$tmp/out" 2>"$tmp/err"
grep -qx "project=own.nublo true" "$tmp/err" || fail "a named project was not the one opened"

finish
