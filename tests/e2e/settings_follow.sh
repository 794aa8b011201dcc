#!/usr/bin/env bash
# A source file added to the project while the settings dialog is open shows
# on its "Sources" page and stays in the project when the dialog is applied,
# whichever page is shown and whatever the user changed on the page before.
# Usage: settings_follow.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

# The orders: name | script | the source list the project file keeps after.
# (one line: each case is one line)
remove_first="var k = app.findChildren(); for (var i = 0; i < k.length; ++i) if (String(k[i]).indexOf('QPushButton') === 0 && k[i].text === 'Remove') k[i].click();"
cases=(
  "added while Sources is shown|config.openDialog('Sources'); sources.addFile('@P/src/extra.psm'); config.closeDialog(true);|src/main.psm src/delay.psm src/extra.psm"
  "added while another page is shown|config.openDialog('Assembler'); sources.addFile('src/extra.psm'); config.closeDialog(true);|src/main.psm src/delay.psm src/extra.psm"
  "added after a file was removed on the page|config.openDialog('Sources'); $remove_first sources.addFile('src/extra.psm'); config.closeDialog(true);|src/delay.psm src/extra.psm"
  "added, then the dialog cancelled|config.openDialog('Sources'); sources.addFile('src/extra.psm'); config.closeDialog(false); project.savePrjCfg();|src/main.psm src/delay.psm src/extra.psm"
  "dialog opened after the file was added|sources.addFile('src/extra.psm'); config.openDialog('Sources'); config.closeDialog(true);|src/main.psm src/delay.psm src/extra.psm"
)

n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name body expected <<<"$c"
  n=$((n + 1))
  dir="$tmp/case$n"
  mkdir -p "$dir"
  cp -r "$src/examples/pblaze6" "$dir/"
  chmod -R u+w "$dir"
  P="$dir/pblaze6"
  printf '; one more source\n' >"$P/src/extra.psm"
  body="${body//@P/$P}"
  printf "project.open('%s');\n%s\napp.exit(0);\n" "$P/pblaze6.nublo" "$body" >"$dir/run.js"
  (cd "$dir" && timeout 60 "$nublo" -s run.js >"$tmp/out" 2>"$tmp/err")
  rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc, expected 0"
  grep -q "Added file to the project: $P/src/extra.psm" "$tmp/err" || fail "$name: the file was not added"
  stored=$(sed -n 's|.*<srcFiles>\(.*\)</srcFiles>.*|\1|p' "$P/pblaze6.nublo" | sed 's|&amp;#47;|/|g; s|:| |g')
  [ "$stored" = "$expected" ] || fail "$name: project file lists '$stored', expected '$expected'"
done

finish
