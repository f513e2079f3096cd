#!/usr/bin/env bash
# Runs the testers' build headless with --test-battle on the shipped content, its records packed:
# it opens "Main", clicks the testers' battle button, plays the battle without input to its end and
# unload, prints the outcome and exits 0. Nobody heals, so the party falls. Under the sanitizers a
# report fails the run.
# Arguments: packer, testers' build, content folder of the source tree, scratch folder.
set -u
PACKER=$1 GAME=$2 CONTENT=$3 WORK=$4
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:exitcode=86"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:halt_on_error=1:exitcode=87"
failures=0

rm -rf "$WORK" && mkdir -p "$WORK/content"
for part in "$CONTENT"/*; do
    [ "$(basename "$part")" = config ] || cp -r "$part" "$WORK/content/"
done
"$PACKER" "$CONTENT/config" "$WORK/content/config.pack" >/dev/null || exit 1

(cd "$WORK" && HOME="$WORK/home" XDG_DATA_HOME="$WORK/home" "$GAME" --headless --test-battle >out.txt 2>err.txt)
status=$?
if [ $status -ne 0 ]; then
    echo "exit status $status, expected 0"; cat "$WORK/err.txt"; failures=$((failures + 1))
fi
if ! grep -q "^Brevane start-up stopped: main scene opened" "$WORK/out.txt"; then
    echo "start-up did not open \"Main\""; failures=$((failures + 1))
fi
if ! grep -qE "^Brevane test battle: lost after [0-9]+\.[0-9]+ s of game time, boss health left [1-9][0-9]* of [1-9][0-9]*$" \
    "$WORK/out.txt"; then
    echo "no lost battle reported"; failures=$((failures + 1))
fi
if grep -q "Sanitizer" "$WORK/err.txt"; then
    echo "sanitizer report"; cat "$WORK/err.txt"; failures=$((failures + 1))
fi
[ $failures -eq 0 ] || cat "$WORK/out.txt"
exit $failures
