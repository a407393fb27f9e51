#!/bin/bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of their own, then runs each from its seed corpus for a bounded time.
# Usage: run-fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
source_dir=$1
build_dir=$2
seconds=${3:-20}
fuzzers=(profile_fuzzer password_file_fuzzer)

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDBS_FUZZ=ON -DDBS_SANITIZE=ON \
    "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -fno-sanitize-recover=all" \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fno-sanitize-recover=all" >/dev/null
cmake --build "$build_dir" -j2 --target "${fuzzers[@]}"

for fuzzer in "${fuzzers[@]}"; do
    work=$build_dir/run/$fuzzer
    rm -rf "$work"
    mkdir -p "$work/corpus"
    cp "$source_dir/tests/fuzz/corpus/$fuzzer"/* "$work/corpus/"
    echo "== $fuzzer: $seconds s"
    # The fuzzer stops with a non-zero status and a crash file on the first finding.
    (cd "$work" && "$build_dir/tests/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 corpus)
done
