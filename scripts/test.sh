#!/usr/bin/env bash
# Builds the game and runs the whole test suite twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
status=0
for kind in normal sanitize; do
  dir=build
  opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "$kind" = sanitize ]; then
    dir=build-asan
    opts=(-DCMAKE_BUILD_TYPE=Debug -DVELTO_SANITIZE=ON -DVELTO_BENCH=OFF)
  fi
  echo "== $kind build"
  scripts/build.sh "$dir" "${opts[@]}"
  echo "== $kind tests"
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" || status=1
done
exit $status
