#!/usr/bin/env bash
# Starts Nublo; without a project file first on the command line it opens the
# user's own copy of the example project. The examples are copied once into the
# per-user data folder (the program's QStandardPaths::AppDataLocation:
# $XDG_DATA_HOME/<organization>/<application>), so that working with them never
# writes the checkout.
# Usage: scripts/start.sh <nublo binary> [program arguments...]
set -euo pipefail
nublo="$1"
shift
checkout="$(cd "$(dirname "$0")/.." && pwd)"
data="${XDG_DATA_HOME:-$HOME/.local/share}/Quarnel GmbH/Nublo"
examples="$data/examples"
# A project file named first wins; options alone (e.g. -s script) still get the example.
if [ $# -eq 0 ] || [ "${1#-}" != "$1" ]; then
  if [ ! -e "$examples" ] && [ -d "$checkout/examples" ]; then
    mkdir -p "$data"
    # Copied whole under a temporary name first: a broken copy is never taken for the examples.
    rm -rf "$examples.partial"
    cp -R "$checkout/examples" "$examples.partial"
    mv "$examples.partial" "$examples"
  fi
  if [ -f "$examples/pblaze6/pblaze6.nublo" ]; then
    set -- "$examples/pblaze6/pblaze6.nublo" "$@"
  fi
fi
exec "$nublo" "$@"
