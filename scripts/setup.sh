#!/usr/bin/env bash
# Installs with apt whatever the build, the tests and the program need and
# is not yet on this Debian 12 machine. Sourced by run.sh and test.sh.
set -euo pipefail

CORVANE_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev qt6-translations-l10n
    xvfb xauth fonts-nanum fonts-liberation fontconfig
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    imagemagick x11-utils openbox xdotool locales python3
    libgeographiclib-dev poppler-utils
    clang libclang-rt-14-dev libxml2-utils
    desktop-file-utils appstream dpkg-dev file
    qt6-l10n-tools
)

corvane_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

corvane_install_packages() {
    local missing=()
    for p in "${CORVANE_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        corvane_sudo apt-get update -qq
        corvane_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    # The number parsing is tested under a German locale.
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        corvane_sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
        grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | corvane_sudo tee -a /etc/locale.gen >/dev/null
        corvane_sudo locale-gen >/dev/null
    fi
}

corvane_build() {
    local dir=$1
    shift
    cmake -S "$CORVANE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -un)}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
