#!/usr/bin/env bash
# bench/run.sh [--reps N] [--against REV] [--load N] — builds both lessons and the
# benchmark drivers in Release (in build-bench/, or $BENCH_BUILD_DIR), runs every
# figure N times (5 unless given) in real windows under Xvfb, plus the
# micro-benchmarks, and prints one table: each figure's median, min and max beside
# its target.
#
# With --against REV, the lessons as they were at the git revision REV are built too
# (in build-bench-against/, with this tree's drivers), and the figures of pace and
# processor time are measured for both, one run of each in turn, side by side. With
# --load N, N busy processes load the machine meanwhile.
#
# Not part of ./test.sh: the figures depend on the machine, and a number outside its
# target is reported, never a failure. The exit status is 0 unless something could
# not be built or run.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

reps=5
against=
load=0
while (($#)); do
    case "$1" in
        --reps) reps=${2:?--reps needs a number}; shift ;;
        --against) against=${2:?--against needs a git revision}; shift ;;
        --load) load=${2:?--load needs a number}; shift ;;
        -h | --help) sed -n '2,15s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "bench/run.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

# What the lessons need to build, and on top of that the benchmark library, the X
# library the start-up probe reads the screen with, and the display to run on.
# shellcheck source=../scripts/setup.sh
source scripts/setup.sh
BUILD_PACKAGES+=(libbenchmark-dev libx11-dev)
TEST_PACKAGES=(xvfb xdotool python3 openbox x11-utils)
lessons_setup test

dir=${BENCH_BUILD_DIR:-build-bench}
# A build directory made before, for the soak say, is set to Release again: the
# figures are of the optimised programs.
if [[ -f "$dir/CMakeCache.txt" ]]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DLESSONS_BENCH=ON >/dev/null
else
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLESSONS_BENCH=ON -DBUILD_TESTING=OFF >&2
fi
targets=(train balldrop bench_train bench_balldrop bench_zoom bench_print bench_micro bench_firstpaint bench_wakefloor)
cmake --build "$dir" --target "${targets[@]}" >&2

echo "bench: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), under Xvfb" >&2
if [[ -z $against ]]; then
    exec python3 bench/measure.py "$dir/bin" --reps "$reps" --load "$load"
fi

# The other build: its own sources, this tree's drivers, so that both are measured
# the same way.
other=${BENCH_AGAINST_DIR:-build-bench-against}
rev=$(git rev-parse --verify "$against^{commit}")
if [[ ! -f $other/rev || $(cat "$other/rev") != "$rev" ]]; then
    rm -rf "$other/src"
    mkdir -p "$other/src"
    git archive "$rev" | tar -x -C "$other/src"
fi
rm -rf "$other/src/bench"
cp -r bench "$other/src/bench"
echo "$rev" >"$other/rev"
# The table alone goes to standard output.
if [[ ! -f $other/build/CMakeCache.txt ]]; then
    cmake -S "$other/src" -B "$other/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLESSONS_BENCH=ON -DBUILD_TESTING=OFF >&2
fi
# Only what the side-by-side figures run: older sources may lack another driver's needs.
cmake --build "$other/build" --target train balldrop bench_train bench_balldrop bench_wakefloor >&2
exec python3 bench/measure.py "$dir/bin" --reps "$reps" --load "$load" --against "$other/build/bin"
