#!/usr/bin/env bash
# Installs what the build, the tests and the runner need, from Debian's packages.
# Does nothing when everything is already there. Works as root, or through sudo.
#   scripts/install-deps.sh          what every build needs
#   scripts/install-deps.sh default  and clang with libFuzzer, which ./test.sh
#                                    builds the fuzz targets with (fuzz-check)
#   scripts/install-deps.sh fuzz     and the symbolizer for the fuzz preset's findings
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  zlib1g-dev libpng-dev libsdl2-dev libfreetype-dev nettle-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-ipafont-gothic
)
case "${1:-}" in
  # libFuzzer and the sanitizers' runtimes come with compiler-rt; llvm brings
  # the symbolizer that puts names on a finding's stack.
  default | fuzz-check) packages+=(clang libclang-rt-dev) ;;
  fuzz) packages+=(clang libclang-rt-dev llvm) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# A stale package list makes installs fail on fresh machines; refresh it once, quietly.
"${SUDO[@]}" apt-get update -qq >/dev/null || "${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
