#!/usr/bin/env bash
# An installed program, and a copy of the executable with its window module
# in a folder of their own, open nothing under the build tree they were built
# in, not even a failed look-up: strace watches every file call of a window
# start without a display (the module and the translations are looked for)
# and of a printed report (the module renders it).
#   no_build_tree_paths.sh BUILD_DIR EXECUTABLE WINDOW_MODULE
set -euo pipefail
build=$(realpath "$1")
exe=$2
module=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; exit 1; }
mkdir "$scratch/copy"
cp "$exe" "$module" "$scratch/copy/"

# Runs the program under strace; fails when a file call names the build tree,
# or when the module was not loaded from where the program lives.
watch() {
    local label=$1 program=$2
    shift 2
    local trace=$scratch/trace
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        strace -f -qq -e trace=%file -o "$trace" "$program" "$@" > /dev/null 2> "$scratch/err" || true
    local calls
    calls=$(cat "$trace")
    local hits
    hits=$(grep -F "$build" <<< "$calls" || true)
    if [ -n "$hits" ]; then
        echo "$label: opens under the build tree $build:"
        echo "$hits"
        exit 1
    fi
    if ! grep -F "$(basename "$module")" <<< "$calls" | grep -F "$scratch" > /dev/null; then
        echo "$label: did not load its window module from $scratch:"
        cat "$scratch/err"
        exit 1
    fi
}

for program in "$scratch/prefix/bin/extremum" "$scratch/copy/$(basename "$exe")"; do
    watch "$program without a display" "$program" --language en
    watch "$program, a printed report" "$program" --run --format pdf --language en --output /dev/null
done
echo "no path under $build opened"
