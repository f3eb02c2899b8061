#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DTROVEL_WERROR=ON
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
cd build
ctest --output-on-failure -j2 --timeout 600
