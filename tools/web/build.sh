#!/usr/bin/env bash
# tools/web/build.sh DIR — configures DIR with emscripten's toolchain the first time,
# then builds the pages and the web tests' programs in it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir=$1
# Debian's emcc finds its JavaScript tools only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if ! command -v em++ >/dev/null; then
    echo "web: em++ is not installed (Debian package emscripten; scripts/setup.sh web installs it)" >&2
    exit 77
fi
# emcc keeps its temporary files where it is told: in the build, not in /tmp.
mkdir -p "$dir/tmp"
export TMPDIR=$PWD/$dir/tmp
[[ $dir == /* ]] && export TMPDIR=$dir/tmp
[[ -f "$dir/CMakeCache.txt" ]] ||
    emcmake cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
exec cmake --build "$dir"
