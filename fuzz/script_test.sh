#!/usr/bin/env bash
# scripts/fuzz.sh against stand-ins of fuzz targets in a build tree of its
# own: a target that runs clean, one whose process ends itself with status
# 71 after the entry kept its input (as the module arena's exhaustion ends
# it), one that crashes as libFuzzer reports a crash (its finding written);
# the script fails on the last two, naming the target and the input, in
# both of its modes. Then a real target's entry keeps the input it runs.
#   fuzz/script_test.sh SOURCE WORK TARGET SEEDS
# TARGET is a target of the test build (our replay driver), SEEDS its seeds.
set -uo pipefail
source=$1 work=$2 target=$3 seeds=$4
rm -rf "$work"
mkdir -p "$work/fuzz/bin"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A stand-in: its body runs with the arguments libFuzzer would get.
stand_in() {
  local name=$1 body=$2
  mkdir -p "$work/fuzz/seeds/$name"
  printf 'seed of %s' "$name" >"$work/fuzz/seeds/$name/seed1"
  printf '#!/usr/bin/env bash\n%s\n' "$body" >"$work/fuzz/bin/fuzz_$name"
  chmod +x "$work/fuzz/bin/fuzz_$name"
}
stand_in clean 'exit 0'
# Keeps the seed as the entry does (a 64-bit length, then the bytes), and
# ends as the arena's exhaustion ends a process.
stand_in arena 'seed="$(ls -d "${@: -1}")/seed1"
printf "\x0d\0\0\0\0\0\0\0" >"$FUZZ_LAST_INPUT"; cat "$seed" >>"$FUZZ_LAST_INPUT"
echo "out of memory (arena request of 64 bytes)" >&2; exit 71'
stand_in crash 'for a; do case $a in -artifact_prefix=*) prefix=${a#*=} ;; esac; done
printf boom >"${prefix}crash-1234"
echo "==1== ERROR: AddressSanitizer: heap-buffer-overflow" >&2
echo "artifact_prefix='\''$prefix'\''; Test unit written to ${prefix}crash-1234" >&2; exit 1'

script=$source/scripts/fuzz.sh
for mode in fuzz replay; do
  options=(-b "$work" -t 1)
  [ $mode = replay ] && options=(-r -b "$work")
  rm -rf "$work/findings"
  "$script" "${options[@]}" clean >"$work/out" 2>&1 || fail "$mode: a clean target fails the run: $(cat "$work/out")"

  if "$script" "${options[@]}" arena >"$work/out" 2>&1; then fail "$mode: a target that ended itself passes"; fi
  kept=$(ls "$work/findings/arena"/exit-* 2>/dev/null)
  [ -n "$kept" ] || fail "$mode: no finding written for the target that ended itself"
  [ "$(cat "$kept" 2>/dev/null)" = "seed of arena" ] || fail "$mode: the finding is not the input the target ran"
  grep -q "fuzz: arena failed with status 71 on .*$([ $mode = replay ] && echo 'seeds/arena/seed1 (kept as ')$kept" \
    "$work/out" || fail "$mode: the report does not name the target and its input: $(cat "$work/out")"
  grep -q "out of memory" "$work/out" || fail "$mode: the target's own words are hidden"

  if "$script" "${options[@]}" crash >"$work/out" 2>&1; then fail "$mode: a crashing target passes"; fi
  grep -q "fuzz: crash failed with status 1 on $work/findings/crash/crash-1234" "$work/out" ||
    fail "$mode: the report does not name libFuzzer's finding: $(cat "$work/out")"
  grep -q "AddressSanitizer" "$work/out" || fail "$mode: the sanitizer's report is hidden"
done

# Every input goes through the entry, which keeps the last one: the length,
# then the bytes.
last_seed=$(find "$seeds" -type f | sort | tail -n 1)
FUZZ_LAST_INPUT="$work/entry_last" "$target" "$last_seed" >/dev/null 2>&1 || fail "the real target fails on its seed"
size=$(od -An -t u8 -N 8 "$work/entry_last" | tr -d ' ')
[ "$size" = "$(stat -c %s "$last_seed")" ] || fail "the entry kept a length of $size for $last_seed"
# (The kept file is longer than the input: compared in place, as a pipe's
# early close would fail the pipeline.)
cmp -s -i 8:0 -n "$size" "$work/entry_last" "$last_seed" || fail "the entry did not keep the input's bytes"

[ $failures = 0 ] && echo "fuzz script: every case passed"
exit $((failures != 0))
