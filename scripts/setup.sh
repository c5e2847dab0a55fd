#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tools and its tests need (clang for the sanitized build and
# the fuzz targets).
# Runs as root or through sudo; does nothing when every package is already there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-tools-dev-tools qt6-l10n-tools libjpeg62-turbo-dev
    libgtest-dev libbenchmark-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-plugins-bad
    pulseaudio ffmpeg
    clang libclang-rt-14-dev
    xvfb xauth x11-utils xdotool imagemagick fonts-liberation
    desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
