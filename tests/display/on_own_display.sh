#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own, with no window manager, or
# with openbox managing it when the first argument is --window-manager. The
# server chooses a free display number itself (-displayfd), so tests that
# start displays at the same time never take the same one.
set -euo pipefail

window_manager=false
if [ "${1:-}" = "--window-manager" ]; then
  window_manager=true
  shift
fi

number_file=$(mktemp)
wm_config=$(mktemp -d)
trap 'rm -rf "$number_file" "$wm_config"; [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null;
      [ -n "${server:-}" ] && kill "$server" 2>/dev/null; wait' EXIT
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$number_file" 2>/dev/null &
server=$!
for _ in $(seq 1 200); do
  [ -s "$number_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb ended before it chose a display" >&2; exit 1; }
  sleep 0.05
done
number=$(tr -d '[:space:]' <"$number_file")
[ -n "$number" ] || { echo "Xvfb did not report its display number" >&2; exit 1; }

if [ "$window_manager" = true ]; then
  # The default configuration, not the user's.
  DISPLAY=":$number" XDG_CONFIG_HOME="$wm_config" openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # The work area is among the last things openbox sets up: a window mapped
  # before it (its check window already up) may never be shown.
  until DISPLAY=":$number" xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; do
    kill -0 "$wm" 2>/dev/null || { echo "openbox ended at start" >&2; exit 1; }
    sleep 0.05
  done
fi
DISPLAY=":$number" "$@"
