#!/usr/bin/env bash
# Builds the Debian package, checks it with dpkg-deb, lintian (no errors or warnings, and
# no warning about the manual page or the bash completion),
# desktop-file-validate and appstreamcli, unpacks it into a scratch root and
# starts the program named by the installed desktop entry under Xvfb.
#   package_test.sh BUILD_DIR E2E_WINDOW_TEST
# Each command's whole output is read before it is matched: a reader that
# stops early (grep -q) would kill the writer with SIGPIPE and, under
# pipefail, fail the check at random.
set -euo pipefail
build=$1
e2e=$2
cd "$build"
cmake --build . --target package > package.log 2>&1 || { cat package.log; exit 1; }
debs=$(ls -t extremum_*_amd64.deb)
deb=${debs%%$'\n'*}

info=$(dpkg-deb --info "$deb")
grep -q '^ Depends: .*libqt6widgets6' <<< "$info" || { echo "no computed Qt dependency"; echo "$info"; exit 1; }
contents=$(dpkg-deb --contents "$deb")
app=io.github.extremum_search.Extremum
for f in usr/bin/extremum usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/$app.png usr/share/icons/hicolor/scalable/apps/$app.svg \
         usr/share/doc/extremum/copyright usr/share/man/man1/extremum.1.gz \
         usr/share/bash-completion/completions/extremum \
         usr/share/extremum/help/ru/index.html usr/share/extremum/help/en/index.html \
         usr/share/extremum/help/ru/window.png usr/share/extremum/help/en/window.png \
         usr/share/extremum/help/exercises/converge.json; do
    grep -q "\./$f\$" <<< "$contents" || { echo "missing in package: $f"; exit 1; }
done

lintian_out=$(lintian --display-info "$deb" 2>&1 | grep -v 'root privileges' || true)
echo "$lintian_out"
if grep -q '^[EW]:' <<< "$lintian_out"; then
    echo "lintian reports errors or warnings"
    exit 1
fi
# The manual page's and the completion's checks: a page for the program, man
# formats it without a warning, a whatis line, compressed to the most; the
# completion where bash-completion looks, sourced rather than run.
docs_tags=$(grep -E '^[EWI]: .*(manual-page|manpage|man1|whatis|groff-message|bash-completion|completion)' <<< "$lintian_out" || true)
if [ -n "$docs_tags" ]; then
    echo "lintian warns about the manual page or the completion:"
    echo "$docs_tags"
    exit 1
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
icon=$(file "$root/usr/share/icons/hicolor/32x32/apps/$app.png")
grep -q '32 x 32' <<< "$icon" || { echo "icon is not 32 x 32: $icon"; exit 1; }
page=$(zcat "$root/usr/share/man/man1/extremum.1.gz")
grep -q '^\.SH OPTIONS' <<< "$page" || { echo "the installed manual page has no OPTIONS"; exit 1; }
completion=$(bash --norc --noprofile -c 'source "$1" && complete -p extremum' _ \
    "$root/usr/share/bash-completion/completions/extremum")
grep -q '_extremum extremum$' <<< "$completion" || { echo "the installed completion registers no function: $completion"; exit 1; }

# Start what the desktop entry runs.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app.desktop")
program="$root/usr/bin/${exec_line%% *}"
[ -x "$program" ] || { echo "the desktop entry runs '$exec_line', not in the package"; exit 1; }
"$e2e" "$program"
echo "package checks passed"
