#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz/ with libFuzzer (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer) in the build folder build-fuzz.
# Usage: scripts/fuzz.sh [target|all] [seconds per target]   (default: all, 60)
# Targets: asm expr sim simrun help rules roundtrip highlight. New inputs collect in
# build-fuzz/fuzz-corpus/<target>, failing ones in build-fuzz/fuzz-artifacts/<target>
# (simrun with NUBLO_FUZZ_PROC=n: <target>-proc<n>, and its log fuzz-simrun-proc<n>.log);
# a failing input belongs in tests/fuzz/corpus/<target> once its fault is mended.
# Prints per target a last line "fuzz <target>: <N> runs, <crashes> crashes, <slow> slow";
# crashes count every failing input (time-outs too), slow the inputs libFuzzer
# only reported as slow (slow-unit-*, no failure).
# NUBLO_FUZZ_PROC=0, 1 or 2 keeps simrun to one processor (PicoBlaze 6,
# PicoBlaze 3, Mico8): its mutations keep that processor, inputs of the
# others are passed over.
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS=(asm expr sim simrun help rules roundtrip highlight)
WHICH="${1:-all}"
SECONDS_EACH="${2:-60}"
BUILD="${NUBLO_FUZZ_BUILD:-build-fuzz}"
JOBS="${NUBLO_FUZZ_JOBS:-3}"

if [ "$WHICH" != all ]; then
  case " ${TARGETS[*]} " in
    *" $WHICH "*) TARGETS=("$WHICH") ;;
    *) echo "unknown target: $WHICH (one of: ${TARGETS[*]} all)" >&2; exit 2 ;;
  esac
fi

bash scripts/deps.sh fuzz
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 \
    -DCMAKE_CXX_COMPILER=clang++ -DNUBLO_FUZZ=ON >/dev/null
fi
cmake --build "$BUILD" -j"$JOBS" --target "${TARGETS[@]/#/fuzz_}"

# The targets write their source and output files anew for every input: in
# memory (tmpfs) where there is one, and gone with the run.
work="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" \
  TMPDIR="$work/tmp"
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt keeps some allocations until exit; those are no findings (tests/sanitizer/lsan.supp).
# The allocator keeps freed memory rather than giving it back to the system
# every few seconds: the targets free large images every input, and fetching
# the pages again cost most of a run (the peak stays within -rss_limit_mb).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_release_to_os_interval_ms=-1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

status=0
for t in "${TARGETS[@]}"; do
  # simrun kept to one processor has folders and a log of its own, so that
  # one fuzzer per processor can run side by side from one build.
  own_proc=""
  [ "$t" = simrun ] && [ -n "${NUBLO_FUZZ_PROC:-}" ] && own_proc="-proc$NUBLO_FUZZ_PROC"
  corpus="$BUILD/fuzz-corpus/$t$own_proc"
  artifacts="$BUILD/fuzz-artifacts/$t$own_proc"
  mkdir -p "$corpus" "$artifacts"
  before=$(find "$artifacts" -type f ! -name 'slow-unit-*' | wc -l)
  slow_before=$(find "$artifacts" -type f -name 'slow-unit-*' | wc -l)
  dict=()
  [ -f "tests/fuzz/dict/$t.dict" ] && dict=(-dict="tests/fuzz/dict/$t.dict")
  # simrun drives whole windows: Qt's caches (fonts, text layouts, styles)
  # grow with the largest program and views seen, and libFuzzer took each
  # growth for a leak and ran the input again under the leak checker, a
  # third of the target's time; leaks are the sanitizer test run's to find.
  # A few hundred bytes say all that one of its inputs can.
  own=()
  [ "$t" = simrun ] && own=(-detect_leaks=0 -max_len=512)
  log="$BUILD/fuzz-$t$own_proc.log"
  # New inputs go to the first folder; the seed corpus in the checkout is only read.
  # Inputs that run fast are mutated more often (a source with megabytes of
  # device memory costs a thousand small ones, a long run of simrun a hundred).
  # The time limit leaves a margin over the slowest seed on a loaded machine
  # (one of simrun's took up to 6 s at a load of about 30): a seed over the
  # limit stops the run while it still loads its corpus, reported as a finding.
  "$BUILD/tests/fuzz/fuzz_$t" -timeout=30 -rss_limit_mb=2048 -max_total_time="$SECONDS_EACH" \
    -entropic_scale_per_exec_time=1 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" "${own[@]}" ${FUZZ_FLAGS:-} \
    "$corpus" "tests/fuzz/corpus/$t" > "$log" 2>&1 || status=1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  if [ -z "$runs" ]; then # stopped by a finding: the last progress line counts
    runs=$(grep -o '^#[0-9]*' "$log" | tr -d '#' | tail -1 || true)
  fi
  crashes=$(( $(find "$artifacts" -type f ! -name 'slow-unit-*' | wc -l) - before ))
  slow=$(( $(find "$artifacts" -type f -name 'slow-unit-*' | wc -l) - slow_before ))
  if [ "$crashes" -gt 0 ]; then grep -m1 -A30 "ERROR\|expectation broken\|runtime error" "$log" || true; fi
  echo "fuzz $t: ${runs:-0} runs, $crashes crashes, $slow slow"
done
exit $status
