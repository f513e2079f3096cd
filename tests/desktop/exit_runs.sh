#!/usr/bin/env bash
# Runs the built game headless on two packs and checks it exits cleanly: one with more records than
# start-up has frames (the background caching routine is still running at exit) and one whose
# "user" record is damaged (start-up ends on "errors.start-up-fail"); then settings that cannot be
# saved at exit, a settings file cut short (one restart), a data folder another process holds, and the options (--help, an unknown option). Under the sanitizers a
# use-after-free at exit fails the run; the summary line must reach a piped standard output.
# Arguments: packer, game, configuration folder of the source tree, scratch folder.
set -u
PACKER=$1 GAME=$2 CONFIG=$3 WORK=$4
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:exitcode=86"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:halt_on_error=1:exitcode=87"
failures=0

# run <name> <expected status> <expected summary start> [user data folder]
run() {
    local dir=$WORK/$1 data=${4:-$WORK/$1/home}
    (cd "$dir" && HOME="$data" XDG_DATA_HOME="$data" "$GAME" --headless >out.txt 2>err.txt)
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
run many 0 "main scene opened"

# A damaged record in a pack (same length, so the pack itself still reads).
mkdir -p "$WORK/damaged/content"
"$PACKER" "$CONFIG" "$WORK/damaged/content/config.pack" >/dev/null || exit 1
sed -i 's/"user-avatar"/[user-avatar"/' "$WORK/damaged/content/config.pack"
grep -q '\[user-avatar"' "$WORK/damaged/content/config.pack" || { echo "damaged: could not damage the pack"; exit 1; }
run damaged 1 "start-up failed"
grep -q "error shown: errors.start-up-fail" "$WORK/damaged/out.txt" || { echo "damaged: no start-up error shown"; failures=$((failures + 1)); }

# Settings that cannot be saved at exit (a plain file stands where the data folder belongs).
mkdir -p "$WORK/unsaved/content" && cp "$WORK/many/content/config.pack" "$WORK/unsaved/content/"
echo "not a folder" >"$WORK/unsaved/blocker"
run unsaved 3 "main scene opened" "$WORK/unsaved/blocker"
grep -q "could not be saved at exit" "$WORK/unsaved/err.txt" || { echo "unsaved: no error logged"; failures=$((failures + 1)); }

# One game per data folder: while another process holds the folder's lock, a second start says so
# and exits 1, and the saved settings are left alone.
held=$WORK/held/home/brevane
mkdir -p "$WORK/held/content" "$held" && cp "$WORK/many/content/config.pack" "$WORK/held/content/"
cp "$WORK/many/home/brevane/settings.dat" "$held/settings.dat"
(cd "$WORK/held" && flock --nonblock "$held/brevane.lock" env HOME="$WORK/held/home" XDG_DATA_HOME="$WORK/held/home" \
    "$GAME" --headless >out.txt 2>err.txt); status=$?
if [ $status -ne 1 ] || ! grep -q "^Brevane start-up stopped: the data folder .* is in use" "$WORK/held/out.txt" ||
   ! grep -q "in use by another game" "$WORK/held/err.txt" ||
   ! cmp -s "$held/settings.dat" "$WORK/many/home/brevane/settings.dat"; then
    echo "held folder: status $status"; cat "$WORK/held/out.txt" "$WORK/held/err.txt"; failures=$((failures + 1))
fi
# Once the folder is free again the game starts there.
run held 0 "main scene opened"

# A settings file cut short: the game says so, restarts once when the message is closed and stands on
# the menu; what it printed before re-executing itself reaches the pipe, and the cut file is kept.
cutdata=$WORK/cut/home/brevane
mkdir -p "$WORK/cut/content" "$cutdata" && cp "$WORK/many/content/config.pack" "$WORK/cut/content/"
head -c 40 "$WORK/many/home/brevane/settings.dat" >"$WORK/cut/settings.dat.cut"
cp "$WORK/cut/settings.dat.cut" "$cutdata/settings.dat"
run cut 0 "main scene opened"
if [ "$(grep -c "error shown: errors.fail-load" "$WORK/cut/out.txt")" -ne 1 ] ||
   [ "$(grep -c "^Brevane start-up stopped: main scene opened" "$WORK/cut/out.txt")" -ne 1 ]; then
    echo "cut: not one message and one start on the menu"; cat "$WORK/cut/out.txt"; failures=$((failures + 1))
fi
if ! cmp -s "$cutdata"/settings.dat.corrupt-* "$WORK/cut/settings.dat.cut"; then
    echo "cut: the damaged file is not kept as it was"; ls "$cutdata"; failures=$((failures + 1))
fi

# The testers' battle needs a build with the debug tools: the game build says so and exits 1.
(cd "$WORK/many" && HOME="$WORK/many/home" XDG_DATA_HOME="$WORK/many/home" "$GAME" --headless --test-battle \
    >"$WORK/test-battle-out.txt" 2>"$WORK/test-battle-err.txt"); status=$?
if [ $status -ne 1 ] || ! grep -q "debug tools" "$WORK/test-battle-err.txt"; then
    echo "--test-battle in the game build: status $status"; cat "$WORK/test-battle-err.txt"; failures=$((failures + 1))
fi

# The options: help on standard output and status 0; an unknown option is a usage error.
"$GAME" --help >"$WORK/help.txt" 2>&1; status=$?
if [ $status -ne 0 ] || ! grep -q -- "--headless" "$WORK/help.txt"; then
    echo "--help: status $status"; cat "$WORK/help.txt"; failures=$((failures + 1))
fi
"$GAME" --no-such-option >"$WORK/unknown-out.txt" 2>"$WORK/unknown-err.txt"; status=$?
if [ $status -ne 2 ] || ! grep -q "Usage" "$WORK/unknown-err.txt" || [ -s "$WORK/unknown-out.txt" ]; then
    echo "unknown option: status $status"; cat "$WORK/unknown-out.txt" "$WORK/unknown-err.txt"; failures=$((failures + 1))
fi

exit $failures
