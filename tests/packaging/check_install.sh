#!/usr/bin/env bash
# check_install.sh CHECK BUILD STAGE LESSON:ID...
#
# Checks what `cmake --install` puts on a machine, the same tree the Debian
# package is made from. STAGE is the prefix it is installed into; each
# LESSON:ID pair names a program in bin/ and the ID of its menu entry, icon and
# metainfo, as lessons.txt lists them. VERSION in the environment is the
# project's version; PROGRAMS names a file of the lesson programs the build
# makes ("PROGRAM FOLDER" a line), whether lessons.txt lists them or not.
#
#   install    installs BUILD into a fresh STAGE; exactly the expected files;
#              every lesson program the build makes is among them
#   desktop    desktop-file-validate says nothing; the keys the menus need
#   metainfo   appstreamcli accepts the metainfo; Japanese texts; the release
#   icons      PNG sizes match their folders, they are not blank, SVG is 256x256
#   ids        one ID throughout: file names, Icon=, StartupWMClass=, <id>,
#              launchable; Exec= runs
#              the installed program that <provides> names
#
# Exits 0 when all is well, 1 on a fault (each one is printed), and 77 when a
# tool the check needs is not installed, so CTest reports it as skipped.
set -uo pipefail

check=$1 build=$2 stage=$3
shift 3
lessons=("$@")

faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}
need() {
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "SKIP: $1 is not installed (Debian package $2)"
    exit 77
}
# The value of KEY in the [Desktop Entry] group of FILE.
desktop_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$(sed 's/[][]/\\&/g' <<<"$2")"'=//p}' "$1" | head -n 1
}

share=$stage/share
apps=$share/applications
metainfo=$share/metainfo
icons=$share/icons/hicolor
sizes=(48 64 256)

expected_files() {
    local pair lesson id size
    for pair in "${lessons[@]}"; do
        lesson=${pair%%:*} id=${pair#*:}
        echo "bin/$lesson"
        echo "share/applications/$id.desktop"
        echo "share/metainfo/$id.metainfo.xml"
        for size in "${sizes[@]}"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
    done
    echo "share/doc/kansuu-lessons/copyright"
}

case $check in
install)
    rm -rf "$stage"
    if ! out=$(cmake --install "$build" --prefix "$stage" 2>&1); then
        echo "$out"
        fault "cmake --install failed"
    else
        # Exactly these files: a missing one breaks the menu entry, an extra one
        # (a test program, a tool) would be shipped to every school.
        if ! diff -u <(expected_files | sort) <(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort); then
            fault "installed files differ from the expected ones (- missing, + unexpected)"
        fi
        for pair in "${lessons[@]}"; do
            [[ -x $stage/bin/${pair%%:*} ]] || fault "bin/${pair%%:*} is not executable"
        done
        # The expected files come from the same list as the install rules, so
        # a lesson left out of lessons.txt would be missing from both. What the
        # build really makes is counted apart.
        if [[ ! -s ${PROGRAMS:-} ]]; then
            fault "no list of the programs the build makes (PROGRAMS=${PROGRAMS:-})"
        else
            while read -r program folder; do
                [[ -n $program ]] || continue
                listed=no
                for pair in "${lessons[@]}"; do
                    [[ ${pair%%:*} == "$program" ]] && listed=yes
                done
                [[ $listed == yes ]] ||
                    fault "the build makes $program (in $folder/), but lessons.txt does not list it, so it is not packaged"
                [[ -x $stage/bin/$program ]] || fault "the build makes $program, but installing gives no bin/$program"
            done <"$PROGRAMS"
        fi
    fi
    ;;

