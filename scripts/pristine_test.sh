#!/usr/bin/env bash
# Proves the README's commands on a new machine: a fresh Debian 12 (bookworm)
# minbase root with what a new machine of ours comes with (compilers and
# tools, no Qt), a clean copy of the committed tree in it, and there, as a
# user would:
#   1. as a user other than root, `./project.sh test` stops and names the
#      packages to install;
#   2. as root, `./project.sh run` installs them, builds, and, as there is no
#      display, ends with the one line that says so;
#   3. as root, `./project.sh test` runs every test.
# Needs root (debootstrap, chroot, mounts) and the Debian archive that this
# machine's apt uses, read from its configuration.
#
# The bare root is cached in PRISTINE_CACHE (/var/cache/extremum-pristine) and
# copied for each run; it is made again when missing or when the list of a
# new machine's packages below changes. PRISTINE_REV names the commit to test
# (HEAD). /proc, /sys and /dev are mounted into the copy only inside a private
# mount and PID namespace that ends with the run; the copy is removed only once
# nothing is mounted under it, and never across file systems.
set -euo pipefail

# What a new machine of ours has, from Debian's packages.
new_machine_packages=(
    g++ make cmake git
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-format clang-tidy clangd cppcheck bear
    gdb valgrind heaptrack
)
suite=bookworm
cache=${PRISTINE_CACHE:-/var/cache/extremum-pristine}
rev=${PRISTINE_REV:-HEAD}
self=$(readlink -f "$0")
repo=$(cd "$(dirname "$self")/.." && pwd)
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

say() { echo "pristine-test: $*"; }
die() {
    echo "pristine-test: FAILED: $*" >&2
    exit 1
}

# ---- inside the namespace: mount, run one command in the root, unmount ------

