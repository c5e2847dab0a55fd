#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing (scripts/setup.sh test), builds everything (game, tools, tests, benchmarks) and
# runs every test headless: first the debug build, then the whole suite again under AddressSanitizer and
# UBSan (the asan preset, built by clang), with a short run of each fuzz target. First of all, every file
# must name its copyright and licence (reuse lint).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
reuse lint --quiet || { reuse lint | tail -n 20; exit 1; }
export QT_QPA_PLATFORM=offscreen
for preset in debug asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
