#!/usr/bin/env bash
# bench.sh: builds the release build and runs every benchmark program of bench/ in turn; each
# prints its figures (ratios to its floor) as its last lines. BENCH_CPU=N pins them to core N.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=ON -DKORVANE_BENCH=ON >/dev/null
cmake --build build -j "${BENCH_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
pin=()
if [[ -n "${BENCH_CPU:-}" ]] && command -v taskset >/dev/null; then pin=(taskset -c "$BENCH_CPU"); fi
run() {
  echo "== $*"
  "${pin[@]}" "$@"
  echo
}
for src in bench/bench_*.cpp; do
  run "build/bench/$(basename "$src" .cpp)"
done
# Further modes of the programs above.
for kind in roster association myplayer; do run build/bench/bench_open --memory "$kind"; done
