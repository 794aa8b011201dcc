#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked
# gnome-keyring (Secret Service), so the real credential store can be tested
# without touching the user's keyring.
# Usage: sh with-keyring.sh <command> [args...]
set -eu
if [ -z "${WITH_KEYRING_INNER:-}" ]; then
  WITH_KEYRING_INNER=1 exec dbus-run-session -- sh "$0" "$@"
fi
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
# Keyring files and sockets stay in the temporary folder.
export XDG_DATA_HOME="$state/data" XDG_RUNTIME_DIR="$state/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The unlock password must not be empty: with an empty one the daemon wants
# to ask through a prompter that needs a display, and no keyring exists.
eval "$(printf '%s' "${KEYRING_PASSWORD:-test-only-not-secret}" | gnome-keyring-daemon --unlock --components=secrets)"
# The daemon answers before it owns its bus name. A call to the name before then
# would have D-Bus start a second, locked daemon: wait (at most 10 s) until the
# unlocked one owns the name and its login collection is there and open.
# NameHasOwner and calls to an owned name start nothing.
secrets_ready() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' || return 1
  dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets/collection/login \
    org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Collection string:Locked 2>/dev/null |
    grep -q 'boolean false'
}
tries=0
until secrets_ready; do
  tries=$((tries + 1))
  if [ "$tries" -ge 100 ]; then
    echo "with-keyring.sh: the unlocked keyring did not come up within 10 s" >&2
    exit 1
  fi
  sleep 0.1
done
"$@"
