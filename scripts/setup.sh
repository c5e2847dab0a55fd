#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages the project needs, in two sets:
#
#   bash scripts/setup.sh play    what building and playing the game needs (scripts/play.sh): the compiler,
#                                 CMake, Qt, the GStreamer plug-ins and the General MIDI soundfont the music
#                                 plays through, and the fonts of the windows
#   bash scripts/setup.sh test    that and what the tools, tests, fuzz targets and benchmarks need
#                                 (scripts/test.sh); also the set when no word is given
#
# Runs as root or through sudo; does nothing when every package is already there.
set -euo pipefail

set_name=${1:-test}

PLAY_PACKAGES=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-multimedia-dev
    # The music: the player (base), WAV and MP3 (good), WMA (ugly for the container, libav for the sound),
    # MIDI (bad, through FluidSynth and the soundfont).
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-plugins-bad timgm6mb-soundfont
    fonts-liberation
)

TEST_PACKAGES=(
    pkg-config qt6-tools-dev-tools qt6-l10n-tools
    libjpeg62-turbo-dev # tools/pictures writes the JPEG flags
    libgtest-dev libbenchmark-dev time # GNU time: the peak memory of bench/startup.sh
    clang libclang-rt-14-dev # the asan preset and the fuzz targets
    pulseaudio ffmpeg        # a sound server for the tests that play, and their media files
    xvfb xauth x11-utils xdotool imagemagick # real windows and screenshots
    desktop-file-utils appstream dpkg-dev file lintian # the package tests
    reuse                                              # every file names its licence (reuse lint)
)

case $set_name in
play) packages=("${PLAY_PACKAGES[@]}") ;;
test) packages=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
*)
    echo "usage: setup.sh [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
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
