#!/usr/bin/env bash
# ./run.sh balldrop | train — builds that lesson if needed and opens its window.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

usage() {
    cat >&2 <<'USAGE'
usage: ./run.sh NAME
  balldrop   free fall: a ball dropped beside the leaning tower
  train      motion graphs: a train, a runner and a car on the track
USAGE
    exit 2
}
(($# >= 1)) || usage
name=$1
shift
case "$name" in
    balldrop | train) ;;
    *) usage ;;
esac

# Qt aborts with a cryptic message when it has nowhere to draw; say it plainly.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "run.sh: no display to open the $name window on (DISPLAY and WAYLAND_DISPLAY are both empty)." >&2
    echo "run.sh: run it from a desktop session, or under Xvfb: xvfb-run ./run.sh $name" >&2
    exit 1
fi

scripts/setup.sh build
[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target "$name"
exec "build/bin/$name" "$@"
