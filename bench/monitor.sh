#!/usr/bin/env bash
# External program output: a project whose program 1 (bound to button 1,
# blocking) prints 50 MB of lines; a -s script assembles with "Write output
# files button 1", which runs the program and waits for it, and exits. Checks
# that the program's monitor ended with its last line. Then the same with
# 50 MB without a single line end, whose end must be shown, and 50 MB in lines
# of 64 KiB (line end included). The last lines read
#   monitor 50 MB: <s> s
#   monitor 50 MB without line ends: <s> s
#   monitor 50 MB in 64 Ki lines: <s> s
# (median wall time of the whole run, start-up and assembly included).
# Usage: bench/monitor.sh [runs] [MB]   (builds Release into build/ first;
#        NUBLO_JOBS limits the build jobs; NUBLO_BIN=<program> measures that
#        program instead and builds nothing; bench/common.bash: quick mode)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.bash
runs="${1:-$(sized 3 1)}"
mb="${2:-$(sized 50 1)}"
nublo="${NUBLO_BIN:-}"
if [ -z "$nublo" ]; then
  bench_build build nublo
  nublo="$bench_dir/bin/nublo"
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

cp -r examples/pblaze6 "$tmp/prj"
cp -r examples/templates "$tmp/templates"
chmod -R u+w "$tmp/prj" "$tmp/templates"
# 80-character lines, then a last line the script looks for.
cat >"$tmp/prj/lines.sh" <<SH
#!/bin/sh
yes 'Synthesis report line: a bound program printing a lot of output, 80 chars...' | head -c $((mb * 1024 * 1024))
echo 'last line of the output'
SH
# One line without end, the text the script looks for at its end.
cat >"$tmp/prj/noends.sh" <<SH
#!/bin/sh
head -c $((mb * 1024 * 1024)) /dev/zero | tr '\\0' a
printf 'last line of the output'
SH
# Lines of 64 KiB, line end included, then the last line.
cat >"$tmp/prj/longlines.sh" <<SH
#!/bin/sh
yes "\$(head -c 65535 /dev/zero | tr '\\0' a)" | head -c $((mb * 1024 * 1024))
echo 'last line of the output'
SH
chmod +x "$tmp/prj/lines.sh" "$tmp/prj/noends.sh" "$tmp/prj/longlines.sh"
cp "$tmp/prj/pblaze6.nublo" "$tmp/plain.nublo"
cat >"$tmp/run.js" <<'JS'
var ok = assembler.run(1);
var view = null;
var all = app.findChildren();
for (var i = 0; i < all.length; ++i)
    if (String(all[i]).indexOf("QTextBrowser") === 0 && String(all[i].plainText).indexOf("last line of the output") >= 0)
        view = all[i];
print("ran=" + ok + " shown=" + (view !== null));
app.exit(ok && view !== null ? 0 : 1);
JS

# measure <program> <label>: prints the times and the median line.
measure() {
  sed "s|</project>|    <Syscall>\n        <syscall0ExecEventBut1>1</syscall0ExecEventBut1>\n        <syscall0Exe>$1</syscall0Exe>\n        <syscall0StoreRelToPrj>1</syscall0StoreRelToPrj>\n    </Syscall>\n</project>|" \
    "$tmp/plain.nublo" >"$tmp/prj/pblaze6.nublo"
  local times=() start end
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    timeout 600 "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err" \
      || { echo "run failed with code $?" >&2; cat "$tmp/err" >&2; exit 1; }
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  local sorted median
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  median=${sorted[$((runs / 2))]}
  echo "runs$2: ${times[*]} ms"
  printf 'monitor %s MB%s: %d.%03d s\n' "$mb" "$2" $((median / 1000)) $((median % 1000))
}

measure lines.sh ""
measure noends.sh " without line ends"
measure longlines.sh " in 64 Ki lines"
