#!/usr/bin/env bash
# Start-up time of the game to the first paint of its board, side by side with a bare Qt window of the same
# size, over whole process runs. Uses the release build; needs an X display (starts Xvfb when there is none)
# and hyperfine when installed (else a plain loop).
#   bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
probe=build/release/bench/mainwindow/startup_probe
[ -x "$probe" ] || {
    echo "build the release preset with its benchmarks first:" \
        "cmake --preset release -DZELMOR_BUILD_BENCH=ON && cmake --build --preset release" >&2
    exit 1
}
settings=$(mktemp -d)
trap 'rm -rf "$settings"; [ -n "${xvfb:-}" ] && kill "$xvfb"' EXIT
export XDG_CONFIG_HOME=$settings
if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    export DISPLAY=:93
    Xvfb :93 -screen 0 1024x768x24 >/dev/null 2>&1 & xvfb=$!
    sleep 1
fi
"$probe" >/dev/null 2>&1 # the settings file exists from here on, as on every run but the first
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 3 --runs "$runs" "$probe bare" "$probe game"
else
    for mode in bare game; do
        start=$(date +%s%N)
        for _ in $(seq "$runs"); do "$probe" "$mode" >/dev/null 2>&1; done
        echo "$mode: $(( ($(date +%s%N) - start) / runs / 1000 )) us per run"
    done
fi
