#!/usr/bin/env bash
# Builds the game and plays it in a window. Options are passed on to velto (see docs/cli.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
exec build/velto "$@"
