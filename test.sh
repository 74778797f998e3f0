#!/usr/bin/env bash
# ./test.sh [--sanitize] [ctest options...] — builds everything and runs the tests.
#   --sanitize   build in build-sanitize/ with AddressSanitizer and UBSan
# Any other option is handed to ctest, e.g. ./test.sh -R Balldrop
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

dir=build
configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
ctest_args=()
while (($#)); do
    case "$1" in
        --sanitize)
            dir=build-sanitize
            configure+=(-DLESSONS_SANITIZE=ON)
            # Leaks inside system libraries (fontconfig's caches) are not ours.
            [[ -f tests/lsan.supp ]] &&
                export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
            export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
            ;;
        -h | --help) sed -n '2,4s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) ctest_args+=("$1") ;;
    esac
    shift
done

scripts/setup.sh test
[[ -f "$dir/CMakeCache.txt" ]] || cmake -S . -B "$dir" "${configure[@]}"
cmake --build "$dir"
exec ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" "${ctest_args[@]}"
