#!/usr/bin/env bash
# The settings dialog stays open while projects come and go. Whatever order a
# script takes, applying it never writes pages filled for another project, or
# for none, into the project open now: the PicoBlaze 3 project's file stays
# byte for byte as its own save leaves it. A page changed after the project
# was opened is applied.
# A project without project information shows its empty title on the "Info"
# page, which refuses an apply, with a window as without one; only without
# one is the message also written to standard error.
# Usage: settings_project_pages.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"

# run <dir> <script body> [exit code]: runs the program in <dir> with the
# script, which then ends the program with the code (an expression, default
# 0); leaves rc in $rc
run() {
  printf '%s\napp.exit(%s);\n' "$2" "${3:-0}" >"$1/run.js"
  (cd "$1" && timeout 60 "$nublo" -s run.js >"$tmp/out" 2>"$tmp/err")
  rc=$?
}

# The PicoBlaze 3 project goes twice through the ordinary order, project
# first, then the dialog applied: the file it leaves is the one each case must
# keep. (The file also records the tabs in front, which settle on the second
# run.)
base="$tmp/base"
mkdir -p "$base"
cp -r "$src/examples/pblaze6" "$src/examples/pblaze3" "$base/"
chmod -R u+w "$base"
# The always shown "Editor" page holds one project value too.
sed -i 's|<tabIndent>4</tabIndent>|<tabIndent>8</tabIndent>|' "$base/pblaze6/pblaze6.nublo"
for _ in 1 2; do
  run "$base" "project.open('$base/pblaze3/pblaze3.nublo'); config.openDialog('Sources'); config.closeDialog(true);"
  [ "$rc" -eq 0 ] || fail "ordinary order: exit code $rc, expected 0"
done

# fresh <case>: a copy of both projects in $tmp/<case>, A another project, B
# the PicoBlaze 3 one.
fresh() {
  dir="$tmp/$1"
  cp -r "$base" "$dir"
  A="$dir/pblaze6/pblaze6.nublo"
  B="$dir/pblaze3/pblaze3.nublo"
}

# The orders: name | script (A another project, B the PicoBlaze 3 one).
cases=(
  "dialog first|config.openDialog('Sources'); project.open('@B'); config.closeDialog(true);"
  "after another project was opened and closed|project.open('@A'); project.close(); config.openDialog('Sources'); project.open('@B'); config.closeDialog(true);"
  "another project open when the dialog opened|project.open('@A'); config.openDialog('Assembler'); project.open('@B'); config.closeDialog(true);"
  "another project closed while the dialog was open|project.open('@A'); config.openDialog('Assembler'); project.close(); project.open('@B'); config.closeDialog(true);"
  "after applying a page of another project|project.open('@A'); config.openDialog('Assembler'); project.close(); config.closeDialog(true); config.openDialog(); project.open('@B'); config.closeDialog(true);"
)
n=0
for c in "${cases[@]}"; do
  name="${c%%|*}"
  n=$((n + 1))
  fresh "case$n"
  body="${c#*|}"
  body="${body//@A/$A}"
  body="${body//@B/$B}"
  run "$dir" "$body"
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc, expected 0"
  grep -q "No assembler backend" "$tmp/err" && fail "$name: the project lost its processor"
  cmp -s "$B" "$base/pblaze3/pblaze3.nublo" || { fail "$name: the project file changed"; diff "$base/pblaze3/pblaze3.nublo" "$B"; }
done

# A page changed for the open project is applied, also when the dialog was
# opened before the project.
fresh changed
run "$dir" "config.openDialog(); project.open('$B');
config.selectDialogPageByTitle('Assembler');
app.findChild('behaviorEqu').currentIndex = 2;
app.findChild('titleEdit').text = 'Changed title';
config.closeDialog(true);
print('equ=' + (app.findChild('behaviorEqu') === null) + ' title=' + project.prjTitle());"
[ "$rc" -eq 0 ] || fail "changed page: exit code $rc, expected 0"
grep -qx "equ=true title=Changed title" "$tmp/err" || fail "changed page: dialog not closed or title not applied"
grep -q "<equ>2</equ>" "$B" || fail "changed page: the assembler page's value is not in the project file"
grep -q "<title>Changed title</title>" "$B" || fail "changed page: the title is not in the project file"
grep -q "<srcFiles>src&amp;#47;main.psm:src&amp;#47;delay.psm:src&amp;#47;isr.psm</srcFiles>" "$B" \
  || fail "changed page: the source list changed"

# The exit code tells: 10 the title field is empty, 20 it is enabled, 1 the
# dialog is still open after the apply.
fresh noinfo
sed '/<PrjInfo>/,/<\/PrjInfo>/d' "$B" >"$dir/pblaze3/noinfo.nublo"
info="project.open('$dir/pblaze3/noinfo.nublo'); config.openDialog('Info');
var t = app.findChild('titleEdit');
var code = (t.text === '' ? 10 : 0) + (t.enabled ? 20 : 0);
config.closeDialog(true);
code += app.findChild('titleEdit') !== null ? 1 : 0;"
run "$dir" "$info" code
[ "$rc" -eq 31 ] || fail "no project information, offscreen: exit code $rc, expected 31"
grep -qx "error: Invalid configuration." "$tmp/err" || fail "no project information, offscreen: no error on stderr"
if have_xserver; then
  (unset QT_QPA_PLATFORM; with_xserver run "$dir" "$info" code; exit "$rc")
  rc=$?
  [ "$rc" -eq 31 ] || fail "no project information, with a display: exit code $rc, expected 31"
  grep -q "Invalid configuration" "$tmp/err" && fail "no project information, with a display: message on stderr"
fi

finish
