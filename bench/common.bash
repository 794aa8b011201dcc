# Shared by the bench scripts, sourced from the checkout's top folder.
#
# NUBLO_BENCH_QUICK=1 is the quick mode that ./test.sh runs: tiny sizes and
# a few seconds per bench, which proves the bench still works and prints its
# lines; its figures mean nothing.
# NUBLO_BENCH_BUILD=<folder> takes the programs from that build folder (in the
# quick mode, the test build) instead of building Release first.
bench_quick="${NUBLO_BENCH_QUICK:-0}"

# sized <full> <quick>: the value for the mode the bench runs in.
sized() {
  if [ "$bench_quick" = 1 ]; then echo "$2"; else echo "$1"; fi
}

# bench_build <folder> <targets...>: builds the targets (Release, benchmarks
# on) into the folder, or takes NUBLO_BENCH_BUILD's; $bench_dir is then the
# absolute path of the build folder the programs are in.
bench_build() {
  local folder="$1"
  shift
  if [ -n "${NUBLO_BENCH_BUILD:-}" ]; then
    bench_dir="$(cd "$NUBLO_BENCH_BUILD" && pwd)"
    bench_check_programs "$@"
    return
  fi
  bash scripts/deps.sh build
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBLO_BENCH=ON >/dev/null
  cmake --build "$folder" -j"${NUBLO_JOBS:-4}" --target "$@" >/dev/null
  bench_dir="$(cd "$folder" && pwd)"
}

# bench_check_programs <targets...>: stops with a word on what to build when a
# program among the targets is not in $bench_dir (bin/ or bench/); the bench
# would otherwise fail on it without a word.
bench_check_programs() {
  local target
  for target in "$@"; do
    case "$target" in nublo | bench_*) ;; *) continue ;; esac
    [ -x "$bench_dir/bin/$target" ] || [ -x "$bench_dir/bench/$target" ] && continue
    echo "error: NUBLO_BENCH_BUILD=$NUBLO_BENCH_BUILD has no program $target: build it there with" \
      "-DNUBLO_BENCH=ON (cmake -S . -B <folder> -DNUBLO_BENCH=ON && cmake --build <folder> --target $target)" >&2
    exit 1
  done
}
