#!/usr/bin/env bash
# Script calls that must be refused, with the real program on a copy of the
# PicoBlaze 6 example: a member every object inherits from Qt that would make
# the program forget or delete a live object, however the script got hold of
# the object, a file name holding a NUL character or a lone surrogate, and a
# folder or a missing file added to the sources. Relative names mean the
# project folder while a project is open, the working folder without one, and
# one file is one editor page whichever way it is named.
# Usage: script_refusals.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
chmod -R u+w "$tmp/prj"
mkdir -p "$tmp/work/src" "$tmp/prj/folder"
prj="$tmp/prj/pblaze6.nublo"

# run <script>: runs the program headless in $tmp/work; leaves rc in $rc
run() {
  (cd "$tmp/work" && timeout 60 "$nublo" -s "$tmp/$1" >"$tmp/out" 2>"$tmp/err")
  rc=$?
}

# Inherited members, one call a run: <call> <member named in the error>.
while IFS='|' read -r call member; do
  printf '%s\n' "$call" >"$tmp/member.js"
  run member.js
  [ "$rc" -eq 1 ] || fail "$call: exit code $rc, expected 1 (a failed script; 139: crash)"
  grep -qxF "error: Uncaught exception at line 1 - TypeError: Not available to scripts: $member" "$tmp/err" \
    || fail "$call: no script error naming $member"
done <<'EOF'
project.destroyed();|destroyed
editor['destroyed(QObject*)'](null);|destroyed(QObject*)
app.destroyed();|destroyed
sources.deleteLater();|deleteLater
msg.objectNameChanged('x');|objectNameChanged
app.findChild('').destroyed();|destroyed
EOF

# An object handed to a function connected to a signal, as the signal's
# argument: the PicoBlaze 6 core hands itself over whenever its content changes.
cat >"$tmp/argument.js" <<JS
project.open("$prj"); assembler.run(0); processor.simAction(0);
var k = app.findChildren(), cores = 0;
for (var i = 0; i < k.length; ++i)
  if (String(k[i]).indexOf("nsXPBlze6::XPBlze6SimCore(") === 0) {
    k[i].contentChanged.connect(function (w) { w.destroyed(); });
    ++cores;
  }
print("cores " + cores);
processor.simAction(3);
JS
run argument.js
[ "$rc" -eq 1 ] || fail "object as a signal's argument: exit code $rc, expected 1 (a failed script; 139: crash)"
grep -qx "cores 1" "$tmp/err" || fail "object as a signal's argument: no simulator core found"
grep -q "error: Uncaught exception at line [0-9]* - TypeError: Not available to scripts: destroyed$" "$tmp/err" \
  || fail "object as a signal's argument: destroyed() not refused"

# Every object below the window: each of the members is refused, and the
# program works on with all of them.
cat >"$tmp/all.js" <<JS
var all = app.findChildren(), refused = 0, calls = ["destroyed", "deleteLater", "objectNameChanged"];
for (var i = 0; i < all.length; ++i)
    for (var c = 0; c < calls.length; ++c)
        try { all[i][calls[c]](); } catch (e) { ++refused; }
print("refused all " + (refused == all.length * calls.length && all.length > 20));
print("works " + (project.open("$prj") && assembler.run(0)));
app.exit(0);
JS
run all.js
[ "$rc" -eq 0 ] || fail "members of every object: exit code $rc, expected 0"
grep -qx "refused all true" "$tmp/err" || fail "members of every object: not all refused"
grep -qx "works true" "$tmp/err" || fail "members of every object: the project did not open and assemble after them"

