#!/usr/bin/env bash
# Everything a fresh Debian 12 machine needs to pass the tests: install, build, test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
