#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one fuzz target for a while from its committed seeds. What the run learns goes to a scratch folder, so
# the seeds stay as committed; an input that fails is kept in the working folder as crash-*, leak-* or
# timeout-* and can be replayed by giving it to the target as its only argument.
#
#   run_fuzz.sh TARGET SEEDS SECONDS [libFuzzer option...]
set -euo pipefail
target=$1 seeds=$2 seconds=$3
shift 3
# The run's own folder, in memory where the system offers it (a target that writes files waits for no disk
# there); the targets keep their scratch files in it through TMPDIR, so a failing run leaves nothing behind.
base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    base=/dev/shm
fi
work=$(mktemp -d "$base/zelmor-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/tmp"
export TMPDIR=$work/tmp
"$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$PWD/" "$@" "$work/corpus" "$seeds"
