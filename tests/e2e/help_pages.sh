#!/usr/bin/env bash
# Help pages come back with the project: a project whose file holds two help
# page ids, the second also as the current page, is opened by the real program.
# The stored pages go through the opening policy, so one help page shows the
# second; closing the window saves that page in both keys of the project file,
# and the settings file gets the help module's keys.
# Usage: help_pages.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
prj="$tmp/prj/pblaze6.nublo"
# The project file escapes ":" in list items as "&#58;" and "/" as "&#47;";
# the XML escapes "&" once more.
help='    <ModHlp>
        <openFiles>pageid&amp;amp;#58;&amp;#47;&amp;#47;gettingstarted:pageid&amp;amp;#58;&amp;#47;&amp;#47;about</openFiles>
        <currentFile>pageid:&amp;#47;&amp;#47;about</currentFile>
    </ModHlp>'
python3 - "$prj" "$help" <<'PY'
import sys
path, block = sys.argv[1], sys.argv[2]
text = open(path).read().replace("</project>", block + "\n</project>")
open(path, "w").write(text)
PY

echo 'app.close();' >"$tmp/run.js"
timeout 120 "$nublo" "$prj" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
grep -q "<openFiles>pageid&amp;amp;#58;&amp;#47;&amp;#47;about</openFiles>" "$prj" \
  || fail "open help pages not saved as the one page showing the second id"
grep -q "<currentFile>pageid:&amp;#47;&amp;#47;about</currentFile>" "$prj" \
  || fail "current help page not saved"
ini="$tmp/config/Quarnel GmbH/Nublo.ini"
for key in hlpIndexSideRight showGettingStarted showOnlyOneHelpPage; do
  grep -A40 "^\[ModHlp\]" "$ini" | grep -q "^$key=" || fail "settings file lacks ModHlp/$key"
done

finish
