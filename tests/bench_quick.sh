#!/usr/bin/env bash
# Runs a bench script in its quick mode on the programs of a build folder:
# fails when the bench fails or does not print a line for each pattern.
# Usage: bench_quick.sh <bench script> <build folder> <pattern>...
set -u
script="$1" build="$2"
shift 2
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
NUBLO_BENCH_QUICK=1 NUBLO_BENCH_BUILD="$build" bash "$script" >"$out" 2>&1
rc=$?
cat "$out"
[ "$rc" -eq 0 ] || { echo "FAIL: $(basename "$script") ended with $rc"; exit 1; }
status=0
for pattern in "$@"; do
  grep -qE "$pattern" "$out" || { echo "FAIL: no line matching: $pattern"; status=1; }
done
exit "$status"
