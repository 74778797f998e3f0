#!/usr/bin/env bash
# check_install.sh CHECK BUILD STAGE LESSON:COMMAND:ID...
#
# Checks what `cmake --install` puts on a machine, the same tree the Debian
# package is made from, and the package itself. STAGE is the prefix it is
# installed into; each LESSON:COMMAND:ID names a lesson, the program it is
# installed as in bin/ and the ID of its menu entry, icon and metainfo, as
# lessons.txt lists them. In the environment: VERSION and REVISION, the
# project's version and package revision; PROGRAMS, a file of the lesson
# programs the build makes ("PROGRAM FOLDER" a line), whether lessons.txt lists
# them or not; SOURCE, the source tree.
#
#   install    installs BUILD into a fresh STAGE; exactly the expected files;
#              every lesson program the build makes is among them
#   desktop    desktop-file-validate says nothing; the keys the menus need
#   metainfo   appstreamcli --pedantic says no more than the notes it is known
#              to give (the IDs have capitals); a developer with an id;
#              Japanese texts; the release is the changelog's; the
#              screenshots are the README's, at the release's tag; project URL
#   icons      PNG sizes match their folders, they are not blank, SVG is 256x256
#   ids        one ID throughout: file names, Icon=, StartupWMClass=, <id>,
#              launchable; every Exec= runs the installed program that
#              <provides> names
#   manuals    each program's manual page, English and Japanese, renders
#              without a warning and has the sections a reader looks for
#   deb        CPack builds the package into STAGE.deb/; lintian says nothing;
#              the programs in it are stripped
#
# Exits 0 when all is well, 1 on a fault (each one is printed), and 77 when a
# tool the check needs is not installed, or is of a release the check does not
# hold to, so CTest reports it as skipped.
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
# holds_to TOOL VERSION PATTERN...: the check knows what the releases of TOOL that
# match a PATTERN say of our files (Debian 12's and 13's); with any other release it
# is skipped, saying so, since a validator's next release finds new things to note.
holds_to() {
    local tool=$1 version=$2 pattern
    shift 2
    for pattern in "$@"; do
        # shellcheck disable=SC2053 # the pattern is a glob
        [[ $version == $pattern ]] && return 0
    done
    echo "SKIP: this check holds to $tool $*; this is $tool ${version:-of a version it does not say}"
    exit 77
}
# Sets name, command and id from one LESSON:COMMAND:ID.
split() {
    IFS=: read -r name command id <<<"$1"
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
    local entry size
    for entry in "${lessons[@]}"; do
        split "$entry"
        echo "bin/$command"
        echo "share/man/man1/$command.1.gz"
        echo "share/man/ja/man1/$command.1.gz"
        echo "share/applications/$id.desktop"
        echo "share/metainfo/$id.metainfo.xml"
        for size in "${sizes[@]}"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
    done
    echo "share/doc/kansuu-lessons/copyright"
    echo "share/doc/kansuu-lessons/changelog.Debian.gz"
    echo "share/lintian/overrides/kansuu-lessons"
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
        for entry in "${lessons[@]}"; do
            split "$entry"
            [[ -x $stage/bin/$command ]] || fault "bin/$command is not executable"
        done
        # The expected files come from the same list as the install rules, so
        # a lesson left out of lessons.txt would be missing from both. What the
        # build really makes is counted apart.
        if [[ ! -s ${PROGRAMS:-} ]]; then
            fault "no list of the programs the build makes (PROGRAMS=${PROGRAMS:-})"
        else
            while read -r program folder; do
                [[ -n $program ]] || continue
                installed=
                for entry in "${lessons[@]}"; do
                    split "$entry"
                    [[ $name == "$program" ]] && installed=$command
                done
                if [[ -z $installed ]]; then
                    fault "the build makes $program (in $folder/), but lessons.txt does not list it, so it is not packaged"
                elif ! cmp -s "$build/bin/$program" "$stage/bin/$installed"; then
                    fault "the build makes $program, but installing gives no copy of it as bin/$installed"
                fi
            done <"$PROGRAMS"
        fi
    fi
    ;;

desktop)
    need desktop-file-validate desktop-file-utils
    holds_to desktop-file-utils "$(dpkg-query -W -f='${Version}' desktop-file-utils 2>/dev/null)" '0.26-*' '0.28-*'
    for entry in "${lessons[@]}"; do
        split "$entry"
        file=$apps/$id.desktop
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
    version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
    holds_to appstreamcli "$version" '0.16.*' '1.0.*'
    # Beyond the IDs' capitals, AppStream 0.16 does not know the <developer> tag yet,
    # which 1.0 has in place of <developer_name>.
    known='cid-contains-uppercase-letter'
    [[ $version == 0.16.* ]] && known+='|unknown-tag developer'
    # The newest changelog entry: its upstream version and its day.
    changelog=$SOURCE/packaging/changelog
    top=$(head -n 1 "$changelog")
    [[ $top == "kansuu-lessons ($VERSION-$REVISION) "* ]] ||
        fault "$changelog begins with \"$top\", not version $VERSION-$REVISION"
    day=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)" +%F 2>/dev/null)
    [[ -n $day ]] || fault "$changelog: the newest entry has no readable date"
    for entry in "${lessons[@]}"; do
        split "$entry"
        file=$metainfo/$id.metainfo.xml
        [[ -f $file ]] || { fault "$file is missing"; continue; }
        # Pedantic, so that software centres show all that a listing can
        # hold; the notes left are the known ones: our IDs have capitals, as
        # the desktop entries' names do.
        out=$(appstreamcli validate --pedantic --no-net "$file" 2>&1)
        rc=$?
        [[ $rc -eq 0 ]] || fault "appstreamcli validate --pedantic --no-net $file (exit $rc): $out"
        others=$(grep -E '^[EWIP]: ' <<<"$out" | grep -vE ": ($known)( |$)")
        [[ -z $others ]] || fault "appstreamcli validate --pedantic --no-net $file: $others"
        grep -q '<url type="homepage">https://' "$file" || fault "$file: no homepage <url>"
        # AppStream 0.16 reads no <developer>, so would not miss it.
        grep -q '<developer id="[^"]' "$file" || fault "$file: no <developer> with an id"
        # Each screenshot is a picture of docs/ as tagged for this release,
        # with an English and a Japanese caption.
        shots=$(grep -o '<image type="source">[^<]*</image>' "$file" | sed 's/<[^>]*>//g')
        [[ -n $shots ]] || fault "$file: no screenshot"
        for url in $shots; do
            [[ $url == */v$VERSION/docs/*.png ]] || fault "$file: screenshot $url is not in docs/ at tag v$VERSION"
            [[ -f $SOURCE/docs/${url##*/} ]] || fault "$file: screenshot $url is not in the repository's docs/"
        done
        [[ $(grep -c '<caption>' "$file") -ge 1 && $(grep -c '<caption xml:lang="ja">' "$file") -ge 1 ]] ||
            fault "$file: a screenshot has no English or no Japanese caption"
        for tag in name summary p; do
            grep -q "<$tag xml:lang=\"ja\">" "$file" || fault "$file: no Japanese <$tag>"
        done
        # A version bump without a release entry would show software centres
        # the old version.
        grep -q "<release version=\"$VERSION\" date=\"$day\"" "$file" ||
            fault "$file: no <release> for version $VERSION of $day, the changelog's newest entry"
        newest=$(grep -o '<release version="[^"]*"' "$file" | head -n 1)
        [[ $newest == "<release version=\"$VERSION\"" ]] || fault "$file: the first <release> is not $VERSION"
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
    for entry in "${lessons[@]}"; do
        split "$entry"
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
    for entry in "${lessons[@]}"; do
        split "$entry"
        file=$apps/$id.desktop
        meta=$metainfo/$id.metainfo.xml
        [[ -f $file ]] || { fault "$file is missing"; continue; }
        [[ -f $meta ]] || { fault "$meta is missing"; continue; }
        [[ $(desktop_value "$file" Icon) == "$id" ]] || fault "$file: Icon=$(desktop_value "$file" Icon), not $id"
        # The program sets its window class to the ID; a taskbar matches the two.
        [[ $(desktop_value "$file" StartupWMClass) == "$id" ]] ||
            fault "$file: StartupWMClass=$(desktop_value "$file" StartupWMClass), not $id"
        # Exec= is looked up on PATH, so it must be the bare name of the program
        # installed in bin/, in the entry and in each of its actions.
        exec=$(desktop_value "$file" Exec)
        [[ $exec == "$command" ]] || fault "$file: Exec=$exec, not $command"
        while read -r line; do
            exec=${line#Exec=}
            [[ ${exec%% *} == "$command" && -x $stage/bin/${exec%% *} ]] ||
                fault "$file: $line does not run the installed $command"
        done < <(grep '^Exec=' "$file")
        grep -q "<id>$id</id>" "$meta" || fault "$meta: <id> is not $id"
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
            fault "$meta: launchable is not $id.desktop"
        grep -q "<binary>$command</binary>" "$meta" || fault "$meta: does not provide the binary $command"
        for size in "${sizes[@]}"; do
            [[ -f $icons/${size}x${size}/apps/$id.png ]] || fault "no ${size}x${size} icon named $id"
        done
        [[ -f $icons/scalable/apps/$id.svg ]] || fault "no scalable icon named $id"
    done
    ;;

manuals)
    need man man-db
    need groff groff-base
    holds_to groff "$(groff --version 2>/dev/null | sed -n '1s/^GNU groff version //p')" '1.22.4' '1.23.*'
    for entry in "${lessons[@]}"; do
        split "$entry"
        for page in "$share/man/man1/$command.1.gz" "$share/man/ja/man1/$command.1.gz"; do
            [[ -f $page ]] || { fault "$page is missing"; continue; }
            # groff's warnings: an unknown request, a line it cannot break or
            # fill (Japanese has no spaces), a character it has no glyph for.
            # The pages hold Japanese, so they are read in a UTF-8 locale.
            warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
            [[ -z $warnings ]] || fault "man --warnings -l $page: $warnings"
            text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
            [[ $(head -n 1 <<<"$text") == "${command^^}(1)"* ]] || fault "$page: its heading is not ${command^^}(1)"
            case $page in
                */ja/*) sections=(名前 書式 説明 オプション キー 環境変数 終了ステータス ファイル) ;;
                *) sections=(NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT "EXIT STATUS" FILES) ;;
            esac
            for section in "${sections[@]}"; do
                grep -qx "$section" <<<"$text" || fault "$page: no section $section"
            done
            grep -qE "^ +$command - " <<<"$text" || fault "$page: NAME does not name $command"
            for variable in QT_SCALE_FACTOR DISPLAY; do
                grep -q "$variable" <<<"$text" || fault "$page: does not tell of $variable"
            done
            grep -q "$id.desktop" <<<"$text" || fault "$page: does not name the menu entry $id.desktop"
            grep -q "kansuu-lessons/lessons.conf" <<<"$text" || fault "$page: does not name the settings file the lessons write"
        done
    done
    ;;

deb)
    need cpack cmake
    need lintian lintian
    need dpkg-deb dpkg
    holds_to lintian "$(lintian --version | sed -n 's/^Lintian v//p')" '2.116.*' '2.122.*'
    out=$stage.deb
    rm -rf "$out"
    mkdir -p "$out"
    if ! log=$(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1); then
        echo "$log"
        fault "cpack failed"
    else
        deb=$out/kansuu-lessons_$VERSION-${REVISION}_$(dpkg --print-architecture).deb
        if [[ ! -f $deb ]]; then
            fault "cpack made no $deb: $(ls "$out")"
        else
            # Errors, warnings and information alike: the listing should be empty.
            # lintian's scratch folders go beside the package, not into /tmp,
            # where it leaves some behind.
            mkdir -p "$out/tmp"
            tags=$(TMPDIR=$out/tmp lintian --display-info --tag-display-limit 0 "$deb" 2>&1 |
                grep -v '^running with root privileges is not recommended!$')
            echo "lintian --display-info $(basename "$deb"):${tags:+$'\n'}$tags"
            [[ -z $tags ]] || fault "lintian: $tags"
            contents=$out/contents
            dpkg-deb -x "$deb" "$contents"
            for entry in "${lessons[@]}"; do
                split "$entry"
                program=$contents/usr/bin/$command
                [[ -x $program ]] || { fault "the package has no /usr/bin/$command"; continue; }
                if command -v readelf >/dev/null 2>&1; then
                    sections=$(readelf -SW "$program")
                    for section in .debug_info .symtab .comment; do
                        grep -qF " $section " <<<"$sections" && fault "/usr/bin/$command in the package keeps $section"
                    done
                fi
            done
        fi
    fi
    rm -rf "$out"
    ;;

*)
    echo "usage: check_install.sh install|desktop|metainfo|icons|ids|manuals|deb BUILD STAGE LESSON:COMMAND:ID..." >&2
    exit 2
    ;;
esac

if ((faults)); then
    echo "$check: $faults fault(s)"
    exit 1
fi
echo "$check: all is well"
