#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh test), builds everything (game, tools, tests, benchmarks) and
# runs every test headless: first the debug build, then the whole suite again under AddressSanitizer and
# UBSan (the asan preset, built by clang), with a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
export QT_QPA_PLATFORM=offscreen
for preset in debug asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
