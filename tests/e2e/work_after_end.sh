#!/usr/bin/env bash
# Once the program's end is due (app.exit(n), a close agreed, put off or
# being made), a script call that would begin work (open or close a project,
# open, create or change a page, an assembly run, a simulator command)
# begins nothing, gives false and says so on standard error:
#   warning: <call> not done: Nublo is ending.
# A project change that waited behind a run is dropped the same way when the
# end came meanwhile. The rest of the script runs on, and the program ends
# with the code of its end. simAction() gives false whenever it did nothing.
# Usage: work_after_end.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/templates" "$tmp/templates"

# The script: the project, a page open, then FIRST either directly or in a
# handler during an endless simulator run, and THEN after it.
cat >"$tmp/template.js" <<'JS'
project.open(PRJ) && assembler.run(0);
editor.openFile(MAIN);
function page() {
    var found = null;
    app.findChildren().forEach(function (o) {
        if (typeof o.showLeftMarginContextMenu == "function" && o.visible) found = o;
    });
    return found;
}
var fired = false;
function first() { FIRST }
function once() { if (!fired) { fired = true; print("handler"); first(); } }
if (CONTEXT == "direct") {
    first();
} else {
    processor.simAction(0);
    app.findChildren().forEach(function (o) {
        if (String(o).indexOf("nsProc::ProcSimEdtNumeric") === 0)
            o["textChanged(QString)"].connect(once);
    });
    processor.simAction(1); // no breakpoint: runs until stopped
}
print("returned");
THEN
JS

notdone() { printf '^warning: %s not done: Nublo is ending\\.$' "$1"; }
nb() { printf '"%s/%s/%s.nublo"' "$tmp" "$1" "$1"; }
tabs='app.findChildren().forEach(function (o) { if (String(o).indexOf("QTabWidget") === 0) o["currentChanged(int)"].connect(function () { if (!late) { late = true; print("tab handler"); print("late open=" + project.open(OTHER)); } }); });'

# <processor>|<context>|<first calls>|<then>|<code>|<patterns expected, "@@" between>|<pattern absent>
rows() {
  cat <<ROWS
pblaze6|direct|app.close();|print("open=" + editor.openFile(MAIN));|0|^open=false\$@@$(notdone editor.openFile)|ends without saving
pblaze6|direct|p = page(); app.exit(4);|print("append=" + p.appendPlainText("; late"));|4|^append=false\$@@$(notdone nsModEditor::EditorWidget.appendPlainText)|ends without saving
pblaze6|direct|processor.simAction(0); app.exit(3);|print("sim=" + processor.simAction(1)); print("new=" + editor.newFile("; x"));|3|^sim=false\$@@$(notdone processor.simAction)@@^new=false\$@@$(notdone editor.newFile)|ends without saving
pblaze6|simulator run|project.close(); print("step=" + processor.simAction(2));|app.exit(0);|0|^step=false\$@@^info: Close project: Done\$|not done
ROWS
  local p other
  for p in pblaze6 pblaze3 mico8; do
    other=pblaze3
    [ "$p" = pblaze3 ] && other=mico8
    cat <<ROWS
$p|direct|app.close();|print("open=" + project.open(OTHER)); print("run=" + assembler.run(1));|0|^open=false\$@@$(notdone project.open)@@^run=false\$@@$(notdone assembler.run)|Open project: $tmp/$other
$p|simulator run|app.close(); print("open=" + project.open(OTHER));||0|^open=false\$@@$(notdone project.open)@@^info: Close project: Done\$|Open project: $tmp/$other
$p|simulator run|project.open(OTHER); app.close();||0|$(notdone project.open)@@^info: Close project: Done\$|Open project: $tmp/$other
$p|simulator run|late = false; $tabs app.close();||0|^tab handler\$@@^late open=false\$@@$(notdone project.open)|Open project: $tmp/$other
ROWS
  done
}

while IFS='|' read -r proc context first then code expected absent; do
  what="$first $then ($proc, $context)"
  for p in pblaze6 pblaze3 mico8; do
    rm -rf "$tmp/$p"
    cp -r "$src/examples/$p" "$tmp/$p"
  done
  chmod -R u+w "$tmp"
  other=pblaze3
  [ "$proc" = pblaze3 ] && other=mico8
  main="$(ls "$tmp/$proc/src/"*.psm | head -1)"
  cp "$main" "$tmp/main.before"
  fill "$tmp/template.js" "$tmp/case.js" "FIRST=$first" "THEN=$then" "CONTEXT=\"$context\"" \
    "PRJ=$(nb "$proc")" "OTHER=$(nb "$other")" "MAIN=\"$main\""
  timeout 60 "$nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (124: did not end, 139: crashed)"
  [ "$context" = direct ] || grep -qx handler "$tmp/err" || fail "$what: the handler was not called"
  grep -qx returned "$tmp/err" || fail "$what: the script did not go on"
  mapfile -t patterns < <(printf '%s\n' "${expected//@@/$'\n'}")
  for p in "${patterns[@]}"; do
    [ -z "$p" ] || grep -q -- "$p" "$tmp/err" || fail "$what: no line matching: $p"
  done
  [ -z "$absent" ] || ! grep -q -- "$absent" "$tmp/err" || fail "$what: a line matching: $absent"
  ! grep -q "Uncaught exception" "$tmp/err" || fail "$what: a script error"
  # A project closed once, not switched under the close.
  n=$(grep -c "^info: Close project: Done$" "$tmp/err")
  [ "$n" -le 1 ] || fail "$what: the project closed $n times"
  cmp -s "$main" "$tmp/main.before" || fail "$what: the source changed"
done < <(rows)

finish
