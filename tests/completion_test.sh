#!/usr/bin/env bash
# The bash completion: the values of --format, --language and --lag, file
# names for --output, JSON files and folders for --settings, nothing for a
# number, every option that the program's --help lists, and no option already
# given but --settings; in a bare shell and in one that has loaded
# bash-completion, as an interactive shell on Debian has.
#   completion_test.sh COMPLETION PROGRAM
set -euo pipefail
script=$(realpath "$1")
program=$(realpath "$2")
# shellcheck source=tests/help_options.sh
source "$(dirname "$0")/help_options.sh"
library=/usr/share/bash-completion/bash_completion
[ -f "$library" ] || { echo "bash-completion is not installed ($library)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/reports"
touch "$work/report.pdf" "$work/lesson.json"

# offered LIBRARY WORD...: what the completion offers for the command line
# "extremum WORD...", whose last word is the one being completed, in a shell
# that has sourced LIBRARY first (none for ''): the words sorted, on one line.
offered() {
    local loaded=$1
    shift
    (cd "$work" && bash --norc --noprofile -c '
        [ -z "$1" ] || source "$1" || exit 1
        source "$2" || exit 1
        shift 2
        COMP_WORDS=(extremum "$@")
        COMP_CWORD=$#
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_POINT=${#COMP_LINE}
        _extremum extremum "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$loaded" "$script" "$@") | sort | paste -sd ' '
}

failures=0
# check EXPECTED WORD...: the words offered for "extremum WORD..." are EXPECTED.
check() {
    local expected=$1 loaded got
    shift
    for loaded in '' "$library"; do
        got=$(offered "$loaded" "$@")
        if [ "$got" != "$expected" ]; then
            echo "extremum $* (${loaded:-bare shell}): offered '$got', not '$expected'"
            failures=$((failures + 1))
        fi
    done
}

check 'csv html json pdf text' --format ''
check 'pdf' --run --format p
check 'csv html json pdf text' --format =
check 'json' --run --format = j
check 'en ru' --language ''
check 'off' --lag ''
check '' --lag 0
check '' --noise ''
check '' --samples ''
check '' --run =
check '--format' --fo
check '--lag --language' --la
check 'report.pdf reports' --output rep
check 'report.pdf reports' --run --output = re
check 'lesson.json reports' --settings ''
check 'lesson.json reports' --run --settings = ''
check 'lesson.json' --settings les
# An option given is not offered again, under any of its names; --settings is.
check '--lag' --language en --la
check '--lag' --language = en --la
check '--lag' -language en --la
check '' --format pdf --fo
check '' -h --he
check '--settings' --settings lesson.json --setti
check '--probe' --noise 1 --pro

# Every option of the help, for a dash.
help_options "$program"
all=$(offered '' -)
for name in "${help_names[@]}"; do
    grep -qx -- "$name" <<< "${all// /$'\n'}" || { echo "'extremum -' does not offer $name"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] || exit 1
echo "completion checks passed"
