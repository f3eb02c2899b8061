#!/usr/bin/env bash
# Configures and builds everything into build/; arguments go to CMake's configuration (scripts/test.sh passes
# -DTROVEL_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build
