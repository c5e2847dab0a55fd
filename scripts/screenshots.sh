#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the README's pictures of the game window, one per language, each on a first start with a scratch
# settings folder, under Xvfb (xvfb-run, xdotool and ImageMagick's import, which `scripts/setup.sh test`
# installs):
#
#   docs/screenshots/zelmor-sokoban-pt.png   Portuguese, the game's default
#   docs/screenshots/zelmor-sokoban-en.png   English, from a stored Linguagem=UK
#
#   bash scripts/screenshots.sh          builds the release game first
#   bash scripts/screenshots.sh GAME     takes the pictures of the game binary GAME
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside Xvfb: start the game, wait for its window, let the clock and the solved marker take their first
# tick (one second), and take the picture of the window alone.
if [ "${1:-}" = --inside-xvfb ]; then
    game=$2 file=$3
    "$game" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zelmor Sokoban$' | head -n 1)
    [ -n "$wid" ] || { echo "screenshots: the game window did not appear" >&2; exit 1; }
    sleep 2
    import -window "$wid" -strip -define png:exclude-chunk=date,time "$file"
    exit 0
fi

if [ $# -ge 1 ]; then
    game=$(realpath "$1")
else
    cmake --preset release >/dev/null
    cmake --build --preset release --target zelmor-sokoban
    game=$PWD/build/release/src/zelmor-sokoban
fi

out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for language in PT UK; do
    config=$work/$language
    mkdir -p "$config/Zelmor/Zelmor Soko"
    if [ "$language" = UK ]; then
        printf '[General]\nLinguagem=UK\n' >"$config/Zelmor/Zelmor Soko/2.ini"
        file=$out/zelmor-sokoban-en.png
    else
        file=$out/zelmor-sokoban-pt.png
    fi
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" \
        xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside-xvfb "$game" "$file"
    echo "$file: $(identify -format '%wx%h' "$file")"
done
