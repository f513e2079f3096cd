#!/usr/bin/env bash
# Runs every fuzz target of the test build for a while, each from its seeds and the corpus it grew
# in earlier runs (build/test/fuzz-corpus/<target>, kept between runs), a few at once. A target that
# finds a fault stops with the input saved beside its corpus; the script then fails and names it.
#
#   scripts/run-fuzzers.sh [seconds per target, 600] [targets at once, 2] [target...]
set -uo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-600}
AT_ONCE=${2:-2}
shift $(( $# > 2 ? 2 : $# ))
BIN=build/test/tests/fuzz
SEEDS=tests/fuzz/seeds
WORK=build/test/fuzz-corpus

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$SEEDS"/*/; do targets+=("$(basename "$seeds")"); done
fi

export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer UBSAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer
# The targets' reader copies stand in for the shared game library's own (see tests/fuzz/CMakeLists.txt).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_odr_violation=0"
run() {
  local name=$1
  mkdir -p "$WORK/$name"
  "$BIN/brevane_fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$WORK/$name-" "$WORK/$name" "$SEEDS/$name" > "$WORK/$name.log" 2>&1
  local status=$?
  echo $status > "$WORK/$name.status"
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$WORK/$name.log" | grep -o '[0-9]*$')
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$WORK/$name.log" | tail -1)
  if [ $status -eq 0 ]; then
    echo "$name: ${runs:-?} runs, $cov"
  else
    echo "$name: FAULT after ${runs:-?} runs (exit $status); see $WORK/$name.log"
  fi
  return $status
}

for name in "${targets[@]}"; do
  if [ ! -x "$BIN/brevane_fuzz_$name" ]; then
    echo "No fuzz target $name in $BIN (build the test preset first)" >&2
    exit 2
  fi
done
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$AT_ONCE" ]; do wait -n; done
  run "$name" &
done
wait
failed=0
for name in "${targets[@]}"; do
  [ "$(cat "$WORK/$name.status" 2>/dev/null)" = 0 ] || failed=1
done
exit $failed
