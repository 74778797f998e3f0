#!/usr/bin/env bash
# ./run.sh NAME [OPTION...] — builds that lesson (one of lessons.txt) if needed and opens its window.
# ./run.sh web — builds every lesson's page for the browser in build-web/ and opens its index.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

# The lessons, from the one list of them: NAME COMMAND ID CAPTION a line.
names=() captions=()
while read -r lesson _ _ caption; do
    [[ -z $lesson || $lesson == \#* ]] && continue
    names+=("$lesson") captions+=("$caption")
done <lessons.txt

if [[ ${1:-} == web ]]; then
    scripts/setup.sh web
    tools/web/build.sh build-web
    index="$PWD/build-web/index.html"
    for name in "${names[@]}"; do
        [[ -f build-web/$name.html ]] || { echo "run.sh: build-web/$name.html was not built" >&2; exit 1; }
    done
    # The desktop's browser where there is a desktop; the path otherwise.
    if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && command -v xdg-open >/dev/null; then
        echo "run.sh: opening $index"
        exec xdg-open "$index"
    fi
    echo "run.sh: open this file in a browser: $index"
    exit 0
fi

usage() {
    echo "usage: ./run.sh NAME [OPTION...]   or   ./run.sh web" >&2
    for i in "${!names[@]}"; do
        printf '  %-10s %s\n' "${names[i]}" "${captions[i]}" >&2
    done
    printf '  %-10s %s\n' web "every lesson as a page for the browser, in build-web/" >&2
    exit 2
}
(($# >= 1)) || usage
name=$1
shift
known=no
for lesson in "${names[@]}"; do
    [[ $lesson == "$name" ]] && known=yes
done
[[ $known == yes ]] || usage

# With no display at all there is no point in building first; the lesson itself
# says the same of a display it cannot reach.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "run.sh: no display to open the $name window on (DISPLAY and WAYLAND_DISPLAY are both empty); run it from a desktop session." >&2
    exit 1
fi

scripts/setup.sh build
[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target "$name"
exec "build/bin/$name" "$@"
