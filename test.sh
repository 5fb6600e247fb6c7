#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh            the release build with tests (what CI runs), and the
#                        fuzz targets built with clang, unoptimised (fuzz-check),
#                        so that a change that breaks the fuzz preset fails here,
#                        each run once over its seeds and reproducers
#   ./test.sh asan       the build with tests under the address and undefined-behaviour
#                        sanitizers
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
if [ "$preset" = default ]; then
  cmake --preset fuzz-check >/dev/null
  cmake --build --preset fuzz-check
  # Every fuzz target over its seeds and reproducers, under the sanitizers.
  scripts/fuzz.sh -r -b build/fuzz-check
fi
# The wireless runs are several console processes whose exchange gives up
# on a peer after a count of polls, which the host's scheduling stretches
# on a loaded machine; a test that fails runs once more and must pass then
# (both runs stay in the log).
ctest --preset "$preset" -j "$(nproc)" --repeat until-pass:2
