#!/usr/bin/env bash
# Takes a screenshot of the window after one press of "ПУСК" (messages on, each
# box dismissed with Enter), on an Xvfb server of its own.
#   scripts/screenshot.sh [OUTPUT.png] [SCALE]
# SCALE sets QT_SCALE_FACTOR (default 1). Needs xvfb, xdotool and imagemagick.
set -euo pipefail
out=${1:-docs/screenshot.png}
scale=${2:-1}
program=${PROGRAM:-build/extremum}

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" > /dev/null; then
        if [ "$(id -u)" -eq 0 ]; then
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb xdotool imagemagick > /dev/null
        else
            echo "Needs xvfb, xdotool and imagemagick: sudo apt-get install xvfb xdotool imagemagick" >&2
            exit 1
        fi
    fi
done

width=$(( 1000 * scale + 100 ))
height=$(( 900 * scale + 100 ))
exec 3< <(Xvfb -displayfd 1 -screen 0 "${width}x${height}x24" -nolisten tcp 2> /dev/null)
read -r number <&3
export DISPLAY=":$number"
xvfb_pid=$(pgrep -n -f "Xvfb -displayfd") || true
trap 'kill $app_pid 2> /dev/null || true; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true' EXIT

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" 2> /dev/null &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
sleep 0.5

# The start button's centre: (80 + 60, 432 + 16) in the window, in scaled pixels.
xdotool mousemove --window "$window" $(( 140 * scale )) $(( 448 * scale )) click 1
# Three boxes: the determinant, the pointer to the check table, the error.
for _ in 1 2 3; do
    sleep 0.7
    xdotool key Return
done
sleep 0.7
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "wrote $out"
