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
"$@"
