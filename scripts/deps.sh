#!/usr/bin/env bash
# Installs the Debian packages Nublo needs, but only when something is missing.
# Usage: scripts/deps.sh [build|test|fuzz]
set -euo pipefail

BUILD_PKGS=(cmake g++ ninja-build ccache
  qtbase5-dev qttools5-dev qtscript5-dev libqt5webkit5-dev qtkeychain-qt5-dev
  libqt5sql5-sqlite libsecret-1-0 fonts-dejavu-core python3)
TEST_PKGS=(xvfb xauth x11-utils xdotool imagemagick dbus gnome-keyring valgrind)
# scripts/fuzz.sh: clang with libFuzzer and the sanitizer runtimes.
FUZZ_PKGS=(clang libclang-rt-14-dev)

pkgs=("${BUILD_PKGS[@]}")
case "${1:-build}" in
  test) pkgs+=("${TEST_PKGS[@]}") ;;
  fuzz) pkgs+=("${FUZZ_PKGS[@]}") ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=300 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