# refused <call> <message>: the call, with the project open and one of its
# sources on a page, is refused with the error message and writes nothing.
refused() {
  cat >"$tmp/name.js" <<JS
project.open("$prj");
editor.openFile("$tmp/prj/src/main.psm");
var result = $1;
print("result " + result);
app.exit(0);
JS
  run name.js
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc, expected 0"
  grep -q "result \(false\|undefined\)" "$tmp/err" || fail "$1: not refused: $(grep '^result' "$tmp/err")"
  grep -qxF "error: $2" "$tmp/err" || fail "$1: no clear error for the name"
  grep -qaP '\x00' "$tmp/err" && fail "$1: a raw NUL in the messages"
  for written in "$tmp/prj"/a* "$tmp/work"/a* "$tmp/prj/src"/a*; do
    [ -e "$written" ] && fail "$1: $written written" && rm -f "$written"
  done
}

# File names with NUL: each call is refused, reported, and writes nothing.
while IFS='|' read -r call file; do
  refused "$call" "A file name must not contain a NUL character: $file"
done <<EOF
project.prjMngrHndlEventGenerateAdd("$tmp/prj/a\\u0000b.nublo", "t")|$tmp/prj/a\\0b.nublo
project.prjMngrHndlEventGenerateOpen("a\\u0000b.nublo", "t")|a\\0b.nublo
project.prjMngrHndlEventAdd("$tmp/prj/a\\u0000b.nublo")|$tmp/prj/a\\0b.nublo
project.prjMngrHndlEventOpen("$prj\\u0000")|$prj\\0
project.open("$prj\\u0000x")|$prj\\0x
editor.saveFileAs("$tmp/prj/a\\u0000b.psm")|$tmp/prj/a\\0b.psm
editor.saveFileAs("src/a\\u0000b.psm")|src/a\\0b.psm
editor.openFile("$tmp/prj/src/main.psm\\u0000")|$tmp/prj/src/main.psm\\0
editor.selectFile("$tmp/prj/src/main.psm\\u0000")|$tmp/prj/src/main.psm\\0
editor.setBreakpoint("$tmp/prj/src/main.psm\\u0000", 1, true)|$tmp/prj/src/main.psm\\0
sources.addFile("src/main.psm\\u0000")|src/main.psm\\0
importFiles.importFile("$tmp/prj/src/main.psm\\u0000", "x")|$tmp/prj/src/main.psm\\0
EOF

# A lone surrogate names another file as well (it is written as "?").
while IFS='|' read -r call file; do
  refused "$call" "A file name must not contain a lone surrogate: $file"
done <<EOF
editor.saveFileAs("a\\udc80b.psm")|a\\udc80b.psm
editor.saveFileAs("$tmp/prj/a\\ud800.psm")|$tmp/prj/a\\ud800.psm
editor.openFile("src/ma\\udfffin.psm")|src/ma\\udfffin.psm
project.prjMngrHndlEventGenerateAdd("a\\udc80b.nublo", "t")|a\\udc80b.nublo
project.open("$prj\\udc80")|$prj\\udc80
sources.addFile("src/main.psm\\ud83d")|src/main.psm\\ud83d
EOF

# Relative names: the project folder while a project is open (the working
# folder has a src folder too), the working folder without one. The file
# saved is one of the project's, so no question about adding it comes up.
cat >"$tmp/relative.js" <<JS
var out = [];
out.push(project.open("$prj"));
out.push(editor.openFile("src/main.psm"), editor.selectFile("src/main.psm"));
out.push(editor.setBreakpoint("src/main.psm", 1, true));
editor.newFile("; copy");
out.push(editor.saveFileAs("src/delay.psm"));
out.push(sources.addFile("src/delay.psm"), sources.files().length);
project.close();
editor.newFile("; free");
out.push(editor.saveFileAs("free.psm"));
print("relative " + out.join(","));
app.exit(0);
JS
run relative.js
[ "$rc" -eq 0 ] || fail "relative names: exit code $rc, expected 0"
grep -qx "relative true,true,true,true,true,true,2,true" "$tmp/err" \
  || fail "relative names: $(grep '^relative' "$tmp/err")"