desktop)
    need desktop-file-validate desktop-file-utils
    for pair in "${lessons[@]}"; do
        file=$apps/${pair#*:}.desktop
        [[ -f $file ]] || { fault "$file is missing"; continue; }
        # Hints are output too: a hint such as "more than one main category"
        # means the lesson shows up twice in some menus.
        out=$(desktop-file-validate "$file" 2>&1)
        rc=$?
        [[ $rc -eq 0 && -z $out ]] || fault "desktop-file-validate $file (exit $rc): $out"
        [[ $(desktop_value "$file" Type) == Application ]] || fault "$file: Type is not Application"
        [[ $(desktop_value "$file" Terminal) == false ]] || fault "$file: Terminal is not false"
        for key in Name 'Name[ja]' Comment 'Comment[ja]' Keywords 'Keywords[ja]'; do
            [[ -n $(desktop_value "$file" "$key") ]] || fault "$file: no $key"
        done
        # The Japanese name must really be Japanese, not the English one copied.
        [[ $(desktop_value "$file" 'Name[ja]') != "$(desktop_value "$file" Name)" ]] ||
            fault "$file: Name[ja] is the same as Name"
        [[ ";$(desktop_value "$file" Categories)" == *";Education;"* ]] ||
            fault "$file: not in the Education category"
    done
    ;;

metainfo)
    need appstreamcli appstream
    for pair in "${lessons[@]}"; do
        file=$metainfo/${pair#*:}.metainfo.xml
        [[ -f $file ]] || { fault "$file is missing"; continue; }
        out=$(appstreamcli validate --no-net "$file" 2>&1)
        rc=$?
        [[ $rc -eq 0 ]] || fault "appstreamcli validate --no-net $file (exit $rc): $out"
        for tag in name summary p; do
            grep -q "<$tag xml:lang=\"ja\">" "$file" || fault "$file: no Japanese <$tag>"
        done
        # A version bump without a release entry would show software centres
        # the old version.
        grep -q "<release version=\"$VERSION\" date=\"[0-9-]*\"" "$file" ||
            fault "$file: no <release> for version $VERSION"
        grep -q '<content_rating type="oars-1.1"' "$file" || fault "$file: no OARS content rating"
    done
    ;;

icons)
    if command -v identify >/dev/null 2>&1; then
        size_of() { identify -format '%wx%h' "$1" 2>/dev/null; }
        colours_of() { identify -format '%k' "$1" 2>/dev/null; }
    else
        need file file
        size_of() { file -b "$1" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
        colours_of() { echo 100; }  # file cannot count colours
    fi
    for pair in "${lessons[@]}"; do
        id=${pair#*:}
        for size in "${sizes[@]}"; do
            png=$icons/${size}x${size}/apps/$id.png
            [[ -f $png ]] || { fault "$png is missing"; continue; }
            [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fault "$png is not a PNG"
            got=$(size_of "$png")
            [[ $got == "${size}x${size}" ]] || fault "$png is ${got:-unreadable}, not ${size}x${size}"
            # A blank or single-colour picture is a drawing that failed.
            colours=$(colours_of "$png")
            ((${colours:-0} >= 16)) || fault "$png has only ${colours:-0} colours"
        done
        svg=$icons/scalable/apps/$id.svg
        [[ -f $svg ]] || { fault "$svg is missing"; continue; }
        grep -q '<svg [^>]*viewBox="0 0 256 256"' "$svg" || fault "$svg has no 256x256 viewBox"
        if command -v identify >/dev/null 2>&1; then
            got=$(identify -format '%wx%h' "$svg" 2>/dev/null)
            [[ $got == 256x256 ]] || fault "$svg does not read as a 256x256 picture (${got:-unreadable})"
        fi
    done
    ;;

ids)
    for pair in "${lessons[@]}"; do
        lesson=${pair%%:*} id=${pair#*:}
        file=$apps/$id.desktop
        meta=$metainfo/$id.metainfo.xml
        [[ -f $file ]] || { fault "$file is missing"; continue; }
        [[ -f $meta ]] || { fault "$meta is missing"; continue; }
        [[ $(desktop_value "$file" Icon) == "$id" ]] || fault "$file: Icon=$(desktop_value "$file" Icon), not $id"
        # The program sets its window class to the ID; a taskbar matches the two.
        [[ $(desktop_value "$file" StartupWMClass) == "$id" ]] ||
            fault "$file: StartupWMClass=$(desktop_value "$file" StartupWMClass), not $id"
        # Exec= is looked up on PATH, so it must be the bare name of the program
        # installed in bin/.
        exec=$(desktop_value "$file" Exec)
        [[ $exec == "$lesson" ]] || fault "$file: Exec=$exec, not $lesson"
        [[ -x $stage/bin/${exec%% *} ]] || fault "$file: Exec=$exec is not an installed program"
        grep -q "<id>$id</id>" "$meta" || fault "$meta: <id> is not $id"
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
            fault "$meta: launchable is not $id.desktop"
        grep -q "<binary>$lesson</binary>" "$meta" || fault "$meta: does not provide the binary $lesson"
        for size in "${sizes[@]}"; do
            [[ -f $icons/${size}x${size}/apps/$id.png ]] || fault "no ${size}x${size} icon named $id"
        done
        [[ -f $icons/scalable/apps/$id.svg ]] || fault "no scalable icon named $id"
    done
    ;;

*)
    echo "usage: check_install.sh install|desktop|metainfo|icons|ids BUILD STAGE LESSON:ID..." >&2
    exit 2
    ;;
esac

if ((faults)); then
    echo "$check: $faults fault(s)"
    exit 1
fi
echo "$check: all is well"
