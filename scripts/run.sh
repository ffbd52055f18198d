#!/usr/bin/env bash
# Installs what is missing, builds, writes synthetic sample files into samples/ when they are
# missing, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
mkdir -p samples
for sample in roster:Roster.ROS association:Association.FXG myplayer:MyPlayer.CMG; do
  file="samples/${sample#*:}"
  [ -e "$file" ] || build/tools/fixture/kvfixture "$file" --full --kind "${sample%%:*}" >/dev/null
done
echo "Synthetic sample files to open (File > Open): $PWD/samples/"
exec build/src/Korvane "$@"
