#!/usr/bin/env bash
# Objects a -s script holds stay alive between its statements: nothing that
# was deleted later, laid out or timed while the script runs happens under it.
# A walk over the whole object tree with the simulator enabled, a script that
# opens and closes the settings dialog and then looks at every object, and one
# that runs the three example projects one after another and reads every view
# after each run all end with 0 (each walk lasts over a second, long enough for
# anything that would run events under the script to do so).
# Usage: script_objects.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$src/examples/pblaze3" "$src/examples/mico8" "$src/examples/templates" "$tmp/"
chmod -R u+w "$tmp"

# run <script> <seconds>: runs the program headless; leaves rc in $rc. The
# seconds guard against a hang: some thirty times what the run takes on an
# idle machine (the three runs to a breakpoint take 20 s in a Debug build),
# as the sanitizers and a busy machine each make it several times slower.
run() {
  (cd "$tmp" && timeout "$2" "$nublo" -s "$tmp/$1" >"$tmp/out" 2>"$tmp/err")
  rc=$?
}

# Walks the tree below "app" for the given time, reading every object.
walk='
function walk(ms) {
    var seen = 0, t = Date.now();
    while (Date.now() - t < ms) {
        var list = [app];
        while (list.length) {
            var o = list.pop();
            var text = String(o) + o.objectName;
            if (o.text !== undefined)
                text += o.text;
            seen += text.length > 0 ? 1 : 0;
            var children = o.findChildren();
            for (var i = 0; i < children.length; ++i)
                list.push(children[i]);
        }
    }
    return seen;
}'

cat >"$tmp/tree.js" <<JS
$walk
if (!project.open("$tmp/pblaze6/pblaze6.nublo") || !assembler.run(0) || !processor.simAction(0))
    throw new Error("project, assembly or simulator");
print("walked " + (walk(3000) > 0));
app.exit(0);
JS
run tree.js 300
[ "$rc" -eq 0 ] || fail "object-tree walk with the simulator enabled: exit code $rc, expected 0"
grep -qx "walked true" "$tmp/err" || fail "object-tree walk did not finish"

# A project without project information.
sed '/<PrjInfo>/,/<\/PrjInfo>/d' "$tmp/pblaze6/pblaze6.nublo" >"$tmp/pblaze6/noinfo.nublo"
cat >"$tmp/dialog.js" <<JS
project.open("$tmp/pblaze6/noinfo.nublo");
project.close();
config.openDialog('Network');
config.closeDialog(true);
var t = Date.now(), n = 0;
while (Date.now() - t < 1500) { var all = app.findChildren(); for (var i = 0; i < all.length; ++i) n += String(all[i]).length; }
print("looked " + (n > 0));
app.exit(0);
JS
run dialog.js 120
[ "$rc" -eq 0 ] || fail "objects after the settings dialog: exit code $rc, expected 0"
grep -qx "looked true" "$tmp/err" || fail "the look at every object did not finish"

# Each example runs to a breakpoint; its views are read after the run.
line() { grep -n "$2" "$1" | head -1 | cut -d: -f1; }
cat >"$tmp/three.js" <<JS
$walk
var runs = [
    ["$tmp/pblaze6/pblaze6.nublo", "$tmp/pblaze6/src/main.psm", $(line "$tmp/pblaze6/src/main.psm" 'ADD s0, 1')],
    ["$tmp/pblaze3/pblaze3.nublo", "$tmp/pblaze3/src/main.psm", $(line "$tmp/pblaze3/src/main.psm" 'ROL s0')],
    ["$tmp/mico8/mico8.nublo", "$tmp/mico8/src/main.psm", $(line "$tmp/mico8/src/main.psm" 'WRPRT r2')]
];
for (var r = 0; r < runs.length; ++r) {
    var prj = runs[r][0], src = runs[r][1], bp = runs[r][2];
    if (!project.open(prj) || !assembler.run(0) || !processor.simAction(0))
        throw new Error("project, assembly or simulator: " + prj);
    if (!editor.openFile(src) || !editor.setBreakpoint(src, bp, true))
        throw new Error("breakpoint: " + src);
    processor.simAction(1);
    var st = processor.simState();
    if (st.running)
        throw new Error("still running: " + prj);
    walk(1200);
}
print("ran three");
app.exit(0);
JS
run three.js 600
[ "$rc" -eq 0 ] || fail "three projects with their views read after each run: exit code $rc, expected 0"
grep -qx "ran three" "$tmp/err" || fail "the three runs did not finish"

finish
