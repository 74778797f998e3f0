#!/usr/bin/env bash
# tools/fresh-machine.sh [options] RELEASE [command...] — proves that the lessons
# build and pass their tests on a fresh Debian 12 (RELEASE bookworm) or 13 (trixie):
# builds a minimal root of that release with debootstrap in a scratch folder, copies
# this repository in (its files, not its build folders), installs what set-up
# installs, and runs ./test.sh there under chroot, as root, with a clean environment.
# A command, if given, runs in place of ./test.sh (from the copy's top folder).
#
#   --keep-package DIR   then builds the Debian package from the tests' build and
#                        copies it into DIR
#   --package FILE       installs that package alone, with what apt brings for it,
#                        in place of set-up, and starts each lesson from it
#                        (tests/packaging/fresh_install.sh) in place of ./test.sh
#
# Says how long each step took. The packages come from the same archive as this
# machine's own, as its apt sources name it. Every mount and folder it makes is
# removed when it ends, also when a step fails or it is interrupted; nothing is
# kept between runs. It fails, too, when the tests leave anything in /tmp.
#
# Needs root (debootstrap, mount, chroot) and debootstrap, which
# `scripts/setup.sh fresh` installs.
set -euo pipefail
here=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
say() { printf 'fresh-machine: %s\n' "$*" >&2; }
usage() {
    echo "usage: tools/fresh-machine.sh [--keep-package DIR | --package FILE] bookworm|trixie [command...]" >&2
    exit 2
}

keep_package="" package=""
while (($#)); do
    case $1 in
        --keep-package) (($# >= 2)) || usage; keep_package=$(readlink -f "$2"); shift 2 ;;
        --package) (($# >= 2)) || usage; package=$(readlink -f "$2"); shift 2 ;;
        -h | --help) sed -n '2,17s/^# \{0,1\}//p' "$0"; exit 0 ;;
        -*) usage ;;
        *) break ;;
    esac
done
release=${1:-}
case $release in
    bookworm | trixie) shift ;;
    *) usage ;;
