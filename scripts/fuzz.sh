#!/usr/bin/env bash
# Runs fuzz targets of the fuzz preset (./test.sh fuzz builds them):
#   scripts/fuzz.sh [-t SECONDS] [TARGET...]
# Every target when none is named, each for SECONDS (default 60). A target
# starts from its seeds and its reproducers and keeps what it finds new in
# build/fuzz/corpus/TARGET; a finding is written to build/fuzz/findings/TARGET/.
# Mend it, and add the finding to fuzz/regressions/TARGET/ so that CI replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
if [ "${1:-}" = -t ]; then
  seconds="$2"
  shift 2
fi
bin=build/fuzz/fuzz/bin
if [ $# -eq 0 ]; then
  set -- $(cd "$bin" && ls fuzz_* | grep -v '^fuzz_seeds$' | sed 's/^fuzz_//')
fi
# Fibers switch stacks under the address sanitizer, and module memory holds
# the only references to some host blocks, which the leak checker cannot see.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=0:detect_leaks=0}"
status=0
for t in "$@"; do
  corpus=build/fuzz/corpus/$t findings=build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  dirs=("$corpus" build/fuzz/fuzz/seeds/"$t")
  [ -d fuzz/regressions/"$t" ] && dirs+=(fuzz/regressions/"$t")
  echo "== $t ($seconds s)"
  "$bin/fuzz_$t" -max_total_time="$seconds" -close_fd_mask=3 -detect_leaks=0 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${dirs[@]}" 2>&1 | grep -E '^stat::number_of_executed_units|^stat::peak_rss|ERROR|SUMMARY|Test unit written' || true
  [ -z "$(ls -A "$findings")" ] || status=1
done
exit $status
