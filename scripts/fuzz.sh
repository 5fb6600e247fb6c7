#!/usr/bin/env bash
# Runs fuzz targets of the fuzz preset (./test.sh fuzz builds them):
#   scripts/fuzz.sh [-t SECONDS] [TARGET...]
#   scripts/fuzz.sh -r [-b BUILD] [TARGET...]
# Every target when none is named, each for SECONDS (default 60). A target
# starts from its seeds and its reproducers and keeps what it finds new in
# build/fuzz/corpus/TARGET; a finding is written to build/fuzz/findings/TARGET/.
# Mend it, and add the finding to fuzz/regressions/TARGET/ so that CI replays it.
# -r runs each target once over its seeds and reproducers only, under the
# sanitizers (./test.sh does, with the fuzz-check build: -b build/fuzz-check),
# and fails on the first finding, with its report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60 replay=0 build=build/fuzz
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds="$2"; shift 2 ;;
    -r) replay=1; shift ;;
    -b) build="$2"; shift 2 ;;
    *) break ;;
  esac
done
bin=$build/fuzz/bin
if [ $# -eq 0 ]; then
  set -- $(cd "$bin" && ls fuzz_* | grep -v '^fuzz_seeds' | sed 's/^fuzz_//')
fi
# Fibers switch stacks under the address sanitizer, and module memory holds
# the only references to some host blocks, which the leak checker cannot see.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=0:detect_leaks=0}"
status=0
for t in "$@"; do
  inputs=("$build"/fuzz/seeds/"$t")
  [ -d fuzz/regressions/"$t" ] && inputs+=(fuzz/regressions/"$t")
  if [ $replay = 1 ]; then
    findings=$build/findings/$t
    mkdir -p "$findings"
    if ! out=$("$bin/fuzz_$t" -runs=0 -close_fd_mask=3 -detect_leaks=0 -artifact_prefix="$findings/" \
          "${inputs[@]}" 2>&1); then
      echo "$out" >&2
      echo "fuzz replay: $t fails on its seeds or reproducers" >&2
      exit 1
    fi
    continue
  fi
  corpus=$build/corpus/$t findings=$build/findings/$t
  mkdir -p "$corpus" "$findings"
  echo "== $t ($seconds s)"
  "$bin/fuzz_$t" -max_total_time="$seconds" -close_fd_mask=3 -detect_leaks=0 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "${inputs[@]}" 2>&1 |
    grep -E '^stat::number_of_executed_units|^stat::peak_rss|ERROR|SUMMARY|Test unit written' || true
  [ -z "$(ls -A "$findings")" ] || status=1
done
exit $status
