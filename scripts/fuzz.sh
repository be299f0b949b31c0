#!/bin/sh
# Builds the libFuzzer harnesses of fuzz/ with clang and the address and
# undefined-behaviour sanitizers in a build folder of their own, replays
# every seed once (the hostile files of tests/data among them), then fuzzes
# each reader for SECONDS seconds. Exit status 1 when any harness failed;
# the input that broke it is left in the folder's artifacts/.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]      (default 60 s, every harness)
#   FUZZ_BUILD=folder  the build folder (default build-fuzz)
#   FUZZ_JOBS=n        build jobs (default 4)
set -eu

SECONDS_EACH=${1:-60}
[ $# -gt 0 ] && shift
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${FUZZ_BUILD:-$SRC/build-fuzz}
JOBS=${FUZZ_JOBS:-4}

command -v clang++ >/dev/null 2>&1 || { echo "fuzz.sh: clang++ is not installed" >&2; exit 2; }

HARNESSES=${*:-"compoundfile page template clipboard partnerblock picture importpage keywordreply olepresentation generate draw jsdat"}

mkdir -p "$BUILD"
LOG=$BUILD/configure.log
cmake -S "$SRC" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELTRANO_BUILD_FUZZ=ON -DVELTRANO_BUILD_BENCH=OFF >"$LOG" 2>&1 \
    || { cat "$LOG" >&2; exit 2; }
grep -q "no harnesses are built" "$LOG" && { cat "$LOG" >&2; exit 2; }
TARGETS="fuzz_seeds"
for h in $HARNESSES; do TARGETS="$TARGETS fuzz_$h"; done
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "$JOBS" --target $TARGETS

# Seeds: files of the test fixtures by kind, and what the real code writes
# from the test samples.
SEEDS=$BUILD/seeds
rm -rf "$SEEDS"
mkdir -p "$SEEDS"
export QT_QPA_PLATFORM=offscreen
"$BUILD/fuzz/fuzz_seeds" "$SEEDS/made"
seed() { # seed HARNESS FILE...
    dir=$SEEDS/$1
    shift
    mkdir -p "$dir"
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
    return 0
}
fixtures() { find "$SRC/tests" -type f \( "$@" \) 2>/dev/null; }
# shellcheck disable=SC2046
{
    seed compoundfile $(fixtures -name '*.wzq') "$SEEDS/made/page/every.wzq"
    seed page $(fixtures -name '*.wzq' -o -name '*.kvt') "$SEEDS/made/page/every.wzq" "$SEEDS/made/template/every.kvt"
    seed template $(fixtures -name '*.kvt') "$SEEDS/made/template/every.kvt"
    seed clipboard "$SEEDS/made/clipboard/every.block"
    seed partnerblock $(fixtures -path '*seeds/partner/*')
    seed picture $(fixtures -iname '*.png' -o -iname '*.gif' -o -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.bmp')
    seed importpage $(fixtures -iname '*.html' -o -iname '*.htm')
    # Pages to generate: the page of every kind first, then the fixtures.
    seed generate "$SEEDS/made/page/every.wzq" $(fixtures -name '*.wzq')
    seed draw "$SEEDS/made/page/every.wzq" $(fixtures -name '*.wzq')
    seed jsdat "$SRC/src/resources/js.dat" $(fixtures -path '*seeds/jsdat/*')
    # These two start from nothing: libFuzzer grows their corpus itself.
    seed keywordreply
    seed olepresentation
}

# Leak reports are left out: Qt keeps caches for the life of the process.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
FAILED=""
mkdir -p "$BUILD/artifacts" "$BUILD/corpus"
for h in $HARNESSES; do
    program=$BUILD/fuzz/fuzz_$h
    corpus=$BUILD/corpus/$h
    mkdir -p "$corpus"
    # A picture may claim 8,192 pixels per byte of its file; longer inputs
    # would reach pictures the readers accept on purpose.
    maxlen=65536
    [ "$h" = picture ] && maxlen=8192
    echo "== $h: replaying $(ls "$SEEDS/$h" | wc -l) seeds"
    if ! "$program" -runs=0 -rss_limit_mb=2048 -malloc_limit_mb=1024 -artifact_prefix="$BUILD/artifacts/$h-" \
            "$SEEDS/$h" >"$BUILD/$h.log" 2>&1; then
        tail -30 "$BUILD/$h.log"
        FAILED="$FAILED $h"
        continue
    fi
    echo "== $h: fuzzing for $SECONDS_EACH s"
    if ! "$program" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
            -max_len=$maxlen -artifact_prefix="$BUILD/artifacts/$h-" "$corpus" "$SEEDS/$h" >>"$BUILD/$h.log" 2>&1; then
        tail -30 "$BUILD/$h.log"
        FAILED="$FAILED $h"
        continue
    fi
    grep -E "DONE" "$BUILD/$h.log" | tail -1
done

if [ -n "$FAILED" ]; then
    echo "fuzz.sh: failed:$FAILED (inputs in $BUILD/artifacts)" >&2
    exit 1
fi
echo "fuzz.sh: every harness ran clean"
