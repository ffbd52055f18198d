#!/usr/bin/env bash
# build.sh [release|sanitize]: configures and builds into build/ or build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=$(nproc)
case "$kind" in
  release)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=ON >/dev/null
    cmake --build build -j "$jobs"
    ;;
  sanitize)
    # clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer for the fuzz targets.
    CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVANE_FUZZ=ON \
      -DKORVANE_BENCH=OFF >/dev/null
    cmake --build build-sanitize -j "$jobs"
    ;;
  *) echo "usage: build.sh [release|sanitize]" >&2; exit 2 ;;
esac
