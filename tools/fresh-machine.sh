#!/usr/bin/env bash
# tools/fresh-machine.sh [command...] — proves that the lessons build and pass their
# tests on a fresh Debian 12: builds a minimal Debian 12 root with debootstrap in a
# scratch folder, copies this repository in (its files, not its build folders), and
# runs ./test.sh there under chroot, as root, with a clean environment. A command,
# if given, runs in place of ./test.sh (from the copy's top folder).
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
command=("$@")
((${#command[@]})) || command=(./test.sh)

say() { printf 'fresh-machine: %s\n' "$*" >&2; }
((EUID == 0)) || { say "needs root: debootstrap, mount and chroot do"; exit 1; }
"$here/scripts/setup.sh" fresh

# The Debian archive this machine installs from: the first URI of its apt sources
# that serves bookworm, in either format of sources file.
host_mirror() {
    local files=()
    [[ -f /etc/apt/sources.list ]] && files+=(/etc/apt/sources.list)
    shopt -s nullglob
    files+=(/etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    shopt -u nullglob
    ((${#files[@]})) || return 0
    awk '
        # One-line format: deb [options] URI suite components...
        /^[[:space:]]*deb[[:space:]]/ {
            n = 2
            if ($n ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
            if ($(n + 1) == "bookworm") { print $n; exit }
        }
        # deb822 format: stanzas of fields, parted by blank lines.
        /^[[:space:]]*$/ { uris = ""; suites = ""; types = "" }
        /^Types:/ { types = $0 }
        /^URIs:/ { uris = $2 }
        /^Suites:/ { suites = " " $0 " " }
        uris != "" && suites ~ / bookworm / && types ~ / deb( |$)/ { print uris; exit }
    ' "${files[@]}"
}

# The stanzas or lines of the host's sources that serve Debian 12, for the new root,
# so that it installs the same versions, security updates included.
host_debian_sources() {
    shopt -s nullglob
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $f ]] && grep -E '^[[:space:]]*deb[[:space:]].*[[:space:]]bookworm(-updates|-security)?[[:space:]]' "$f" || true
    done >"$1/etc/apt/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        awk 'BEGIN { RS = ""; ORS = "\n\n" } / bookworm(-updates|-security)?( |\n)/ && /debian-archive-keyring/' "$f"
    done >"$1/etc/apt/sources.list.d/debian.sources"
    shopt -u nullglob
}

mirror=$(host_mirror)
[[ -n $mirror ]] || { say "found no source for bookworm in this machine's apt sources"; exit 1; }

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
            rm -rf --one-file-system "$scratch"
        fi
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

scratch=$(mktemp -d /var/tmp/lessons-fresh-machine.XXXXXX)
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
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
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
    host_debian_sources "$root" || return 1
    # How this machine reaches the archive (proxies, a snapshot's dates).
    grep -hs '^[[:space:]]*Acquire::' /etc/apt/apt.conf /etc/apt/apt.conf.d/* >"$root/etc/apt/apt.conf.d/00host-network"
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

total=$SECONDS
status=0
{
    step "debootstrap (minbase)" bootstrap &&
        step "copy the repository" copy_repository &&
        step "mount and configure" prepare &&
        step "install the packages" in_root scripts/setup.sh test &&
        step "${command[*]}" in_root "${command[@]}" &&
        step "check /tmp" nothing_left_in_tmp
} || status=1
timings+=("$(printf '%-28s %5d s' "total" $((SECONDS - total)))")
say "steps and their times:"
printf '    %s\n' "${timings[@]}" >&2
exit "$status"
