#!/usr/bin/env bash
# Starts the built program under Xvfb in a temporary program folder, checks that its Temp folder
# holds the three built-in texts, then asks it to quit and checks that it ends cleanly.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$exe" "$dir/Korvane"
cd "$dir"
xvfb-run -a -s "-screen 0 1280x1024x24" ./Korvane >"$dir/out.log" 2>&1 &
runner=$!
for _ in $(seq 1 100); do
  [ -s Temp/CaptionsNBA2K10.txt ] && [ -s Temp/StructuresNBA2K10.txt ] && [ -s Temp/English.lng ] && break
  sleep 0.2
done
for f in CaptionsNBA2K10.txt StructuresNBA2K10.txt English.lng; do
  [ -s "Temp/$f" ] || { echo "Temp/$f was not written"; cat "$dir/out.log"; kill $runner || true; exit 1; }
done
sleep 1
pid=$(pgrep -P $runner -x Korvane || true)
[ -n "$pid" ] || { echo "the program is not running"; cat "$dir/out.log"; exit 1; }
kill -TERM $pid
status=0
wait $runner || status=$?
[ $status -eq 0 ] || { echo "exit status $status"; cat "$dir/out.log"; exit 1; }
# Shut-down leaves Temp and its texts in place (it removes only an empty Temp).
[ -s Temp/English.lng ] || { echo "Temp was removed"; exit 1; }
echo "smoke test passed"
