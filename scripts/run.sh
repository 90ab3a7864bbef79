#!/usr/bin/env bash
# Installs, builds and runs Фиснар's main job.
# Until the main window exists this makes a new declaration document the way
# the program makes one and prints what the file holds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
out=${1:-new-declaration.dcl}
build/src/tools/dcltool/dcltool new "$out"
build/src/tools/dcltool/dcltool dump "$out"
