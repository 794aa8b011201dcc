#!/usr/bin/env bash
# A faulty command line is reported and the program starts all the same, but
# runs nothing of it: the script below would end the program at once, so the
# program must still be running when we stop it. A script file that cannot be
# read is reported the same way and the program goes on.
# Usage: bad_args.sh <nublo> <source dir>
set -u
nublo="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
echo 'app.exit();' >"$tmp/exit.js"

cases=("-x -s $tmp/exit.js" "-s $tmp/exit.js -s $tmp/exit.js" "one.nublo two.nublo -s $tmp/exit.js"
  "-s $tmp/missing.js" "-s $tmp")
pids=()
for i in "${!cases[@]}"; do
  # shellcheck disable=SC2086
  timeout 5 "$nublo" ${cases[$i]} >"$tmp/out$i" 2>"$tmp/err$i" &
  pids+=($!)
done
for i in "${!cases[@]}"; do
  wait "${pids[$i]}"
  rc=$?
  if [ "$rc" -ne 124 ]; then
    echo "FAIL: '${cases[$i]}': exit code $rc, expected the program to keep running"
    cat "$tmp/err$i"
    failures=$((failures + 1))
  fi
done

# The same script on a sound command line ends the program.
timeout 120 "$nublo" -s "$tmp/exit.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "FAIL: sound command line: exit code $rc, expected 0"
  cat "$tmp/err"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok"
