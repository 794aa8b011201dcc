#!/bin/sh
# Run by with-keyring.sh in place of a test: at once, without waiting, the
# unlocked daemon must own the Secret Service name and hold an open login
# collection. Otherwise the first call of a test would have D-Bus start a
# second, locked daemon. Neither call below starts a daemon.
# Usage: sh with-keyring.sh sh keyring-ready.sh
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q 'boolean true' || {
  echo "FAIL: org.freedesktop.secrets has no owner yet" >&2
  exit 1
}
dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets/collection/login \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Collection string:Locked | grep -q 'boolean false' || {
  echo "FAIL: the login collection is missing or locked" >&2
  exit 1
}
echo ok
