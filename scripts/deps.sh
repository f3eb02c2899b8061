#!/usr/bin/env bash
# Installs the Debian packages Trovel needs to build, test and run; does nothing when all are present.
set -euo pipefail

packages=(cmake ninja-build g++ libtsan2 pkg-config qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n libsqlite3-dev
          sqlite3 libsodium-dev libpq-dev postgresql libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation
          poppler-utils xvfb xdotool x11-utils imagemagick qt6-charts-dev libxlsxwriter-dev python3-openpyxl)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Trovel needs these packages. Please run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
