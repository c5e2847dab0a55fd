#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives the music tests a sound output: "start DIR" starts a private PulseAudio server with a null sink when
# no sound server answers, "stop DIR" stops it again. DIR/server receives the address the tests connect to,
# or stays empty when they use the sound server that was already there.
set -uo pipefail

action=${1:?start or stop}
dir=${2:?folder for the server file}
mkdir -p "$dir"

stop_private() {
    [ -f "$dir/runtime" ] || return 0
    local runtime pid
    runtime=$(cat "$dir/runtime")
    pid=$(cat "$runtime/pulse/pid" 2>/dev/null || true)
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$runtime"
    rm -f "$dir/runtime"
}

case $action in
start)
    stop_private
    : >"$dir/server"
    if pactl info >/dev/null 2>&1; then
        echo "Using the sound server that is already running"
        exit 0
    fi
    if ! command -v pulseaudio >/dev/null; then
        echo "No sound server and no pulseaudio to start one: music plays without a sound output" >&2
        exit 0
    fi
    # A short path of its own: the socket's path must stay within what a Unix socket allows.
    runtime=$(mktemp -d /tmp/zelmor-sound.XXXXXX)
    echo "$runtime" >"$dir/runtime"
    mkdir -p "$runtime/home"
    chmod 700 "$runtime"
    socket="$runtime/native"
    HOME="$runtime/home" XDG_RUNTIME_DIR="$runtime" pulseaudio -n --daemonize=yes --exit-idle-time=-1 \
        --system=false --use-pid-file=yes --log-target=file:"$runtime/log" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$socket" \
        -L "module-null-sink sink_name=zelmor_null" || { cat "$runtime/log" >&2; stop_private; exit 1; }
    for _ in $(seq 100); do
        PULSE_SERVER="unix:$socket" pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! PULSE_SERVER="unix:$socket" pactl set-default-sink zelmor_null; then
        echo "The private sound server did not answer" >&2
        cat "$runtime/log" >&2
        stop_private
        exit 1
    fi
    echo "unix:$socket" >"$dir/server"
    echo "Started a private sound server with a null sink at unix:$socket"
    ;;
stop)
    stop_private
    : >"$dir/server"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
