#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (720 x 1280, 24-bit). The server picks a free
# display number itself and writes it to us (-displayfd), so many of these can start at once
# without racing for a number.
set -uo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 200); do
  [ "$(wc -l < "$work/display")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$work/display")
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
