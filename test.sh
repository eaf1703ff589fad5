#!/usr/bin/env bash
# Builds Corvane and runs every test: the whole suite (GUI tests in a real
# window under Xvfb with Mesa's software OpenGL), then the Qt-free tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$CORVANE_ROOT/scripts/setup.sh"
corvane_install_packages

# Warnings are errors here, so that none creeps in unnoticed.
corvane_build "$CORVANE_ROOT/build" -DCORVANE_WERROR=ON
corvane_build "$CORVANE_ROOT/build-asan" -DCORVANE_WERROR=ON -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_GUI=OFF \
    -DCORVANE_BUILD_BENCH=OFF

echo "== Sample world layout check"
python3 "$CORVANE_ROOT/tools/sampledata/check.py" | tail -n 1

echo "== Tests (under a virtual display)"
(cd "$CORVANE_ROOT/build" &&
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --output-on-failure -j "$(nproc)")

echo "== Qt-free tests under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd "$CORVANE_ROOT/build-asan" && ctest --output-on-failure -j "$(nproc)")
