#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests on Qt's offscreen platform); then builds the
# data layer and its tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/, and runs them;
# then the data layer and its tests that run threads under ThreadSanitizer, in build-tsan/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DTROVEL_WERROR=ON
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
(cd build && ctest --output-on-failure -j2 --timeout 600)
cmake -S . -B build-asan -G Ninja -DTROVEL_SANITIZE=ON -DTROVEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan
(cd build-asan && ctest --output-on-failure -j2 --timeout 600)
cmake -S . -B build-tsan -G Ninja -DTROVEL_TSAN=ON -DTROVEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-tsan
(cd build-tsan && TSAN_OPTIONS="suppressions=$PWD/../tests/tsan-suppressions.txt" ctest --output-on-failure -j2 --timeout 600)
