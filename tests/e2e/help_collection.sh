#!/usr/bin/env bash
# The help of a copied install, run from the copy:
# - one start while the help document (hlp/nublo.qch) is away, empty, cut
#   short, a folder or unreadable reports "Cannot setup help data!"; with the
#   file back, the next start shows the getting-started page with its content
#   again;
# - a collection (hlp/hlpCollection.qhc) that is unusable in the same ways is
#   reported the same way; no notice of the libraries below comes with either;
# - a collection that no longer names the program's document (left so by an
#   earlier start) gets it registered again from the file beside it: help
#   shows at once, without an error line, also once the install has moved;
# - instances started side by side on a fresh copy all show help and leave
#   the collection as it was;
# - a write-protected install run by another user than its owner shows help
#   without an error line and leaves the collection as it was.
# Usage: help_collection.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

build="$(cd "$(dirname "$nublo")/.." && pwd -P)"
# The libraries the program loads from the build folder (the core library of
# a build with a shared core), copied once: a copy of the program loads them
# from its own lib/ folder, never from the build folder, which another user
# may not be able to enter (a checkout in a private home folder).
mkdir -p "$tmp/lib"
while read -r lib; do
  lib="$(readlink -f "$lib")"
  [ "${lib#"$build"/}" = "$lib" ] || cp "$lib" "$tmp/lib/"
