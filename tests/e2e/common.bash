# Shared by the whole-program scripts: sourced with the script's arguments
# <nublo> <source dir>. Gives $nublo, $src, a private $tmp (removed at exit)
# holding the settings folder, fail() and finish(), and gone() and within()
# for watching processes.
set -u
nublo="$1"
src="${2:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config"
failures=0

# fail <what>: counts a failure and shows what the program printed.
fail() {
  echo "FAIL: $1"
  if [ -f "$tmp/out" ]; then echo "--- stdout"; cat "$tmp/out"; fi
  if [ -f "$tmp/err" ]; then echo "--- stderr"; cat "$tmp/err"; fi
  failures=$((failures + 1))
}

# gone <pid>: the process has ended (an ended child waiting to be collected
# by whoever adopted it counts as ended).
gone() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
  [ -z "$state" ] || [ "$state" = Z ]
}

# within <seconds> <command...>: true once the command succeeds, polled.
within() {
  local limit=$(($1 * 10))
  shift
  for _ in $(seq "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# "&" in a replacement is the text itself, not what it replaces.
shopt -u patsub_replacement 2>/dev/null || true

# fill <template> <script> <NAME=text>...: writes the template to the script
# with every NAME replaced by its text, in the order given.
fill() {
  local text out="$2" pair
  text="$(<"$1")"
  shift 2
  for pair in "$@"; do
    text="${text//"${pair%%=*}"/${pair#*=}}"
  done
  printf '%s\n' "$text" >"$out"
}

# in_order <file> <pattern...>: the patterns match lines in this order.
in_order() {
  local file="$1" line=0 found
  shift
  for p in "$@"; do
    found=$(awk -v from="$line" -v p="$p" 'NR > from && $0 ~ p { print NR; exit }' "$file")
    [ -n "$found" ] || return 1
    line=$found
  done
}

finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "ok"
}
