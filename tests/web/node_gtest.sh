#!/usr/bin/env bash
# node_gtest.sh NATIVE PROGRAM.js: runs the GoogleTest program that em++ built under
# node, after checking it holds the same tests as NATIVE, the same sources built by
# the host compiler, so that the browser's build computes what the desktop's does.
# Skipped (77) without em++.
set -euo pipefail
native=$1 program=$2
command -v em++ >/dev/null || { echo "skipped: em++ is not installed (Debian package emscripten)"; exit 77; }
[[ -f $program ]] || { echo "$program is not there; build the main build first" >&2; exit 1; }
# Node 18 and later have a fetch of their own, which emscripten 3.1.6's glue takes for
# the browser's.
run_node() { node --no-experimental-fetch "$program" "$@"; }
# GoogleTest's main says where it was built from first; the lists follow.
listed() { "$@" --gtest_list_tests | grep -v '^Running main'; }
if ! diff <(listed "$native") <(listed run_node); then
    echo "the browser's build of $(basename "$program") does not list the native build's tests" >&2
    exit 1
fi
run_node
