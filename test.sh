#!/usr/bin/env bash
# ./test.sh [--sanitize] [ctest options...] — builds everything and runs the tests.
#   --sanitize   build in build-sanitize/ with ASan and UBSan; no real-window tests
# Any other option is handed to ctest, e.g. ./test.sh -R Balldrop
# A full plain run then fuzzes the text functions for LESSONS_FUZZ_SECONDS (20).
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

dir=build
configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
ctest_args=()
fuzz=yes
while (($#)); do
    case "$1" in
        --sanitize)
            dir=build-sanitize
            configure+=(-DLESSONS_SANITIZE=ON)
            # Leaks inside system libraries (fontconfig's caches) are not ours.
            [[ -f tests/lsan.supp ]] &&
                export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
            export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
            # Every headless test runs; the real-window tests are covered by the
            # plain run, and the fuzz target has the sanitizers built in already.
            ctest_args+=(-LE e2e)
            fuzz=no
            ;;
        -h | --help) sed -n '2,5s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) ctest_args+=("$1"); fuzz=no ;;   # a chosen set of tests: just those
    esac
    shift
done

scripts/setup.sh test
[[ -f "$dir/CMakeCache.txt" ]] || cmake -S . -B "$dir" "${configure[@]}"
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" "${ctest_args[@]}"

# A short fuzzing run of Val, Str, InStr, StrConv and the rounding conversions
# (tests/fuzz), if clang is there. New inputs it finds go to build-fuzz/corpus,
# so the seeds in tests/fuzz/corpus stay as committed; an input that fails is
# saved in build-fuzz/ (crash-*, timeout-*, ...) and the run fails.
if [[ $fuzz == yes ]] && ((${LESSONS_FUZZ_SECONDS:-20} > 0)) && command -v clang++ >/dev/null; then
    [[ -f build-fuzz/CMakeCache.txt ]] ||
        cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
    cmake --build build-fuzz
    mkdir -p build-fuzz/corpus
    # Its progress lines go to a log; the end of the log is shown if it fails.
    echo "Fuzzing the text functions for ${LESSONS_FUZZ_SECONDS:-20} s (log: build-fuzz/fuzz.log)"
    if ! build-fuzz/fuzz_text -max_total_time="${LESSONS_FUZZ_SECONDS:-20}" -timeout=5 \
        -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
        tail -n 40 build-fuzz/fuzz.log
        echo "fuzzing found a failing input; see build-fuzz/" >&2
        exit 1
    fi
    grep -E '^Done [0-9]+ runs' build-fuzz/fuzz.log || tail -n 1 build-fuzz/fuzz.log
fi
