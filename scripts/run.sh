#!/usr/bin/env bash
# Installs what is missing, builds Фиснар and starts it, with a document when
# one is given: scripts/run.sh [FILE.dcl]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
if [ $# -gt 0 ]; then
  exec build/src/fisnar/fisnar -p "$1"
fi
exec build/src/fisnar/fisnar
