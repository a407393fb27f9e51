#!/bin/bash
# Formats every tracked C++ source with the root .clang-format.
#   scripts/format.sh           rewrite the files
#   scripts/format.sh --check   change nothing; list each deviation and fail if there is one
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}

mode=(-i)
[[ ${1:-} == --check ]] && mode=(--dry-run -Werror)
git ls-files -z -- '*.cpp' '*.h' | xargs -0 "$clang_format" "${mode[@]}"
