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
    return
  fi
  bash scripts/deps.sh build
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBLO_BENCH=ON >/dev/null
  cmake --build "$folder" -j"${NUBLO_JOBS:-4}" --target "$@" >/dev/null
  bench_dir="$(cd "$folder" && pwd)"
}
