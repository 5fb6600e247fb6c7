#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo disc and runs a module on it.
#   ./run.sh [module] [runner options...]     (module: alder, the default)
#   ./run.sh --help                           this text and the runner's options
# Without a display the run is headless: one minute of frames (unless
# --frames is given), with a contact sheet of every 60th frame and the sound
# as WAV under build/run/<module>/.
set -euo pipefail
cd "$(dirname "$0")"
module=alder
# A first word that is not an option names the module.
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  module="$1"
  shift
fi
help=0
for a in "$@"; do
  case "$a" in
    --help | -h) help=1 ;;
  esac
done
./scripts/install-deps.sh
cmake --preset default >/dev/null
# The build's own list of the modules a user runs.
modules=$(tr '\n' ' ' < build/default/modules.txt)
if ! grep -qxF -- "$module" build/default/modules.txt; then
  echo "run.sh: there is no module '$module'; the modules are: ${modules% }" >&2
  echo "run.sh: ./run.sh --help lists the options" >&2
  exit 1
fi
if [ "$help" = 1 ]; then
  cmake --build --preset default --target "$module" >/dev/null
  sed -n '2,7s/^# \{0,1\}//p' "$0"
  echo "The modules: ${modules% }"
  echo
  exec "build/bin/$module" --help
fi
cmake --build --preset default --target "$module" demo_disc contact_sheet
if [ -n "${DISPLAY:-}" ]; then
  exec "build/bin/$module" "$@"
fi
out="build/run/$module"
rm -rf "$out/frames"
mkdir -p "$out/frames"
extra=(--headless --dump "$out/frames" --dump-every 60 --audio-out "$out/$module.wav")
case " $* " in
  *" --frames "* | *" --frames="*) ;;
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
