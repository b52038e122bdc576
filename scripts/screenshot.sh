#!/usr/bin/env bash
# Takes a screenshot of the window after one press of "ПУСК" (messages on, each
# box dismissed with Enter), on an Xvfb server of its own; with SHOW=settings,
# of the settings dialog (Ctrl+,) instead.
#   scripts/screenshot.sh [OUTPUT.png] [SCALE] [LANGUAGE]
#   scripts/screenshot.sh docs/screenshot_en.png 1 en    the English window
# SCALE sets QT_SCALE_FACTOR (default 1), LANGUAGE the program's --language
# (ru, the default, or en); PERCENT=200 starts the window at that presenter
# scale (--scale), e.g. PERCENT=200 scripts/screenshot.sh docs/screenshot_200.png. Needs xvfb, xdotool and imagemagick,
# which it installs as root. Every wait is for a condition: a window shown or
# gone, a picture that no longer changes.
set -euo pipefail
out=${1:-docs/screenshot.png}
scale=${2:-1}
language=${3:-ru}
percent=${PERCENT:-100}
program=${PROGRAM:-build/extremum}
case $language in
    ru) settings_title='Настройки прогона' ;;
    en) settings_title='Run settings' ;;
    *) echo "LANGUAGE is ru or en, not '$language'" >&2; exit 2 ;;
esac

"$(dirname "$0")/setup.sh" xvfb xdotool imagemagick

scratch=$(mktemp -d)
xvfb_pid=
app_pid=
stop() {
    # Only what this script started, by its PID.
    [ -z "$app_pid" ] || kill "$app_pid" 2> /dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$scratch"
}
trap stop EXIT

# Xvfb writes its display number into the FIFO once it accepts connections.
width=$(( 1000 * scale * percent / 100 + 100 ))
height=$(( 900 * scale * percent / 100 + 100 ))
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3> "$scratch/display" 2> /dev/null &
xvfb_pid=$!
read -r number < "$scratch/display" || true
[ -n "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" --language "$language" --scale "$percent" \
    2> /dev/null &
app_pid=$!

# Runs until CONDITION (a command) succeeds, for at most 30 s.
wait_for() {
    local end=$(( SECONDS + 30 ))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || { echo "timed out waiting for: $*" >&2; exit 1; }
        kill -0 "$app_pid" 2> /dev/null || { echo "the program ended" >&2; exit 1; }
        sleep 0.1
    done
}

# Sets `found` to the first visible window whose title matches NAME.
visible() {
    local ids
    ids=$(xdotool search --onlyvisible --name "$1" 2> /dev/null) || return 1
    found=${ids%%$'\n'*}
}
# Whether window ID is no longer shown under a title matching NAME.
gone() {
    local ids
    ids=$(xdotool search --onlyvisible --name "$2" 2> /dev/null) || return 0
    [[ $'\n'"$ids"$'\n' != *$'\n'"$1"$'\n'* ]]
}

# Two screenshots of WINDOW in a row alike: it has finished painting.
settled() {
    import -window "$1" "$scratch/a.png" && import -window "$1" "$scratch/b.png" &&
        cmp -s "$scratch/a.png" "$scratch/b.png"
}

wait_for visible '^Form1$'
window=$found
wait_for settled "$window"

if [ "${SHOW:-}" = settings ]; then
    xdotool windowfocus --sync "$window" key ctrl+comma
    wait_for visible "^$settings_title\$"
    dialog=$found
    wait_for settled "$dialog"
    mkdir -p "$(dirname "$out")"
    cp "$scratch/b.png" "$out"
    echo "wrote $out"
    exit 0
fi

# The start button's centre: (80 + 60, 432 + 16) in the window, in scaled pixels.
xdotool mousemove --window "$window" $(( 140 * scale * percent / 100 )) \
    $(( 448 * scale * percent / 100 )) click 1
# Three boxes, one after the other: the determinant, the pointer to the check
# table, the error. Each is titled after the program.
for _ in 1 2 3; do
    wait_for visible '^Extremum$'
    box=$found
    xdotool windowfocus --sync "$box" key Return
    wait_for gone "$box" '^Extremum$'
done
wait_for settled "$window"
mkdir -p "$(dirname "$out")"
cp "$scratch/b.png" "$out"
echo "wrote $out"
