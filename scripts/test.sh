#!/usr/bin/env bash
# Installs what is missing, checks the format of every C++ file, builds, and runs every test: the
# release build first, then the cross build for Windows (scripts/check-windows.sh), then the
# sanitizer build (unit tests and the fuzz targets' seed corpora under ASan and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
jobs=$(nproc)
bash scripts/build.sh release
(cd build && ctest --output-on-failure -j "$jobs")
bash scripts/check-windows.sh build
bash scripts/build.sh sanitize
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs")
