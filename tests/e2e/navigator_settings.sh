#!/usr/bin/env bash
# The navigator's settings in the real program: a start without settings
# writes the defaults at exit; stored values (also ones the settings page
# would not produce) are read at the next start and written back unchanged.
# Usage: navigator_settings.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

ini="$tmp/config/Quarnel GmbH/Nublo.ini"
echo 'app.close();' >"$tmp/close.js"

timeout 120 "$nublo" -s "$tmp/close.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "first run: exit code $rc, expected 0"
for line in 'naviWidgetLocation=1' 'tagListSortMode=0' 'bookmarkSymbolColor=#808000' \
            'font\\label\\weight=75' 'font\\label\\color=#000000' 'font\\hw\\color=#000080' \
            'font\\const\\color=#008000' 'font\\sep\\italic=0' 'font\\grpBegin\\color=#808000'; do
  grep -qx "$line" "$ini" || fail "first run: '$line' missing from the settings"
done

# The user's own values: right dock, descending start order, a light label and an italic separator.
sed -i -e 's/^naviWidgetLocation=1$/naviWidgetLocation=2/' \
       -e 's/^tagListSortMode=0$/tagListSortMode=2/' \
       -e 's/^font\\label\\weight=75$/font\\label\\weight=63/' \
       -e 's/^font\\sep\\italic=0$/font\\sep\\italic=1/' \
       -e 's/^bookmarkSymbolColor=#808000$/bookmarkSymbolColor=#123456/' "$ini"
timeout 120 "$nublo" -s "$tmp/close.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "second run: exit code $rc, expected 0"
for line in 'naviWidgetLocation=2' 'tagListSortMode=2' 'bookmarkSymbolColor=#123456' \
            'font\\label\\weight=63' 'font\\sep\\italic=1'; do
  grep -qx "$line" "$ini" || fail "second run: '$line' not kept"
done

finish
