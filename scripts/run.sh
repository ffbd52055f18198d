#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
if [ -x build/src/Korvane ]; then
  exec build/src/Korvane "$@"
fi
# Until the desktop program stands: write a synthetic roster and print it with the diagnostic tool.
out=$(mktemp -d)
build/tools/fixture/kvfixture "$out/synthetic.ROS"
exec build/tools/dump/kvdump "$out/synthetic.ROS"
