#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo disc and runs a module on it.
#   ./run.sh [module] [runner options...]
# Without a display the run is headless.
set -euo pipefail
cd "$(dirname "$0")"
module="${1:-testmod}"
[ $# -gt 0 ] && shift
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target "$module" demo_disc
extra=()
if [ -z "${DISPLAY:-}" ]; then
  extra+=(--headless)
fi
exec "build/bin/$module" "${extra[@]}" "$@"
