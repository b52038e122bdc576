#!/usr/bin/env bash
# The README points to the help, the manual page and --help, and lists no
# options of its own: every option it once listed in its table is still in
# `extremum --help` and in the manual page, and its first lines, below the
# title, are still the two commands that set up, build, run and test.
#   readme_test.sh README MANUAL_PAGE EXTREMUM
set -euo pipefail
readme=$1
manual=$2
program=$3
status=0

# Below the title and a blank line: the block of the two commands.
mapfile -t head < <(sed -n '2,6p' "$readme")
expected=('' '```sh' './project.sh run' './project.sh test' '```')
for i in 0 1 4; do
    if [ "${head[$i]}" != "${expected[$i]}" ]; then
        echo "$readme line $((i + 2)): '${head[$i]}', not '${expected[$i]}'"
        status=1
    fi
done
for i in 2 3; do
    case ${head[$i]} in
        "${expected[$i]}" | "${expected[$i]} "*) ;;
        *)
            echo "$readme line $((i + 2)): '${head[$i]}' does not begin with '${expected[$i]}'"
            status=1
            ;;
    esac
done

# The options of the README's table before it gave way to the manual page.
options=(help version run messages format output language settings scale sweep sweep-plot
    threads overlays compare check check-code key variant student group start-x probe
    threshold fraction time-step time-limit samples pause-ms pace-ms plant lag drift noise
    seed method amplitude frequency gain highpass lowpass phase seek settle-tolerance)
help=$(LC_ALL=C "$program" --help)
page=$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$manual")
for option in "${options[@]}"; do
    if ! grep -qE -- "--$option([^a-z-]|$)" <<<"$help"; then
        echo "--$option is missing from extremum --help"
        status=1
    fi
    if ! grep -qE -- "--$option([^a-z-]|$)" <<<"$page"; then
        echo "--$option is missing from the manual page $manual"
        status=1
    fi
done
[ $status -eq 0 ] && echo "the README's two commands come first; its ${#options[@]} options are in --help and the manual page"
exit $status
