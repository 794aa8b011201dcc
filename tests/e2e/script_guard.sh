#!/usr/bin/env bash
# What a script holds of the program's objects, on the real program: a
# connection to a page's member goes with the page when it is closed (no
# error, code 0); the guards of the objects cannot be deleted or replaced,
# so a call stays refused once the end is due; and a property write is
# refused once the end is due as a method call is (the page keeps its text,
# the file is not written).
# Usage: script_guard.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/templates" "$tmp/templates"

cat >"$tmp/template.js" <<'JS'
project.open(PRJ);
editor.openFile(sources.files()[1]);
var page = null;
app.findChildren().forEach(function (o) {
    if (typeof o.showLeftMarginContextMenu == "function" && o.visible) page = o;
});
STEPS
print("after");
app.exit(0);
JS

# <name>|<steps>|<exit code>|<patterns expected, "@@" between>|<pattern absent>
rows() {
  cat <<'ROWS'
connection to a page's member, page closed|app.windowTitleChanged.connect(page.appendPlainText); app.windowTitle = "one"; editor.closeFile(); app.windowTitle = "two";|0|^after$|Uncaught exception
connection to a receiver and member, page closed|app.windowTitleChanged.connect(page, page.appendPlainText); app.windowTitle = "one"; editor.closeFile(); app.windowTitle = "two";|0|^after$|Uncaught exception
connection to a receiver and member's name, page closed|app.windowTitleChanged.connect(page, "appendPlainText"); app.windowTitle = "one"; editor.closeFile(); app.windowTitle = "two";|0|^after$|Uncaught exception
guard deleted once the end is due|app.exit(0); print("deleted=" + delete project.open); print("open=" + project.open(PRJ));|0|^deleted=false$@@^open=false$@@^warning: project\.open not done: Nublo is ending\.$|Open project: .*pblaze3
guard replaced once the end is due|app.exit(0); project.close = function () { return "replaced"; }; print("close=" + project.close());|0|^close=false$@@^warning: project\.close not done: Nublo is ending\.$|Close project: Done
property written once the end is due|app.exit(0); page.plainText = "; changed after the end\n"; print("saved=" + editor.saveFile()); print("text=" + page.plainText.indexOf("changed after"));|0|^warning: nsModEditor::EditorWidget\.plainText not done: Nublo is ending\.$@@^text=-1$|ends without saving
ROWS
}

while IFS='|' read -r name steps code expected absent; do
  rm -rf "$tmp/pblaze6" "$tmp/pblaze3"
  cp -r "$src/examples/pblaze6" "$tmp/pblaze6"
  cp -r "$src/examples/pblaze3" "$tmp/pblaze3"
  chmod -R u+w "$tmp"
  second="$(ls "$tmp/pblaze6/src/"*.psm | sort | sed -n 2p)"
  cp "$tmp/pblaze6/src/main.psm" "$tmp/main.before"
  steps="${steps//PRJ/\"$tmp/pblaze3/pblaze3.nublo\"}"
  fill "$tmp/template.js" "$tmp/case.js" "PRJ=\"$tmp/pblaze6/pblaze6.nublo\"" "STEPS=$steps"
  timeout 60 "$nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit code $rc, expected $code (139: crashed)"
  mapfile -t patterns < <(printf '%s\n' "${expected//@@/$'\n'}")
  for p in "${patterns[@]}"; do
    [ -z "$p" ] || grep -q -- "$p" "$tmp/err" || fail "$name: no line matching: $p"
  done
  [ -z "$absent" ] || ! grep -q -- "$absent" "$tmp/err" || fail "$name: a line matching: $absent"
  cmp -s "$tmp/pblaze6/src/main.psm" "$tmp/main.before" || fail "$name: src/main.psm changed"
  [ -n "$second" ] || fail "$name: the example has no second source"
done < <(rows)

finish
