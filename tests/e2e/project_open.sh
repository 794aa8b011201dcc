#!/usr/bin/env bash
# Opens the example project with the real program: a script reads the project,
# adds a source, and closes the window, which runs the exit passes: the project
# file and the settings file are written.
# Usage: project_open.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
echo "; extra source" > "$tmp/prj/src/extra.psm"
cat >"$tmp/run.js" <<'EOF'
print("title=" + project.prjTitle());
print("files=" + sources.files().length);
sources.addFile("src/extra.psm");
app.close();
EOF

timeout 120 "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
grep -qx "title=PicoBlaze 6 example" "$tmp/err" || fail "project title not read"
grep -qx "files=2" "$tmp/err" || fail "source list not read"
grep -q "src&amp;#47;extra.psm" "$tmp/prj/pblaze6.nublo" || fail "added source not saved with the project"
[ -f "$tmp/config/Quarnel GmbH/Nublo.ini" ] || fail "settings file not written at close"
grep -q "^\[ModGui\]" "$tmp/config/Quarnel GmbH/Nublo.ini" || fail "window settings not in the settings file"

# A project file that is not XML is reported and the script does not run.
echo "not xml" > "$tmp/broken.nublo"
echo 'print("script ran"); app.exit();' > "$tmp/ran.js"
timeout 5 "$nublo" "$tmp/broken.nublo" -s "$tmp/ran.js" >"$tmp/out" 2>"$tmp/err"
grep -qx "script ran" "$tmp/err" && fail "script ran after a project that could not be opened"

finish
