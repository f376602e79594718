#!/usr/bin/env bash
# Sets up the machine, builds every target and runs every test (debug and sanitizer builds).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

for preset in debug asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done
# The optimised build (the game's and the benchmarks') must build too.
echo "== release: configure and build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
echo "== all tests passed"
