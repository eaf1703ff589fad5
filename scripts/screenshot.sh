#!/usr/bin/env bash
# Makes the README's pictures of Corvane: builds corvane-showcase, starts
# it under Xvfb on a fresh copy of the sample world, where it opens the
# real main window, makes the RKSI to RJTT plan through the pages and
# writes
#   docs/corvane-plan.png     the whole plan (SID, route, STAR, approach)
#   docs/corvane-arrival.png  the arrival close up, with the holding
#   docs/corvane-legtable.png the window with the leg table opened
#   docs/corvane-kneeboard.png the printed kneeboard page (its PDF rendered
#                             by poppler's pdftoppm)
# Further arguments go to corvane-showcase (--help lists them), e.g.
#   scripts/screenshot.sh --size 1280x860
# The build folder is build/, or $CORVANE_BUILD_DIR.
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$CORVANE_ROOT/scripts/setup.sh"
corvane_install_packages

build=${CORVANE_BUILD_DIR:-$CORVANE_ROOT/build}
cmake -S "$CORVANE_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_BUILD_GUI=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target corvane-showcase

# A copy, so that the runway cache the first start writes stays out of the
# repository's sample world. The showcase reports the first start's
# message on standard error instead of waiting for a click.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$CORVANE_ROOT/data/sample" "$work/world"
rm -f "$work/world/Corvane.dat"

mkdir -p "$CORVANE_ROOT/docs"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tools/showcase/corvane-showcase" "$work/world" \
    --output "$CORVANE_ROOT/docs/corvane-plan.png" \
    --closeup "$CORVANE_ROOT/docs/corvane-arrival.png" \
    --legtable "$CORVANE_ROOT/docs/corvane-legtable.png" \
    --kneeboard "$work/kneeboard.pdf" "$@"
pdftoppm -png -r 100 -singlefile "$work/kneeboard.pdf" "$CORVANE_ROOT/docs/corvane-kneeboard"
