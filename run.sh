#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo disc and runs a module on it.
#   ./run.sh [module] [runner options...]
# Without a display the run is headless: one minute of frames (unless
# --frames is given), with a contact sheet of every 60th frame and the sound
# as WAV under build/run/<module>/.
set -euo pipefail
cd "$(dirname "$0")"
module="${1:-alder}"
[ $# -gt 0 ] && shift
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target "$module" demo_disc contact_sheet
if [ -n "${DISPLAY:-}" ]; then
  exec "build/bin/$module" "$@"
fi
out="build/run/$module"
rm -rf "$out/frames"
mkdir -p "$out/frames"
extra=(--headless --dump "$out/frames" --dump-every 60 --audio-out "$out/$module.wav")
case " $* " in
  *" --frames "*) ;;
  *) extra+=(--frames 3600) ;;
esac
status=0
"build/bin/$module" "${extra[@]}" "$@" || status=$?
shopt -s nullglob
frames=("$out"/frames/*.png)
if [ ${#frames[@]} -gt 0 ]; then
  build/bin/contact_sheet "$out/contact_sheet.png" 10 "${frames[@]}"
  echo "run.sh: $out/contact_sheet.png (${#frames[@]} frames), $out/$module.wav"
fi
exit "$status"