grep -qx "; copy" "$tmp/prj/src/delay.psm" || fail "relative names: saveFileAs did not write into the project folder"
[ -e "$tmp/work/src/delay.psm" ] && fail "relative names: saveFileAs wrote into the working folder"
[ -f "$tmp/work/free.psm" ] || fail "relative names: without a project not the working folder"

# Without a project every way of naming a file in the working folder names the
# one page of it; a file saved under one name is found under the others.
# sources.addFile has no project to add to.
printf '; one file\n' >"$tmp/work/one.psm"
mkdir -p "$tmp/work/sub"
cat >"$tmp/spellings.js" <<JS
var names = ["one.psm", "./one.psm", "$tmp/work/one.psm", "sub/../one.psm", "$tmp/work/sub/.././one.psm"];
var opened = [], found = [];
for (var i = 0; i < names.length; ++i)
    opened.push(editor.openFile(names[i]));
for (var i = 0; i < names.length; ++i)
    found.push(editor.selectFile(names[i]) && editor.setBreakpoint(names[i], 1, true));
var all = app.findChildren(), pages = 0;
for (var i = 0; i < all.length; ++i)
    if (String(all[i]).indexOf("nsModEditor::EditorWidget(") === 0)
        ++pages;
editor.newFile("; saved");
var saved = [editor.saveFileAs("./sub/saved.psm"), editor.selectFile("sub/saved.psm"),
             editor.selectFile("$tmp/work/sub/saved.psm"), editor.selectFile("sub/./saved.psm")];
print("opened " + opened.join(","));
print("found " + found.join(","));
print("pages " + pages);
print("saved " + saved.join(","));
print("added " + sources.addFile("one.psm") + " " + sources.files().length);
app.exit(0);
JS
run spellings.js
[ "$rc" -eq 0 ] || fail "one file, many names: exit code $rc, expected 0"
grep -qx "opened true,true,true,true,true" "$tmp/err" || fail "one file, many names: $(grep '^opened' "$tmp/err")"
grep -qx "found true,true,true,true,true" "$tmp/err" || fail "one file, many names: $(grep '^found' "$tmp/err")"
grep -qx "pages 1" "$tmp/err" || fail "one file, many names: $(grep '^pages' "$tmp/err") for one file"
grep -qx "saved true,true,true,true" "$tmp/err" || fail "one file, many names: $(grep '^saved' "$tmp/err")"
grep -qx "; saved" "$tmp/work/sub/saved.psm" || fail "one file, many names: not saved into the working folder"
grep -qx "added false 0" "$tmp/err" || fail "addFile without a project: $(grep '^added' "$tmp/err")"
grep -qxF "error: No project is open, the file is not added: $tmp/work/one.psm" "$tmp/err" \
  || fail "addFile without a project: no error message"
grep -q "Added file to the project" "$tmp/err" && fail "addFile without a project: reported as added"

# A folder or a missing file is no source: refused with an error, false, and
# not stored with the project.
while IFS='|' read -r name shown; do
  cat >"$tmp/add.js" <<JS
project.open("$prj");
print("added " + sources.addFile("$name") + " " + sources.files().length);
project.savePrjCfg();
app.exit(0);
JS
  run add.js
  [ "$rc" -eq 0 ] || fail "addFile $name: exit code $rc, expected 0"
  grep -qx "added false 2" "$tmp/err" || fail "addFile $name: $(grep '^added' "$tmp/err")"
  grep -qxF "error: File does not exist: $shown" "$tmp/err" || fail "addFile $name: no error message"
  grep -q "Added file to the project" "$tmp/err" && fail "addFile $name: reported as added"
  grep -q "srcFiles>.*$(basename "$shown")" "$prj" && fail "addFile $name: stored with the project"
done <<EOF
folder|$tmp/prj/folder
$tmp/prj/folder|$tmp/prj/folder
src/missing.psm|$tmp/prj/src/missing.psm
EOF

finish
