#!/usr/bin/env bash
# Runs one fuzz target for a while from its committed seeds. What the run learns goes to a scratch folder, so
# the seeds stay as committed; an input that fails is kept in the working folder as crash-*, leak-* or
# timeout-* and can be replayed by giving it to the target as its only argument.
#
#   run_fuzz.sh TARGET SEEDS SECONDS [libFuzzer option...]
set -euo pipefail
target=$1 seeds=$2 seconds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
"$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$PWD/" "$@" "$work/corpus" "$seeds"
