#!/usr/bin/env bash
# Replays every fuzz harness over its committed corpus, and with a number of
# seconds (argument or CORVANE_FUZZ_SECONDS) fuzzes each harness that long.
#
#   scripts/fuzz.sh BUILD_DIR [SECONDS] [HARNESS...]
#
# BUILD_DIR is a tree configured with clang and -DCORVANE_FUZZ=ON (test.sh
# makes build-fuzz). New inputs go to BUILD_DIR/fuzz-work/<name>, never to
# the committed corpus; an input that crashes is kept as
# BUILD_DIR/fuzz-findings/<name>-crash-<hash> and the script fails. Copy a
# finding into fuzz/corpus/<name>/ once the fault is mended.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd)  # absolute: the harnesses change their working directory
SECONDS_EACH=${2:-${CORVANE_FUZZ_SECONDS:-0}}
shift $(( $# >= 2 ? 2 : $# ))
HARNESSES=("$@")
if [ ${#HARNESSES[@]} -eq 0 ]; then
    for dir in "$ROOT"/fuzz/corpus/*/; do HARNESSES+=("$(basename "$dir")"); done
fi

status=0
for name in "${HARNESSES[@]}"; do
    program="$BUILD/fuzz/fuzz_$name"
    corpus="$ROOT/fuzz/corpus/$name"
    if [ ! -x "$program" ]; then
        echo "fuzz: $program is missing" >&2
        status=1
        continue
    fi
    # Replay: every committed input once.
    if ! "$program" -timeout=30 "$corpus"/* >"$BUILD/fuzz-replay-$name.log" 2>&1; then
        echo "fuzz: replay of $name failed; see $BUILD/fuzz-replay-$name.log" >&2
        status=1
        continue
    fi
    echo "fuzz: $name replayed $(find "$corpus" -type f | wc -l) inputs"
    if [ "$SECONDS_EACH" -gt 0 ]; then
        mkdir -p "$BUILD/fuzz-work/$name" "$BUILD/fuzz-findings"
        log="$BUILD/fuzz-$name.log"
        if ! "$program" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
                -dict="$ROOT/fuzz/dict/$name.dict" -artifact_prefix="$BUILD/fuzz-findings/$name-" \
                -print_final_stats=1 "$BUILD/fuzz-work/$name" "$corpus" >"$log" 2>&1; then
            echo "fuzz: $name found a fault; see $log and $BUILD/fuzz-findings/" >&2
            status=1
        fi
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
        echo "fuzz: $name ran $runs inputs in ${SECONDS_EACH}s"
    fi
done
exit $status
