#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [cmake options...]
set -euo pipefail
dir=$1
shift
cd "$(dirname "$0")/.."
cmake -S . -B "$dir" -G Ninja "$@" > "$dir.cmake.log" 2>&1 || { cat "$dir.cmake.log"; exit 1; }
# One compile job a core, but no more than the free memory holds (a sanitizer build of a large test
# file takes over a gigabyte).
jobs=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${avail_kb:-0}" -gt 0 ]; then
  by_memory=$((avail_kb / 1500000))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
# JOBS caps it further when several builds share the machine.
[ -n "${JOBS:-}" ] && [ "$JOBS" -lt "$jobs" ] && jobs=$JOBS
cmake --build "$dir" -j "$jobs"
