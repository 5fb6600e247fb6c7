#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh            the release build with tests (what CI runs)
#   ./test.sh asan       the same under the address and undefined-behaviour sanitizers
#   ./test.sh fuzz       builds the fuzz targets with libFuzzer (clang); run them
#                        with scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
./scripts/install-deps.sh "$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
if [ "$preset" = fuzz ]; then
  echo "fuzz targets: build/fuzz/fuzz/bin/fuzz_*; run them with scripts/fuzz.sh [-t SECONDS] [TARGET...]"
  exit 0
fi
ctest --preset "$preset" -j "$(nproc)"
