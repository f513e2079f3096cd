#!/usr/bin/env bash
# Runs the built game headless on two packs and checks it exits cleanly: one with more records than
# start-up has frames (the background caching routine is still running at exit) and one whose
# "user" record is damaged (start-up ends on "errors.start-up-fail"). Under the sanitizers a
# use-after-free at exit fails the run; the summary line must reach a piped standard output.
# Arguments: packer, game, configuration folder of the source tree, scratch folder.
set -u
PACKER=$1 GAME=$2 CONFIG=$3 WORK=$4
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:exitcode=86"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:halt_on_error=1:exitcode=87"
failures=0

# run <name> <expected status> <expected summary start>
run() {
    local dir=$WORK/$1
    (cd "$dir" && HOME="$dir/home" XDG_DATA_HOME="$dir/home" "$GAME" --headless >out.txt 2>err.txt)
    local status=$?
    if [ "$status" -ne "$2" ]; then
        echo "$1: exit status $status, expected $2"; cat "$dir/err.txt"; failures=$((failures + 1))
    fi
    if ! grep -q "^Brevane start-up stopped: $3" "$dir/out.txt"; then
        echo "$1: no summary line \"$3\" on standard output"; cat "$dir/out.txt"; failures=$((failures + 1))
    fi
    if grep -q "Sanitizer" "$dir/err.txt"; then
        echo "$1: sanitizer report"; cat "$dir/err.txt"; failures=$((failures + 1))
    fi
}

rm -rf "$WORK" && mkdir -p "$WORK"

# Many records: the caching routine reads one per frame and is far from done at the hand-over.
mkdir -p "$WORK/many/content" && cp -r "$CONFIG" "$WORK/many/config"
for i in $(seq 1 100); do cp "$WORK/many/config/items/gold.yml" "$WORK/many/config/items/gold-$i.yml"; done
"$PACKER" "$WORK/many/config" "$WORK/many/content/config.pack" >/dev/null || exit 1
run many 0 "handed over to the progress loader"

# A damaged record in a pack (same length, so the pack itself still reads).
mkdir -p "$WORK/damaged/content"
"$PACKER" "$CONFIG" "$WORK/damaged/content/config.pack" >/dev/null || exit 1
sed -i 's/"user-avatar"/[user-avatar"/' "$WORK/damaged/content/config.pack"
grep -q '\[user-avatar"' "$WORK/damaged/content/config.pack" || { echo "damaged: could not damage the pack"; exit 1; }
run damaged 1 "start-up failed"

exit $failures
