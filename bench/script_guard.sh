#!/usr/bin/env bash
# What the script engine's guard costs where it does nothing, on the real
# main window's objects (offscreen): the first findChildren() of the window
# in a fresh engine against a plain engine, a call of a method that only
# reads against a property read, a property read against the plain engine's,
# and a first and a second for-in over every member of every object that
# findChildren() gave against the plain engine's. Prints
#   first findChildren: <n> objects, <ms> ms guarded, <ms> ms unguarded, <r>x (bound 5.0x)
#   guarded call: <ns> ns a project.isValid(), <ns> ns a project.objectName read, <r>x (bound 3.0x)
#   guarded read: <ns> ns a project.objectName read, <ns> ns unguarded, <r>x (bound 1.6x)
#   unguarded: <ns> ns a project.isValid(), <ns> ns a project.objectName read
#   first listing: <n> objects, <n> names (<n> unguarded), <ms> ms guarded, <ms> ms unguarded, <r>x (bound 2.5x)
#   second listing: <ms> ms guarded, <ms> ms unguarded, <r>x (bound 1.2x)
# with ", OVER" after a bound, and the bench failing, for a ratio over it
# (or for names listed that differ in number). The bounds and the ratios they
# come from are in bench/bench_scriptguard.cpp.
# Usage: bench/script_guard.sh   (builds Release into build/; NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
bench_build build bench_scriptguard nublo_data
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" \
  NUBLO_BENCH_QUICK="$bench_quick" "$bench_dir/bench/bench_scriptguard" 2>/dev/null |
  grep -E '^(first findChildren|guarded call|guarded read|unguarded|first listing|second listing)'