mounts_under() {  # prints the mount points at or below DIR, deepest first
    local all point
    all=$(< /proc/mounts)
    while read -r _ point _; do
        case "$point" in "$1" | "$1"/*) echo "$point" ;; esac
    done <<< "$all" | sort -r
}

unmount_all() {
    local points p
    points=$(mounts_under "$1")
    for p in $points; do
        umount "$p" 2> /dev/null || umount -l "$p"
    done
}

if [ "${1:-}" = --in-root ]; then
    # We are PID 1 of a new PID namespace with a private mount namespace.
    root=$2
    shift 2
    trap 'unmount_all "$root"' EXIT
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
    status=0
    chroot "$root" /usr/bin/env -i PATH="$path" HOME=/root LANG=C.UTF-8 CI=true \
        DEBIAN_FRONTEND=noninteractive "$@" < /dev/null || status=$?
    exit "$status"
fi

in_root() {  # ROOT COMMAND...
    unshare --mount --propagation private --pid --fork -- "$self" --in-root "$@"
}

# Removes DIR, a root of ours, once nothing is mounted under it.
remove_root() {
    local left
    [ -e "$1" ] || return 0
    unmount_all "$1"
    left=$(mounts_under "$1")
    if [ -n "$left" ]; then
        echo "pristine-test: still mounted, so $1 is left in place:" >&2
        echo "$left" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

# ---- on the host -------------------------------------------------------------

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mounts); run it as root"
for tool in unshare chroot git; do
    command -v "$tool" > /dev/null || die "needs $tool"
done
git -C "$repo" rev-parse -q --verify "$rev^{commit}" > /dev/null || die "no commit '$rev' in $repo"

# The Debian archive this machine's apt uses for the suite and its updates.
targets=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' "Created-By: Packages")
declare -A components=()
mirror=
while read -r uri release component; do
    case "$release" in "$suite" | "$suite"-updates | "$suite"-security) ;; *) continue ;; esac
    [[ " ${components["$uri $release"]:-} " == *" $component "* ]] ||
        components["$uri $release"]+=" $component"
    if [ "$release" = "$suite" ] && [ -z "$mirror" ]; then
        mirror=$uri
    fi
done <<< "$targets"
[ -n "$mirror" ] || die "no Debian archive for '$suite' in this machine's apt configuration (/etc/apt/sources.list, /etc/apt/sources.list.d/)"
sources=
for key in "${!components[@]}"; do
    sources+="deb ${key% *} ${key#* }${components[$key]}"$'\n'
done
sources=$(sort <<< "$sources")
# The archive settings to keep: proxies, and whether an old Release may serve.
apt_settings=$(apt-config dump)
apt_settings=$(grep -E '^Acquire::((http|https|ftp)::Proxy|Check-Valid-Until|Check-Date)' <<< "$apt_settings" || true)
http_proxy_setting=$(apt-config shell p Acquire::http::Proxy)
eval "$http_proxy_setting"
if [ -n "${p:-}" ] && [ "$p" != DIRECT ]; then
    export http_proxy=$p
fi

# Copies this machine's name resolution and archive settings into ROOT.
configure_archive() {
    printf '%s\n' "$sources" > "$1/etc/apt/sources.list"
    printf '%s\n' "$apt_settings" > "$1/etc/apt/apt.conf.d/90archive-settings"
    # Replaced, not written through: a link there points into this machine.
    rm -f "$1/etc/resolv.conf" "$1/etc/hosts"
    cp -L /etc/resolv.conf "$1/etc/resolv.conf"
    cp -L /etc/hosts "$1/etc/hosts"
}

packages_stamp=$(printf '%s\n' "$suite" "${new_machine_packages[@]}")

make_cache() {
    local new=$cache/root.new
    say "making the bare root in $cache (debootstrap, then a new machine's packages)"
    if ! command -v debootstrap > /dev/null; then
        say "installing debootstrap"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap > /dev/null
    fi
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [ -f "$keyring" ] || die "no $keyring to check the archive with (package debian-archive-keyring)"
    mkdir -p "$cache"
    remove_root "$new" || die "could not clear $new"
    if ! debootstrap --variant=minbase --keyring="$keyring" "$suite" "$new" "$mirror" \
        > "$cache/debootstrap.log" 2>&1; then
        tail -n 30 "$cache/debootstrap.log" >&2
        die "debootstrap of $suite failed (log: $cache/debootstrap.log)"
    fi
    configure_archive "$new"
    # No services start inside the root.
    printf '#!/bin/sh\nexit 101\n' > "$new/usr/sbin/policy-rc.d"
    chmod 755 "$new/usr/sbin/policy-rc.d"
    in_root "$new" /bin/bash -c "set -e
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends ${new_machine_packages[*]} > /dev/null
        apt-get clean
        useradd --create-home --shell /bin/bash dev" ||
        die "installing a new machine's packages into the root failed"
    printf '%s\n' "$packages_stamp" > "$new/etc/pristine-packages"
    remove_root "$cache/root" || die "could not clear the old $cache/root"
    mv "$new" "$cache/root"
}

started=$SECONDS
if [ ! -f "$cache/root/etc/pristine-packages" ] ||
    [ "$(< "$cache/root/etc/pristine-packages")" != "$packages_stamp" ]; then
    make_cache
    say "bare root made in $((SECONDS - started)) s"
else
    say "bare root from the cache $cache"
fi

work=$(mktemp -d /var/tmp/extremum-pristine.XXXXXX)
cleanup() {
    remove_root "$work" || { echo "pristine-test: FAILED: $work left in place" >&2; exit 1; }
}
trap cleanup EXIT
trap 'exit 130' INT TERM
root=$work/root
cp -a "$cache/root" "$root"
configure_archive "$root"
mkdir -p "$root/src/extremum"
git -C "$repo" archive --format=tar "$rev" | tar -x -C "$root/src/extremum"
say "testing $(git -C "$repo" rev-parse --short "$rev") in a copy of the bare root ($((SECONDS - started)) s so far)"

cat > "$root/src/steps.sh" << 'EOF'
set -uo pipefail
cd /src/extremum
step() { echo; echo "pristine-test: ==== $* ($SECONDS s)"; }
fail() { echo "pristine-test: FAILED: $*"; exit 1; }

step "as a user other than root: ./project.sh test"
status=0
out=$(runuser -u dev -- ./project.sh test 2>&1) || status=$?
echo "$out"
[ "$status" -ne 0 ] || fail "./project.sh test ran as another user although packages are missing"
[[ "$out" == *"Missing packages:"* ]] || fail "./project.sh test as another user did not name the missing packages"

step "as root: ./project.sh run (set-up and build; there is no display)"
status=0
./project.sh run 2>&1 | tee /tmp/run.log || status=$?
run_log=$(< /tmp/run.log)
[ -x build/extremum ] || fail "./project.sh run did not build the program"
[ "$status" -ne 0 ] || fail "./project.sh run succeeded without a display"
# The line is in the program's language, Russian unless --language en.
[[ "$run_log" == *"нет экрана, на котором показать окно"*"-platform offscreen"* ]] ||
    fail "./project.sh run without a display did not end with the line that says so"

step "as root: ./project.sh test"
./project.sh test || fail "./project.sh test failed"
step "all passed"
EOF

status=0
in_root "$root" /bin/bash /src/steps.sh || status=$?
[ "$status" -eq 0 ] || die "in the fresh Debian root (exit status $status; see above)"
say "passed in $((SECONDS - started)) s"
