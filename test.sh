#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh            the release build with tests (what CI runs)
#   ./test.sh asan       the same under the address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