done < <(ldd "$nublo" | awk '$2 == "=>" && $3 ~ /^\// {print $3}')
# copy_install <folder>: a fresh copy of the program and what it finds beside
# it, with lib/ holding (links to) the libraries above.
copy_install() {
  mkdir -p "$1/lib"
  for d in bin hlp fonts data asmTemplates asmImportFilter; do
    [ -e "$build/$d" ] && cp -r "$build/$d" "$1/"
  done
  for lib in "$tmp"/lib/*; do
    [ ! -e "$lib" ] || ln -s "$lib" "$1/lib/"
  done
}

# The getting-started page is loaded once more and its title printed when
# that load ends: an empty title when it came without content. A page still
# on its first load prints when that one ends.
cat >"$tmp/title.js" <<'JS'
var target = "pageid://gettingstarted", pages = [], all = app.findChildren();
for (var i = 0; i < all.length; ++i)
    if (String(all[i]).indexOf("nsModHlp::HlpWidget(") == 0)
        pages.push(all[i]);
pages.forEach(function (page) {
    page.loadFinished.connect(function () {
        if (String(page.url) != target)
            return;
        print("title=" + page.title);
        app.exit(0);
    });
});
pages.forEach(function (page) {
    if (String(page.url) == target)
        page.reload();
});
if (!pages.length)
    app.exit(0);
JS

# run <what> <program> [runner...]: one start of <program>, a copy's
# bin/nublo; leaves the output in $tmp/out and $tmp/err.
run() {
  local what="$1" program="$2"
  shift 2
  LD_LIBRARY_PATH="${program%/bin/nublo}/lib" timeout 120 "$@" "$program" -s "$tmp/title.js" >"$tmp/out" 2>"$tmp/err"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "$what: exit code $rc, expected 0"
}
# shows_help <what>: the last start showed the getting-started page without an error line.
shows_help() {
  grep -qx "title=Getting started" "$tmp/err" || fail "$1: the getting-started page has no content"
  ! grep -qE "(^|: )error: " "$tmp/err" "$tmp/out" || fail "$1: an error line"
}
# no_help <what>: the last start said that the help cannot be used, and only that.
no_help() {
  grep -qx "error: Cannot setup help data!" "$tmp/err" || fail "$1: no error line"
  ! grep -qE "QSql|QHelp" "$tmp/err" "$tmp/out" || fail "$1: a notice of the libraries below"
}

# as_other: the command line prefix and environment that run a program as
# another user than the owner of $tmp; false when there is none to run as.
other=()
as_other() {
  [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1 || return 1
  [ "${#other[@]}" -gt 0 ] && return 0
  local uid gid opts supp= lsan="${LSAN_OPTIONS:-}"
  uid="$(id -u nobody)"
  gid="$(id -g nobody)"
  chmod 755 "$tmp"
  chmod 644 "$tmp/title.js"
  home="$tmp/home"
  mkdir -p "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  # The leak checker's suppressions (a sanitizer build) are read from the
  # checkout: the other user gets a copy.
  IFS=: read -ra opts <<<"$lsan"
  for supp in "${opts[@]}"; do
    case "$supp" in suppressions=*) supp="${supp#suppressions=}" && break ;; esac
    supp=
  done
  if [ -n "$supp" ] && [ -r "$supp" ]; then
    cp "$supp" "$home/lsan.supp"
    lsan="${lsan/"suppressions=$supp"/"suppressions=$home/lsan.supp"}"
  fi
  chown -R "$uid:$gid" "$home"
  other=(env XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" HOME="$home" LSAN_OPTIONS="$lsan"
    setpriv --reuid="$uid" --regid="$gid" --clear-groups)
}
# other_reaches <install>: the other user can start the copy's program with
# what it loads and the script it runs; otherwise says why not.
other_reaches() {
  local f
  if ! "${other[@]}" test -x "$1/bin/nublo"; then
    echo "the user nobody cannot run $1/bin/nublo"
    return 1
  fi
  for f in "$1"/lib/* "$tmp/title.js"; do
    if [ -e "$f" ] && ! "${other[@]}" test -r "$f"; then
      echo "the user nobody cannot read $f"
      return 1
    fi
  done
}

# broken <file> <how>: makes <file> of the copy unusable <how>; the file itself is kept aside.
broken() {
  mv "$1" "$tmp/aside"
  case "$2" in
    away) ;;
    empty) : >"$1" ;;
    cut) head -c 20000 "$tmp/aside" >"$1" ;;
    folder) mkdir "$1" ;;
    unreadable) cp "$tmp/aside" "$1" && chmod 000 "$1" ;;
  esac
}
# mended <file>: the file is back as it was.
mended() {
  rm -rf "$1"
  mv "$tmp/aside" "$1"
}

# A start with the help document or the collection unusable, then one with it back.
inst="$tmp/inst"
copy_install "$inst"
for file in nublo.qch hlpCollection.qhc; do
  for how in away empty cut folder unreadable; do
    runner=()
    if [ "$how" = unreadable ] && [ "$(id -u)" -eq 0 ]; then
      if ! as_other; then
        echo "skip: run as root without setpriv or user nobody, an unreadable $file is read all the same"
        continue
      fi
      if ! why="$(other_reaches "$inst")"; then
        echo "skip: $why; an unreadable $file is not tried"
        continue
      fi
      runner=("${other[@]}")
    fi
    broken "$inst/hlp/$file" "$how"
    run "$file $how" "$inst/bin/nublo" "${runner[@]}"
    no_help "$file $how"
    mended "$inst/hlp/$file"
    run "$file back after $how" "$inst/bin/nublo" "${runner[@]}"
    shows_help "$file back after $how"
  done
done

# Instances started side by side on one fresh copy all show help, and none
# writes to the collection.
side="$tmp/side"
copy_install "$side"
cp "$side/hlp/hlpCollection.qhc" "$tmp/before.qhc"
pids=()
for i in 1 2 3 4; do
  XDG_CONFIG_HOME="$tmp/config$i" LD_LIBRARY_PATH="$side/lib" timeout 120 "$side/bin/nublo" -s "$tmp/title.js" \
    >"$tmp/out$i" 2>"$tmp/err$i" &
  pids+=($!)
done
for i in 1 2 3 4; do
  wait "${pids[$((i - 1))]}"
  rc=$?
  mv "$tmp/out$i" "$tmp/out"
  mv "$tmp/err$i" "$tmp/err"
  [ "$rc" -eq 0 ] || fail "side by side, instance $i: exit code $rc, expected 0"
  shows_help "side by side, instance $i"
done
cmp -s "$tmp/before.qhc" "$side/hlp/hlpCollection.qhc" || fail "side by side: the collection changed"

# A collection without the program's document.
qhelpgenerator="$(qtpaths --binaries-dir 2>/dev/null)/qhelpgenerator"
if [ -x "$qhelpgenerator" ]; then
  lost="$tmp/lost"
  copy_install "$lost"
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<QHelpCollectionProject version="1.0"><docFiles><register/></docFiles></QHelpCollectionProject>' \
    >"$tmp/empty.qhcp"
  rm -f "$lost/hlp/hlpCollection.qhc"
  "$qhelpgenerator" "$tmp/empty.qhcp" -o "$lost/hlp/hlpCollection.qhc" >/dev/null 2>&1 \
    || fail "no empty collection made"
  run "document registered again" "$lost/bin/nublo"
  shows_help "document registered again"
  # The document is registered beside the collection: the install can move.
  mv "$lost" "$tmp/moved"
  run "moved after the document was registered again" "$tmp/moved/bin/nublo"
  shows_help "moved after the document was registered again"
else
  echo "skip: no qhelpgenerator, the collection without the program's document is not tried"
fi

# A write-protected install, run by another user.
ro="$tmp/ro"
copy_install "$ro"
if ! as_other; then
  echo "skip: not root, or no setpriv or user nobody; the write-protected install is not tried"
elif ! why="$(other_reaches "$ro")"; then
  echo "skip: $why; the write-protected install is not tried"
else
  cp "$ro/hlp/hlpCollection.qhc" "$tmp/before.qhc"
  chmod -R a-w "$ro"
  run "write-protected install" "$ro/bin/nublo" "${other[@]}"
  shows_help "write-protected install"
  cmp -s "$tmp/before.qhc" "$ro/hlp/hlpCollection.qhc" || fail "write-protected install: the collection changed"
  chmod -R u+w "$ro"
fi

finish
