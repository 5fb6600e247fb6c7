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
# A target that fails ends the script with a non-zero status, naming the
# target and the input, the end of its output and where the whole of it is
# (BUILD/logs/TARGET.log). A target whose process ends itself (the module
# arena used up, a fatal stop) gives libFuzzer no time to write the input:
# the target's entry keeps every input it runs (fuzz/entry.cpp), and the
# last one becomes the finding exit-SHA1.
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
mkdir -p "$build/logs" "$build/last"

# What a failed run of target $1 (exit status $2) ran into: the input
# libFuzzer wrote out, or else the one the entry kept ($4), written out here;
# in a replay, also the seed or reproducer among the inputs ($5...) that
# holds the same bytes. The log is $3.
report() {
  local t=$1 rc=$2 log=$3 last=$4 findings=$build/findings/$1
  shift 4
  local inputs
  inputs=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log")
  if [ -z "$inputs" ] && [ -s "$last" ]; then
    local size finding
    size=$(od -An -t u8 -N 8 "$last" | tr -d ' ')
    mkdir -p "$findings"
    tail -c +9 "$last" | head -c "$size" >"$findings/exit.tmp"
    finding=$findings/exit-$(sha1sum "$findings/exit.tmp" | cut -d' ' -f1)
    mv "$findings/exit.tmp" "$finding"
    inputs=$finding
    local f
    while IFS= read -r -d '' f; do
      if cmp -s "$f" "$finding"; then inputs="$f (kept as $finding)"; break; fi
    done < <(find "$@" -type f -print0 2>/dev/null)
  fi
  tail -n 40 "$log" >&2
  echo "fuzz: $t failed with status $rc on ${inputs:-no input it had taken}; its output: $log" >&2
}

status=0
for t in "$@"; do
  inputs=("$build"/fuzz/seeds/"$t")
  [ -d fuzz/regressions/"$t" ] && inputs+=(fuzz/regressions/"$t")
  findings=$build/findings/$t log=$build/logs/$t.log last=$build/last/$t
  mkdir -p "$findings"
  rm -f "$last"
  if [ $replay = 1 ]; then
    rc=0
    FUZZ_LAST_INPUT="$last" "$bin/fuzz_$t" -runs=0 -close_fd_mask=1 -detect_leaks=0 -artifact_prefix="$findings/" \
      "${inputs[@]}" >"$log" 2>&1 || rc=$?
    if [ $rc != 0 ]; then
      report "$t" "$rc" "$log" "$last" "${inputs[@]}"
      exit 1
    fi
    continue
  fi
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  echo "== $t ($seconds s)"
  rc=0
  FUZZ_LAST_INPUT="$last" "$bin/fuzz_$t" -max_total_time="$seconds" -close_fd_mask=1 -detect_leaks=0 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${inputs[@]}" >"$log" 2>&1 || rc=$?
  grep -E '^stat::number_of_executed_units|^stat::peak_rss' "$log" || true
  if [ $rc != 0 ]; then
    report "$t" "$rc" "$log" "$last" "$corpus" "${inputs[@]}"
    status=1
  fi
done
exit $status
