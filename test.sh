#!/usr/bin/env bash
# Builds Corvane and runs every test: the whole suite (GUI tests in a real
# window under Xvfb with Mesa's software OpenGL), then the Qt-free tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz
# harnesses over their corpora with libFuzzer.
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

# The corpora are also replayed by CTest in both trees above; with clang
# they are replayed by libFuzzer itself, and fuzzed for
# CORVANE_FUZZ_SECONDS seconds per harness when that is set.
if command -v clang++ >/dev/null 2>&1; then
    echo "== Fuzz harnesses (libFuzzer)"
    CC=clang CXX=clang++ corvane_build "$CORVANE_ROOT/build-fuzz" -DCORVANE_FUZZ=ON -DCORVANE_BUILD_GUI=OFF \
        -DCORVANE_BUILD_BENCH=OFF
    "$CORVANE_ROOT/scripts/fuzz.sh" "$CORVANE_ROOT/build-fuzz" "${CORVANE_FUZZ_SECONDS:-0}"
else
    echo "== Fuzz harnesses: clang is not installed; libFuzzer programs skipped (corpora replayed by CTest)"
fi
