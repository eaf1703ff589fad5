#!/usr/bin/env bash
# Builds Corvane and starts it on the bundled sample world. Without a
# display it runs under Xvfb, writes a screenshot to corvane-screenshot.png
# and ends after a few seconds.
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$CORVANE_ROOT/scripts/setup.sh"
corvane_install_packages
corvane_build "$CORVANE_ROOT/build" -DCORVANE_BUILD_BENCH=OFF

program="$CORVANE_ROOT/build/app/Corvane"
world="$CORVANE_ROOT/data/sample"
cd "$world"

if [ -n "${DISPLAY:-}" ]; then
    exec "$program"
fi

# The first start in a folder builds the runway cache Corvane.dat and says
# so in a message box, which nobody could answer under Xvfb. The headless
# plan tool loads a world exactly as the program does, so it builds the
# cache first and the screenshot shows the map.
if [ ! -f "$world/Corvane.dat" ]; then
    "$CORVANE_ROOT/build/tools/plan/corvane-plan" --workdir "$world" --departure RKSS --list >/dev/null 2>&1 || true
fi

shot="$CORVANE_ROOT/corvane-screenshot.png"
echo "No display: starting Corvane under Xvfb; screenshot goes to $shot"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$0" &
    pid=$!
    # Wait for the main window (its title starts with the program name and
    # version), then give it a moment for its first paint.
    for _ in $(seq 1 120); do
        xwininfo -root -tree 2>/dev/null | grep -q "Corvane v1.20" && break
        kill -0 $pid 2>/dev/null || exit 1
        sleep 0.5
    done
    sleep 2
    import -window root "$1"
    kill $pid
    wait $pid 2>/dev/null || true
' "$program" "$shot"
echo "Screenshot: $shot"
