#!/usr/bin/env bash
# A script's handler that runs inside a widget's own work, on the real
# program: messages written while the message view lays out its rows (also
# the program's close there), the view's own clear() under an open group
# and from a handler of its model as a row goes into a group, functions
# connected to the view's scroll bars and to its rows being expanded or
# collapsed that clear it and warn while a project is opened and assembled
# in a style sheet's font, and the import page's Restart or an import asked
# for while Restart clears the page. No crash, exit code 0, every message
# once and in order, the project assembled, and the page restarted once.
# Usage: handler_in_widget_work.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/pblaze6"
mkdir "$tmp/parts"
cp -r "$src/examples/pblaze6" "$src/examples/templates" "$tmp/parts/"
cp -r "$src/examples/import" "$tmp/import"
chmod -R u+w "$tmp"

cat >"$tmp/view.js" <<'JS'
function view() { return app.findChildren().filter(function (o) { return String(o).indexOf("nsModMsg::MsgViewer(") === 0; })[0]; }
JS

cat >"$tmp/layout.js" <<'JS'
var bar = view().findChildren().filter(function (o) { return String(o).indexOf("QScrollBar(") === 0 && o.orientation == 2; })[0];
var n = 0;
bar.rangeChanged.connect(function () { if (n++ < 20) msg.showInfoMessage("in handler " + n); else END; });
for (var i = 0; i < 8; ++i) msg.showInfoMessage("x" + i);
JS

cat >"$tmp/clear.js" <<'JS'
msg.openMessageGroup("outer");
msg.showWarningMessage("inside");
view().clear();
msg.showInfoMessage("after clear");
msg.closeMessageGroup(true);
print("top level rows " + view().topLevelItemCount);
var model = view().findChildren().filter(function (o) { return String(o).indexOf("QTreeModel(") === 0; })[0];
var cleared = 0;
msg.openMessageGroup("group");
model.rowsAboutToBeInserted.connect(function () { if (!cleared++) view().clear(); });
msg.showInfoMessage("going in");
msg.showInfoMessage("after the clear");
print("rows after the model's handler cleared " + view().topLevelItemCount);
app.exit(0);
JS

cat >"$tmp/parts.js" <<'JS'
var v = view(), fired = 0, inside = false, off = false;
function clearAndWarn(what) {
  return function () {
    if (off || inside || fired >= 300) return;
    inside = true;
    ++fired;
    v.clear();
    msg.showWarningMessage(what + " " + fired);
    inside = false;
  };
}
v.findChildren().forEach(function (o) { if (String(o).indexOf("QScrollBar(") === 0) {
  o.rangeChanged.connect(clearAndWarn("range")); o.valueChanged.connect(clearAndWarn("value")); } });
v.expanded.connect(clearAndWarn("expanded"));
v.collapsed.connect(clearAndWarn("collapsed"));
for (var i = 0; i < 20; ++i) msg.showInfoMessage("before " + i);
v.styleSheet = "font-size: 18pt";
var assembled = [];
for (var run = 0; run < 2; ++run)
  assembled.push(project.open(PRJ) && assembler.run(1));
off = true;
print("handlers ran " + (fired > 0) + ", assembled " + assembled.join(" "));
v.clear();
msg.openMessageGroup("A");
msg.showWarningMessage("a");
msg.closeMessageGroup(true);
print("rows once the handlers are off " + v.topLevelItemCount);
app.exit(0);
JS

cat >"$tmp/restart.js" <<'JS'
project.open(PRJ);
importFiles.importFile(SRC, "Xilinx PicoBlaze 6 (KCPSM6 syntax)");
function button(t) { return app.findChildren().filter(function (o) { return String(o).indexOf("QPushButton(") === 0 && String(o.text).replace(/&/g, "") == t; })[0]; }
function dst() { return app.findChildren().filter(function (o) { return o.objectName == "importDstEditor"; })[0]; }
button("Convert line").click();
var n = 0;
app.findChildren().forEach(function (o) { if (String(o).indexOf("QScrollBar(") === 0)
  o.rangeChanged.connect(function () { if (n++) return; INNER; }); });
button("Restart").click();
print("returned, handler ran " + (n > 0) + ", destination [" + dst().plainText + "]");
button("Convert line").click();
print("converted [" + dst().plainText.split("\n").length + " line]");
app.exit(0);
JS

# run <what> <script>: starts the program on the script; exit code 0 expected.
run() {
  timeout 60 "$nublo" -s "$2" >"$tmp/out" 2>"$tmp/err"
  local rc=$?
  [ "$rc" -eq 0 ] || { fail "$1: exit code $rc, expected 0 (139: crashed)"; return 1; }
}

handler_lines=()
for i in $(seq 20); do handler_lines+=("^info: in handler $i\$"); done

# <name>|<once the handler has written its messages>
while IFS='|' read -r name end; do
  { cat "$tmp/view.js"; cat "$tmp/layout.js"; } >"$tmp/case.js.in"
  fill "$tmp/case.js.in" "$tmp/case.js" "END=$end"
  run "$name" "$tmp/case.js" || continue
  in_order "$tmp/err" '^info: x7$' "${handler_lines[@]}" \
    || fail "$name: not every handler's message, in order"
  [ "$(grep -c '^info: in handler ' "$tmp/err")" -eq 20 ] || fail "$name: a handler's message twice"
done <<'ROWS'
messages while the view lays out|app.exit(0)
the window closed while the view lays out|app.close()
ROWS

{ cat "$tmp/view.js"; cat "$tmp/clear.js"; } >"$tmp/case.js"
if run "view cleared under an open group" "$tmp/case.js"; then
  in_order "$tmp/err" '^info: after clear$' '^info: Done$' '^top level rows 2$' \
    || fail "view cleared under an open group: later rows not at the top level"
  grep -q '^rows after the model.s handler cleared 1$' "$tmp/err" \
    || fail "view cleared by a handler of its model as a row goes into a group: not cleared once the row was in"
fi

{ cat "$tmp/view.js"; cat "$tmp/parts.js"; } >"$tmp/case.js.in"
fill "$tmp/case.js.in" "$tmp/case.js" "PRJ=\"$tmp/parts/pblaze6/pblaze6.nublo\""
if run "the view's parts clear it while a project is opened and assembled" "$tmp/case.js"; then
  in_order "$tmp/err" '^handlers ran true, assembled true true$' '^rows once the handlers are off 1$' \
    || fail "the view's parts clear it while a project is opened and assembled: not assembled, or the view not written on"
fi

# <name>|<asked for by the handler while Restart clears the page>
while IFS='|' read -r name inner; do
  fill "$tmp/restart.js" "$tmp/case.js" "INNER=$inner" "PRJ=\"$tmp/pblaze6/pblaze6.nublo\"" \
    "SRC=\"$tmp/import/kcpsm6_blinker.psm\""
  run "$name" "$tmp/case.js" || continue
  in_order "$tmp/err" '^returned, handler ran true, destination \[\]$' '^converted \[1 line\]$' \
    || fail "$name: the page not restarted once"
done <<'ROWS'
Restart asked for during Restart|button("Restart").click()
the file imported during Restart|importFiles.importFile(SRC, "Xilinx PicoBlaze 6 (KCPSM6 syntax)")
ROWS

finish
