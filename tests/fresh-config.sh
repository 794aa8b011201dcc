#!/bin/sh
# Runs a test command in an empty settings folder: nothing an earlier run
# stored (a date of the last update check, a server address, window places)
# carries over into this one. Only a test's own folder below xdg-config/ is
# ever emptied.
# Usage: fresh-config.sh <command> [arguments...]
case "$XDG_CONFIG_HOME" in
  */xdg-config/?*) ;;
  *) echo "fresh-config.sh: XDG_CONFIG_HOME is no test settings folder: '$XDG_CONFIG_HOME'" >&2; exit 1 ;;
esac
rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$XDG_CONFIG_HOME" || exit 1
exec "$@"
