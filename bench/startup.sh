#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of the game against the floor, over whole process runs: the time from the start of the process to
# the first paint, and the peak memory (max RSS) there.
#
#   game   bench/mainwindow/startup_probe: starts as the game starts (RunGame, src/StartGame.h: the main
#          window, then the hidden play-list window) and ends at the first paint of the board
#   floor  bench/mainwindow/startup_floor: a 575 x 426 window with one line of text in a label, linked with Qt
#          Multimedia like the game, ending at the first paint of the label: what any Qt program that shows
#          text pays (the platform plug-in, fontconfig, a font, the style)
#
# Both end the process at that paint: the time is start-up alone. With ORDERLY=1 in the environment they leave
# their event loop there and shut down as at the end of a game, and the time includes that shutdown.
#
# Targets: the game within 1.2 times the floor (median of the paired ratios), and at most 35 MiB at its peak
# (max RSS as the kernel counts it, in KiB, over 1024).
#
# The two run in turn, pair by pair (the order flips every pair), on an Xvfb server of their own (a display
# number chosen for this run, so no server of an earlier run that is still shutting down is met), with a
# scratch HOME, settings folder and runtime folder; the settings file exists from the warm-up on, as on every
# start but the first. A run is timed from just before it is started to just after it has ended (the shell's
# clock, no wrapper); the peak memory comes from ten more runs of each under GNU time. Medians, quartiles and
# extremes are printed; on a shared machine quote the medians and the ratio, and run it a few times.
#
#   bench/startup.sh [RUNS] [BUILD_DIR]      RUNS pairs (default 40); BUILD_DIR default build/release, made by
#   cmake --preset release -DZELMOR_BUILD_BENCH=ON && cmake --build --preset release
#
# Needs bash 5 (EPOCHREALTIME), Xvfb and GNU time (/usr/bin/time).
set -euo pipefail
export LC_ALL=C # a decimal point in the clock's readings
cd "$(dirname "$0")/.."
runs=${1:-40}
build=${2:-build/release}
probe=$build/bench/mainwindow/startup_probe
floor=$build/bench/mainwindow/startup_floor
for program in "$probe" "$floor"; do
    [ -x "$program" ] || {
        echo "no $program: build with the benchmarks first:" \
            "cmake --preset release -DZELMOR_BUILD_BENCH=ON && cmake --build --preset release" >&2
        exit 1
    }
done
if ! command -v Xvfb >/dev/null || [ ! -x /usr/bin/time ]; then
    echo "needs Xvfb (package xvfb) and GNU time (package time)" >&2
    exit 1
fi

scratch=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own: a number no server holds (nor a lock file left by one), told back by the server
# through -displayfd once it takes connections.
display=
for _ in $(seq 50); do
    n=$((200 + RANDOM % 700))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$scratch/display"
    Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    if [ -s "$scratch/display" ]; then
        display=:$(tr -d '\n' <"$scratch/display")
        break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
[ -n "$display" ] || {
    echo "no Xvfb server could be started" >&2
    exit 1
}

mkdir -p "$scratch/home" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export DISPLAY=$display HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# The milliseconds of one run of a program, from just before it is started to just after it has ended.
run() {
    local start=$EPOCHREALTIME
    "$1" ${ORDERLY:+--orderly} >/dev/null 2>&1
    local end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }'
}
# The peak memory of one run of a program in KiB, from GNU time (kept apart from the timed runs, so that the
# time of the wrapper is not in the times).
peak() {
    /usr/bin/time -f %M -o "$scratch/peak" "$1" ${ORDERLY:+--orderly} >/dev/null 2>&1
    tail -n 1 "$scratch/peak"
}

for _ in 1 2 3; do
    run "$floor" >/dev/null
    run "$probe" >/dev/null
done
for name in floor game floor-peak game-peak; do : >"$scratch/$name"; done
for i in $(seq "$runs"); do
    if ((i % 2)); then
        run "$floor" >>"$scratch/floor"
        run "$probe" >>"$scratch/game"
    else
        run "$probe" >>"$scratch/game"
        run "$floor" >>"$scratch/floor"
    fi
done
for _ in $(seq 10); do
    peak "$floor" >>"$scratch/floor-peak"
    peak "$probe" >>"$scratch/game-peak"
done

# min, first quartile, median, third quartile and max of one column of numbers.
summary() {
    sort -g | awk '{ v[NR] = $1 }
        function at(q,   p, i) { p = 1 + (NR - 1) * q; i = int(p); return v[i] + (p - i) * (v[i + 1 < NR ? i + 1 : NR] - v[i]) }
        END { printf "median %7.2f   quartiles %7.2f to %7.2f   range %7.2f to %7.2f", at(0.5), at(0.25), at(0.75), v[1], v[NR] }'
}
paste -d ' ' "$scratch/game" "$scratch/floor" | awk '{ print $1 / $2 }' >"$scratch/ratio"

echo "start-up to the first paint${ORDERLY:+ and an orderly shutdown}, $runs runs of each in turn, display $display"
echo "time (ms)"
echo "  floor  $(summary <"$scratch/floor")"
echo "  game   $(summary <"$scratch/game")"
echo "  ratio  $(summary <"$scratch/ratio")   (game / floor, pair by pair; target at most 1.2)"
echo "peak memory (MiB), 10 runs of each"
echo "  floor  $(awk '{ print $1 / 1024 }' "$scratch/floor-peak" | summary)"
echo "  game   $(awk '{ print $1 / 1024 }' "$scratch/game-peak" | summary)   (target at most 35)"
