#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on a copy
# of its seed corpus:  fuzz/run.sh [seconds per target, default 60]
# Findings are written to fuzz/findings/; keep each as a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
CXX=${CXX_FUZZ:-clang++-14} cmake -S . -B "$build" -DMOONLEAF_FUZZ=ON -DMOONLEAF_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(fuzz_command_line fuzz_resource_file fuzz_whole_run fuzz_flate fuzz_font_cache fuzz_font_face)
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
mkdir -p fuzz/findings
for target in "${targets[@]}"; do
    work=$(mktemp -d)
    cp fuzz/corpus/"$target"/* "$work"/
    echo "== $target, ${seconds}s"
    # The compressor's inputs reach past its 32 kB window.
    longest=4096
    [ "$target" = fuzz_flate ] && longest=70000
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$longest" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=fuzz/findings/"$target"- -print_final_stats=1 "$work" 2>&1 | tail -n 12
    rm -rf "$work"
done
