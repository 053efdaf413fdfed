#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on its committed corpus. New inputs and
# any crashing input land in the scratch folder; the committed corpus is only read.
set -eu
target=$1 corpus=$2 scratch=$3 seconds=$4
rm -rf "$scratch"
mkdir -p "$scratch/new" "$scratch/artifacts"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$scratch/artifacts/" "$scratch/new" "$corpus"
