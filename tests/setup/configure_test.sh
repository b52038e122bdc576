#!/usr/bin/env bash
# Every build tree that the Makefile makes configures again after a configure
# that failed, and is not configured again once it has its build system.
# Uses a scratch project whose configure fails while a file named "broken"
# exists, so that it runs in a second.
#   configure_test.sh PROJECT_DIR
set -euo pipefail
project=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Run from a make (make test), the outer make's flags would leak in.
unset MAKEFLAGS MFLAGS MAKELEVEL

mkdir "$scratch/src"
cat > "$scratch/src/CMakeLists.txt" << 'EOF'
cmake_minimum_required(VERSION 3.25)
project(scratch NONE)
if(EXISTS ${CMAKE_SOURCE_DIR}/broken)
    message(FATAL_ERROR "configure fails while 'broken' exists")
endif()
EOF

# make target, and the variable that names its tree.
trees=(configure:BUILD configure-asan:ASAN_BUILD configure-fuzz:FUZZ_BUILD configure-bench:BENCH_BUILD)
dirs=()
for t in "${trees[@]}"; do
    dirs+=("${t#*:}=$scratch/${t%%:*}")
done

configure() {  # TARGET; output in $out, status in $rc
    rc=0
    out=$(make -C "$project" --no-print-directory SOURCE="$scratch/src" SETUP=true "${dirs[@]}" "$1" 2>&1) || rc=$?
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

touch "$scratch/src/broken"
for t in "${trees[@]}"; do
    target=${t%%:*}
    configure "$target"
    [ "$rc" -ne 0 ] || fail "$target: a failing configure did not fail the make"
    [ -f "$scratch/$target/CMakeCache.txt" ] || fail "$target: the failed configure left no CMakeCache.txt"
done

rm "$scratch/src/broken"
for t in "${trees[@]}"; do
    target=${t%%:*}
    configure "$target"
    [ "$rc" -eq 0 ] || fail "$target: did not recover after the failed configure: $out"
    [ -f "$scratch/$target/Makefile" ] || fail "$target: no build system after the second configure"
done

# Once configured, the tree is left to its build system.
for t in "${trees[@]}"; do
    target=${t%%:*}
    configure "$target"
    [ "$rc" -eq 0 ] || fail "$target: a configured tree failed: $out"
    [[ "$out" != *"Configuring done"* ]] || fail "$target: configured again although it has its build system"
done

[ "$failures" -eq 0 ] || exit 1
echo "all build trees configure again after a failed configure"
