#!/usr/bin/env bash
# The demo disc's contact sheet, the picture in the README: ALDER headless
# on the demo disc, its attract cycle (a frame every five seconds of the
# first minute, the title demonstration, the introduction and the stage
# demonstration), then a started game with the ships flying in and the pause
# menu open.
#   scripts/demo_sheet.sh [OUT.png]   (default tests/goldens/demo_contact_sheet.png)
# Needs the module, the demo disc and contact_sheet built (./run.sh builds
# them).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-tests/goldens/demo_contact_sheet.png}"
bin="${AC_BIN:-build/bin}"
disc="$bin/../disc"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/attract" "$tmp/game" "$tmp/ms1" "$tmp/ms2"
"$bin/alder" --headless --disc "$disc" --memstick "$tmp/ms1" --frames 3600 --dump "$tmp/attract" --dump-every 300 \
  >/dev/null
printf '@200\n3 start\n@400\n3 start\n@600\n3 start\n' >"$tmp/pause.txt"
"$bin/alder" --headless --disc "$disc" --memstick "$tmp/ms2" --frames 660 --input "$tmp/pause.txt" \
  --dump "$tmp/game" --dump-every 30 >/dev/null
"$bin/contact_sheet" "$out" 6 "$tmp"/attract/*.png "$tmp/game/frame_000210.png" "$tmp/game/frame_000480.png" \
  "$tmp/game/frame_000540.png" "$tmp/game/frame_000600.png" "$tmp/game/frame_000660.png" >/dev/null
echo "demo_sheet.sh: $out"
