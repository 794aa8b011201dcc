#!/usr/bin/env bash
# A command line that cannot be carried out, without a window (offscreen, as a
# build script or CI job runs the program): the error goes to standard error
# and the program ends at once with code 2 instead of waiting for a user who
# is not there. The script below would end the program with code 0, so it
# must not run. With a display the program reports the error in its window
# and keeps running, as before.
# Usage: bad_args.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"
unset NUBLO_SCRIPT_DEBUGGER
echo 'app.exit();' >"$tmp/exit.js"
mkdir "$tmp/folder"

# Each case: the arguments (split at blanks) and the error lines expected on
# stderr, each once, and no others. A relative project file is named as found
# from the working folder.
work="$(cd "$tmp" && pwd -P)"
cases=(
  "-x -s exit.js|error: Found unknown argument: -x"
  "--bogus -s exit.js|error: Found unknown argument: --bogus"
  "-s exit.js -s exit.js|error: Multiple script files defined: exit.js"
  "-s -s exit.js|error: Missing script file name after: -s"
  "one.nublo two.nublo -s exit.js|error: Multiple project files defined: two.nublo|error: Multiple project files defined: one.nublo"
  "-s missing.js|error: Can not open script file: missing.js"
  "-s folder/|error: Can not open script file: folder/"
  "-s|error: Missing script file name after: -s"
  "missing.nublo -s exit.js|error: Project file does not exist: $work/missing.nublo"
  "missing.nublo|error: Project file does not exist: $work/missing.nublo"
)
pids=()
for i in "${!cases[@]}"; do
  # A generous guard (all start at once, under the sanitizers too): a
  # program still running after it hangs.
  # shellcheck disable=SC2086
  (cd "$tmp" && exec timeout 150 "$nublo" ${cases[$i]%%|*} >"$tmp/out$i" 2>"$tmp/err$i") &
  pids+=($!)
done
for i in "${!cases[@]}"; do
  wait "${pids[$i]}"
  rc=$?
  args="${cases[$i]%%|*}"
  IFS='|' read -r -a lines <<<"${cases[$i]#*|}"
  if [ "$rc" -ne 2 ]; then
    echo "FAIL: '$args': exit code $rc, expected 2 (124: still running)"
    cat "$tmp/err$i"
    failures=$((failures + 1))
  elif [ "$(grep -c '^error: ' "$tmp/err$i")" -ne "${#lines[@]}" ]; then
    echo "FAIL: '$args': expected only ${lines[*]}"
    cat "$tmp/err$i"
    failures=$((failures + 1))
  else
    for line in "${lines[@]}"; do
      if [ "$(grep -cxF "$line" "$tmp/err$i")" -ne 1 ]; then
        echo "FAIL: '$args': '$line' not once on stderr"
        cat "$tmp/err$i"
        failures=$((failures + 1))
      fi
    done
  fi
  grep -q "Execute script" "$tmp/err$i" && { echo "FAIL: '$args': the script ran"; failures=$((failures + 1)); }
  # Every message names what it is about.
  grep -q ': $' "$tmp/err$i" && { echo "FAIL: '$args': a message without its name"; cat "$tmp/err$i"; failures=$((failures + 1)); }
done

# The same script on a sound command line ends the program.
(cd "$tmp" && timeout 120 "$nublo" -s exit.js >"$tmp/out" 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "sound command line: exit code $rc, expected 0"

# A file name that is no valid UTF-8 (byte 0xFF) is as good as any other: the
# script runs, and the terminal gets its name with the bytes it was given.
odd=$'odd\xff.js'
cp "$tmp/exit.js" "$tmp/$odd"
(cd "$tmp" && timeout 120 "$nublo" -s "$odd" >"$tmp/out" 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "script named with byte 0xFF: exit code $rc, expected 0"
LC_ALL=C grep -qxF "info: Execute script $odd" "$tmp/err" || fail "script named with byte 0xFF: group line missing on stderr"

# With a display nothing of this changes: the error is shown in the window,
# which stays open.
if have_xserver; then
  for args in "-x -s exit.js" "-s"; do
    # shellcheck disable=SC2086
    (cd "$tmp" && QT_QPA_PLATFORM=xcb NUBLO_SCRIPT_DEBUGGER=0 \
      with_xserver timeout 10 "$nublo" $args >"$tmp/out" 2>"$tmp/err")
    rc=$?
    [ "$rc" -eq 124 ] || fail "with a display, '$args': exit code $rc, expected the program to keep running"
  done
else
  echo "note: Xvfb not found, the runs with a display are not checked"
fi

finish
