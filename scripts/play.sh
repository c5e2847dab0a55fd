#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what playing needs and is missing (scripts/setup.sh play), builds the game alone in release mode
# and starts it; its arguments go to the game (--version, --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
cmake --preset release >/dev/null
cmake --build --preset release --target zelmor-sokoban
exec ./build/release/src/zelmor-sokoban "$@"
