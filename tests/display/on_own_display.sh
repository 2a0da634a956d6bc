#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own, with no window manager. The
# server chooses a free display number itself (-displayfd), so tests that
# start displays at the same time never take the same one.
set -euo pipefail

number_file=$(mktemp)
trap 'rm -f "$number_file"; [ -n "${server:-}" ] && kill "$server" 2>/dev/null; wait' EXIT
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$number_file" 2>/dev/null &
server=$!
for _ in $(seq 1 200); do
  [ -s "$number_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb ended before it chose a display" >&2; exit 1; }
  sleep 0.05
done
number=$(tr -d '[:space:]' <"$number_file")
[ -n "$number" ] || { echo "Xvfb did not report its display number" >&2; exit 1; }
DISPLAY=":$number" "$@"
