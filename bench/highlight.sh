#!/usr/bin/env bash
# Highlighting speed with the assembler front end's full rule list (release build).
# The source is generated (tests/ModEditor/HighlightWorkload.h, generatedSource):
# 50,000 distinct lines of labels, instructions, registers, numbers of every base,
# directives, strings, comments, separator lines, navigator commands, charset,
# attribute and device names (60,000 lines for the word selection; the same lines
# without comments joined into one 1 MB line for the typing figures; a 1 MB line
# "#EQU BIG, 1+1+...+1" for typing, pasting 1,000 characters (with and without a
# line break), undo and redo of the paste, and a horizontal scroll step).
# The pages use the program's default font, as the editor's pages do.
# Every figure is the median of several runs (first argument, default 5), in CPU
# time of the process (so other load on a shared machine does not inflate it),
# with the wall-clock time beside it.
# The last line: "highlight 50000 lines: <ms> ms, plain layout <ms> ms", where
# "plain layout" is the same file opened on a page without rules in the same run.
# Usage: bench/highlight.sh [runs]   (builds into build-bench/; NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
bench_build build-bench bench_highlight
NUBLO_BENCH_QUICK="$bench_quick" "$bench_dir/bench/bench_highlight" "${1:-$(sized 5 1)}"
