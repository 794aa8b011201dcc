#!/usr/bin/env bash
# The unit tests that run simulators, drive the instruction list, tear
# fixtures down or re-enter Qt's item views (a freed item read by Qt's own
# code is not seen by AddressSanitizer), once more under valgrind's memcheck,
# side by side. Any invalid read, write or free fails the pass, and so does a
# test that fails.
# Runs on the Debug build that ./test.sh leaves (valgrind comes with
# scripts/deps.sh test).
# Usage: tests/memcheck.sh [build folder, default build-test] [test...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-test}"
shift || true

# Longest first, so that the slow ones do not start last. Left out:
# tst_xpblze6steprun, tst_xpblze3steprun, tst_lmico8v3xsteprun and
# tst_simfifowindow run millions of instructions or FIFO writes: under
# valgrind each takes six minutes or more, and single test functions of
# theirs most of that. The simulators' code runs here all the same, in the
# tests below.
TESTS=(
  tst_procsimio
  tst_lmico8v3xsimrun
  tst_simwindow
  tst_lmico8v3xsimexec
  tst_lmico8v3xsim
  tst_xpblze6sim
  tst_integration
  tst_asmferun
  tst_xpblze6siminstr
  tst_window
  tst_modhlp
  tst_xpblze6simctrl
  tst_hlpwidget
  tst_procwindow
  tst_hlpframe
  tst_xpblze3window
  tst_prjapp
  tst_editorfiles
  tst_lifecycle
  tst_asmfeprogram
  tst_modgui
  tst_xpblze3sim
  tst_procsimiorun
  tst_modasmfe
  tst_procsimiopanel
  tst_prjmngr
  tst_procsimedt
  tst_xpblze6simcore
  tst_xpblze3simctrl
  tst_procsimcallstack
  tst_lmico8v3xsimcore
  tst_modprocessor
  tst_modprj
  tst_xpblze6plugin
  tst_lmico8v3xplugin
  tst_xpblzeplugins
  tst_xpblze3plugin
  tst_modsyscall
  tst_exitstatus
  tst_modscript
  tst_eventruns
  tst_modmsg
)
[ $# -gt 0 ] && TESTS=("$@")

# Uninitialised values are not checked: Qt's regular-expression JIT
# (PCRE2), QtScript's and QtWebKit's JavaScript engines report them by the
# thousand with no frame of ours. The regular-expression JIT also reads
# 16 bytes at a time past the end of a subject string: Qt matches without
# it here (QT_ENABLE_REGEXP_JIT=0), the same patterns interpreted. The
# remaining reports that are no fault of ours are in memcheck.supp, each
# matched exactly. Leaks are not part of the pass.
VALGRIND=(valgrind --tool=memcheck --undef-value-errors=no --leak-check=no --num-callers=40
  --suppressions=tests/memcheck.supp --error-exitcode=99)

for t in "${TESTS[@]}"; do
  [ -x "$BUILD/tests/$t" ] || { echo "memcheck: no $BUILD/tests/$t (build with ./test.sh first)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/runtime"
mkdir "$WORK/home"
unset DISPLAY
export QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0 XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home" NUBLO_SCRIPT_DEBUGGER=0
# QtTest ends a test function after five minutes, a limit for the program at
# its own speed. Valgrind makes it some thirty times slower, a busy machine
# slower still: the longest function here takes three minutes under valgrind
# on an idle machine. A function still running after 30 minutes hangs; it
# fails its test, as a memcheck error does.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-1800000}"

# One test: its own settings folder, valgrind's report in $WORK/<test>.vg,
# its output in $WORK/<test>.out, its exit code and seconds in $WORK/<test>.rc.
run_one() {
  local t="$1" start rc=0
  mkdir -p "$WORK/config/$t"
  start=$SECONDS
  XDG_CONFIG_HOME="$WORK/config/$t" "${VALGRIND[@]}" --log-file="$WORK/$t.vg" "$BUILD/tests/$t" \
    >"$WORK/$t.out" 2>&1 || rc=$?
  echo "$rc $((SECONDS - start))" >"$WORK/$t.rc"
}

# One test a core: valgrind runs a program's threads one at a time, so more
# tests at once than cores only share them, stretch every test and add
# nothing to the pass (MEMCHECK_JOBS=<n> runs n at once).
JOBS="${MEMCHECK_JOBS:-$(nproc)}"
for t in "${TESTS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_one "$t" &
done
wait

passed=0
failed=0
for t in "${TESTS[@]}"; do
  read -r rc secs <"$WORK/$t.rc"
  # A test that starts programs writes one summary for every process
  # valgrind saw before it became another program: all of them count.
  errors="$(awk '/^==[0-9]+== ERROR SUMMARY: / {n += $4; seen = 1} END {if (seen) print n}' "$WORK/$t.vg")"
  if [ "$rc" -eq 0 ] && [ "${errors:-1}" -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok   $t (${secs} s)"
    continue
  fi
  failed=$((failed + 1))
  if [ "${errors:-1}" -ne 0 ]; then
    echo "FAIL $t: ${errors:-no report from} memcheck errors (${secs} s)"
    # Each error with its stacks, up to the next blank report line; the
    # first 200 lines (awk reads on: no broken pipe under pipefail).
    awk '/^==[0-9]+== (Invalid|Mismatched|Source and destination|Syscall param|Argument|Jump to)/ {on = 1}
         on && n++ < 200 {print} /^==[0-9]+== $/ {on = 0}' "$WORK/$t.vg"
  else
    echo "FAIL $t: exit code $rc (${secs} s)"
    awk '/^(FAIL!|   Loc:|QFATAL|Totals)/ && n++ < 40' "$WORK/$t.out"
  fi
done
echo "memcheck: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