esac
[[ -z $keep_package || -z $package ]] || usage
[[ -z $keep_package || -d $keep_package ]] || { say "no folder $keep_package to keep the package in"; exit 2; }
[[ -z $package || -f $package ]] || { say "no package $package"; exit 2; }
command=("$@")
if ((${#command[@]} == 0)); then
    if [[ -n $package ]]; then
        command=(tests/packaging/fresh_install.sh "/package/${package##*/}")
    else
        command=(./test.sh)
    fi
fi

((EUID == 0)) || { say "needs root: debootstrap, mount and chroot do"; exit 1; }
"$here/scripts/setup.sh" fresh

# The Debian release this machine runs, whose lines of its apt sources are taken.
host_release() {
    (. /etc/os-release && printf '%s\n' "${VERSION_CODENAME:-}")
}

# The Debian archive this machine installs from: the first URI of its apt sources
# that serves its own release, in either format of sources file.
host_mirror() {
    local files=()
    [[ -f /etc/apt/sources.list ]] && files+=(/etc/apt/sources.list)
    shopt -s nullglob
    files+=(/etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    shopt -u nullglob
    ((${#files[@]})) || return 0
    awk -v release="$host" '
        # One-line format: deb [options] URI suite components...
        /^[[:space:]]*deb[[:space:]]/ {
            n = 2
            if ($n ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
            if ($(n + 1) == release) { print $n; exit }
        }
        # deb822 format: stanzas of fields, parted by blank lines.
        /^[[:space:]]*$/ { uris = ""; suites = ""; types = "" }
        /^Types:/ { types = $0 }
        /^URIs:/ { uris = $2 }
        /^Suites:/ { suites = " " $0 " " }
        uris != "" && index(suites, " " release " ") && types ~ / deb( |$)/ { print uris; exit }
    ' "${files[@]}"
}

# The stanzas or lines of the host's sources that serve its own Debian release, for
# the new root, with that release's name changed to the root's: the same archive and
# the same kinds of updates, security updates included.
host_debian_sources() {
    shopt -s nullglob
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $f ]] && grep -E "^[[:space:]]*deb[[:space:]].*[[:space:]]$host(-updates|-security)?[[:space:]]" "$f" || true
    done | sed -E "s/([[:space:]])$host(-updates|-security)?([[:space:]])/\1$release\2\3/" >"$1/etc/apt/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        awk -v host="$host" -v release="$release" '
            BEGIN { RS = ""; ORS = "\n\n" }
            $0 ~ (" " host "(-updates|-security)?( |\n|$)") && /debian-archive-keyring/ {
                n = split($0, lines, "\n")
                out = ""
                for (i = 1; i <= n; i++) {
                    if (lines[i] ~ /^Suites:/) gsub(host, release, lines[i])
                    out = out (i > 1 ? "\n" : "") lines[i]
                }
                print out
            }' "$f"
    done >"$1/etc/apt/sources.list.d/debian.sources"
    shopt -u nullglob
}

host=$(host_release)
[[ -n $host ]] || { say "cannot tell which Debian release this machine runs (/etc/os-release)"; exit 1; }
mirror=$(host_mirror)
[[ -n $mirror ]] || { say "found no source for $host in this machine's apt sources"; exit 1; }

scratch="" root=""
mounted=()
cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    set +e
    if [[ -n $scratch && -d $scratch ]]; then
        # Programs the tests left running inside hold the mounts; end them first.
        local proc pid
        for proc in /proc/[0-9]*; do
            [[ $(readlink "$proc/root" 2>/dev/null) == "$root"* ]] || continue
            pid=${proc#/proc/}
            kill -KILL "$pid" 2>/dev/null
        done
        local i
        for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
            umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
        done
        # Nothing may be deleted while anything is still mounted inside.
        if awk -v r="$root/" 'index($5 "/", r) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
            say "cannot unmount everything under $root; left in place"
            status=1
        else
            local start=$SECONDS
            rm -rf --one-file-system "$scratch"
            say "removed the root in $((SECONDS - start)) s"
        fi
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

scratch=$(mktemp -d "/var/tmp/lessons-fresh-machine-$release.XXXXXX")
root=$scratch/root
mkdir -m 755 "$root"

# step NAME command...: runs the command and says how long it took.
timings=()
step() {
    local name=$1 start=$SECONDS
    shift
    say "$name ..."
    if ! "$@"; then
        say "$name failed after $((SECONDS - start)) s"
        return 1
    fi
    timings+=("$(printf '%-28s %5d s' "$name" $((SECONDS - start)))")
}

bootstrap() {
    debootstrap --variant=minbase "$release" "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
        { tail -n 30 "$scratch/debootstrap.log" >&2; return 1; }
}

copy_repository() {
    mkdir -p "$root/src"
    if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        # The files git knows and those it would add, as they are now, without
        # anything it ignores (build folders, caches).
        (cd "$here" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
            tar --null -T - -cf -) | tar -xf - -C "$root/src" || return 1
    else
        tar -C "$here" --exclude='./build*' -cf - . | tar -xf - -C "$root/src" || return 1
    fi
}

mount_into() {
    local kind=$1 what=$2 where=$root$3
    mkdir -p "$where" || return 1
    if [[ $kind == bind ]]; then
        mount --bind "$what" "$where" || return 1
        mounted+=("$where")
        # Mounts made under it later must not reach the host's own folder.
        mount --make-private "$where" || return 1
    else
        mount -t "$kind" "$what" "$where" || return 1
        mounted+=("$where")
    fi
}

prepare() {
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" || return 1
    # Tells scripts that install packages that this root is theirs to change.
    echo "$release" >"$root/etc/lessons-fresh-machine" || return 1
    host_debian_sources "$root" || return 1
    # How this machine reaches the archive (proxies, a snapshot's dates): its
    # settings of one whole line each, not the first line of a block.
    grep -hs '^[[:space:]]*Acquire::.*;[[:space:]]*$' /etc/apt/apt.conf /etc/apt/apt.conf.d/* >"$root/etc/apt/apt.conf.d/00host-network"
    mount_into proc proc /proc &&
        mount_into sysfs sysfs /sys &&
        mount_into bind /dev /dev &&
        mount_into bind /dev/pts /dev/pts &&
        mount_into tmpfs shm /dev/shm &&
        mount_into tmpfs tmp /tmp &&
        chmod 1777 "$root/tmp" "$root/dev/shm"
}

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" ${LESSONS_FUZZ_SECONDS:+LESSONS_FUZZ_SECONDS=$LESSONS_FUZZ_SECONDS} \
        /bin/bash -c 'cd /src && exec "$@"' bash "$@"
}

# What the tests leave in /tmp is theirs to remove; the X servers' socket folders
# belong to the system.
nothing_left_in_tmp() {
    local left
    left=$(find "$root/tmp" -mindepth 1 -maxdepth 1 ! -name '.X11-unix' ! -name '.ICE-unix' ! -name '.XIM-unix' \
        ! -name '.font-unix' ! -name '.Test-unix' -printf '%f\n')
    [[ -z $left ]] && return 0
    say "the tests left these in /tmp:"
    printf '    %s\n' $left >&2
    return 1
}

# The package, built from the build the tests made, as a school would build it.
build_package() {
    in_root bash -c 'rm -rf package && cpack --config build/CPackConfig.cmake -G DEB -B package >package.log 2>&1' ||
        { tail -n 30 "$root/src/package.log" >&2; return 1; }
    local debs=("$root"/src/package/*.deb)
    [[ -f ${debs[0]} ]] || { say "cpack made no package"; return 1; }
    cp "${debs[@]}" "$keep_package"/ && say "kept ${debs[*]##*/} in $keep_package"
}

# The package alone, for the command to install: nothing of set-up's is there.
bring_package() {
    mkdir -p "$root/package" && cp "$package" "$root/package/"
}

set_up() {
    if [[ -n $package ]]; then
        step "bring the package" bring_package
    else
        step "install the packages" in_root scripts/setup.sh test
    fi
}

total=$SECONDS
status=0
{
    step "debootstrap $release" bootstrap &&
        step "copy the repository" copy_repository &&
        step "mount and configure" prepare &&
        set_up &&
        step "${command[*]}" in_root "${command[@]}" &&
        { [[ -z $keep_package ]] || step "build the package" build_package; } &&
        step "check /tmp" nothing_left_in_tmp
} || status=1
timings+=("$(printf '%-28s %5d s' "total" $((SECONDS - total)))")
say "steps and their times on $release:"
printf '    %s\n' "${timings[@]}" >&2
exit "$status"
