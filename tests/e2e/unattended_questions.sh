#!/usr/bin/env bash
# Scripts without a window meet the program's questions and dialogs: nobody
# could answer them there, so each is answered at once with the answer that
# changes nothing and loses nothing, a "warning:" line on standard error names
# it, and the script goes on as after that answer. No file changes that the
# answer would not have changed. With a display the question waits as before.
# Usage: unattended_questions.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"

printf '; a file of no project\n' >"$tmp/outside.psm"

# fingerprint <folder>: every file but the project file, with its contents.
fingerprint() {
  (cd "$1" && find . -type f ! -name '*.nublo' -exec md5sum {} + | sort -k2)
}

# <case>|<script lines; PRJ stands for the project folder>|<titles asked, in order>|<answers, in order>|<file the call itself writes>
while IFS='|' read -r name calls titles answers written; do
  prj="$tmp/$name"
  cp -r "$src/examples/pblaze6" "$prj"
  chmod -R u+w "$prj"
  fingerprint "$prj" >"$tmp/before"
  grep '<srcFiles>' "$prj/pblaze6.nublo" >"$tmp/sources-before"
  printf '%s\nprint("went on");\napp.exit(0);\n' "${calls//PRJ/$prj}" >"$tmp/$name.js"
  timeout 120 "$nublo" "$prj/pblaze6.nublo" -s "$tmp/$name.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc, expected 0 (124: waited for an answer)"
  grep -qx "went on" "$tmp/err" || fail "$name: the script did not go on after the question"
  IFS=',' read -ra asked <<<"$titles"
  IFS=',' read -ra taken <<<"$answers"
  for i in "${!asked[@]}"; do
    grep -q "^warning: No window to ask \"${asked[$i]}\": .* Answered \"${taken[$i]}\"\.$" "$tmp/err" \
      || fail "$name: no warning line for \"${asked[$i]}\" answered \"${taken[$i]}\""
  done
  fingerprint "$prj" | grep -v "  \./$written\$" >"$tmp/after"
  diff "$tmp/before" "$tmp/after" >/dev/null || fail "$name: files changed: $(diff "$tmp/before" "$tmp/after")"
  grep '<srcFiles>' "$prj/pblaze6.nublo" | diff -q - "$tmp/sources-before" >/dev/null \
    || fail "$name: the project's source list changed"
  if [ -n "$written" ] && [ ! -f "$prj/$written" ]; then fail "$name: $written was not written"; fi
done <<CASES
open outside|print("opened=" + editor.openFile("$tmp/outside.psm"));|Add file to project|No|
save as a new source|editor.newFile("; x"); print("saved=" + editor.saveFileAs("PRJ/src/extra.psm"));|Add file to project|No|src/extra.psm
save as by dialog|print("saved=" + editor.saveFileAs());|Save file|Cancel|
close modified page|editor.newFile("; modified"); editor.closeFile();|File was modified,Save file|Yes,Cancel|
close all pages|editor.newFile("; modified"); editor.closeAllFiles();|File was modified,Save file|Yes,Cancel|
close project|editor.newFile("; modified"); project.close();|File was modified,Save file|Yes,Cancel|
print|editor.printFile();|Print Document|Cancel|
CASES

# With a display the question waits for its answer and nothing is written.
if have_xserver; then
  cp -r "$src/examples/pblaze6" "$tmp/display"
  chmod -R u+w "$tmp/display"
  (QT_QPA_PLATFORM=xcb with_xserver timeout 10 "$nublo" "$tmp/display/pblaze6.nublo" -s "$tmp/open outside.js" \
    >"$tmp/out" 2>"$tmp/err")
  rc=$?
  [ "$rc" -eq 124 ] || fail "with a display: exit code $rc, expected the question to wait"
  grep -q "No window to ask" "$tmp/err" && fail "with a display: the question was answered unattended"
else
  echo "note: Xvfb not found, the run with a display is not checked"
fi

finish
