#!/usr/bin/env bash
# The handler survey (tests/e2e/handler_survey.sh) in its full mode: every
# signal a script can connect to that fires inside one of the outer calls, a
# handler acting at its 1st, 2nd, 5th, 20th and last firing with each of the
# handler actions, every outer call on every example. Its failing cells go
# to handler_survey.log in the build folder; the bench prints a line for each
# (its kind, the example, the outer call, class, signal, firing and action)
# and one line of counts:
#   handler survey: <runs> runs, <crashes> crashes, <hangs> hangs, <warnings> Qt warnings, <others> other failures
# Failing cells are what it measures: they do not fail the bench.
# Usage: bench/handler_survey.sh   (builds Release into build/ first; NUBLO_JOBS
#        limits the build jobs, NUBLO_SURVEY_JOBS the starts side by side;
#        bench/common.bash: the quick mode runs the survey's quick mode on
#        editor.saveAllFiles() alone)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
bench_build build nublo nublo_data

log="$bench_dir/handler_survey.log"
status=0
NUBLO_SURVEY="$(sized full quick)" NUBLO_SURVEY_CALLS="$(sized '' '^editor\.saveAllFiles\(\)$')" NUBLO_SURVEY_BUDGET=0 \
  bash tests/e2e/handler_survey.sh "$bench_dir/bin/nublo" "$PWD" >"$log" 2>&1 || status=$?
sed -n 's/^FAIL \[\([a-z]*\)\] /\1: /p' "$log"
summary="$(grep '^handler survey: ' "$log")" || {
  echo "the survey ended with $status without its counts; see $log" >&2
  exit 1
}
echo "failing cells, their scripts and standard error: $log"
echo "$summary"
