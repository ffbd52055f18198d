#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format with Debian 12's clang-format (14); names the
# files that differ and fails when there is any. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format
command -v clang-format-14 >/dev/null && format=clang-format-14
"$format" --version | grep -q ' version 14\.' || {
  echo "check-format: needs clang-format 14 (another version formats differently): $("$format" --version)" >&2
  exit 2
}
differ=$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$1" --dry-run -Werror "$2" >/dev/null 2>&1 || echo "$2"' _ "$format" {} |
  sort)
if [ -n "$differ" ]; then
  echo "These files differ from .clang-format (clang-format -i mends them):" >&2
  echo "$differ" >&2
  exit 1
fi
