#!/bin/sh
# Runs every fuzz target for the given seconds under AddressSanitizer and UndefinedBehaviorSanitizer
# (as they were built), seeded with its corpus in fuzz/corpus/<target>; new inputs are kept in
# <build>/corpus/<target>, failing inputs in <build>/findings. A crash, a leak, a run of more than a
# second or an allocation of more than 64 MB fails the target; any failed target fails the whole.
# Usage: fuzz/run_all.sh <build folder> <seconds> <target>...
set -u

build=$1
seconds=$2
shift 2
here=$(dirname "$0")
root=$here/..
# The whole process, with the sanitizers' own memory; a single allocation is bounded apart.
rss_limit_mb=${FUZZ_RSS_LIMIT_MB:-2048}

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=""
summary=""
mkdir -p "$build/findings"
for target in "$@"; do
    mkdir -p "$build/corpus/$target"
    seeds="$here/corpus/$target"
    case $target in
        language_*) seeds="$seeds $root/tests/core/i18n/fixtures $root/resources/Dil"; dict=language_file ;;
        *) dict=$target ;;
    esac
    options="-max_total_time=$seconds -timeout=1 -rss_limit_mb=$rss_limit_mb -malloc_limit_mb=64"
    options="$options -artifact_prefix=$build/findings/$target-"
    [ -f "$here/$dict.dict" ] && options="$options -dict=$here/$dict.dict"
    echo "== $target"
    # shellcheck disable=SC2086
    "$build/$target" $options "$build/corpus/$target" $seeds >"$build/$target.log" 2>&1
    status=$?
    runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$build/$target.log")
    if [ $status -eq 0 ]; then
        summary="$summary$target: ${runs:-?} runs, clean\n"
    else
        failed="$failed $target"
        grep -E '^(SUMMARY|==[0-9]+== ?ERROR|broken promise)' "$build/$target.log" | head -n 3
        summary="$summary$target: FAILED (log: $build/$target.log)\n"
    fi
done
printf "\n$summary"
if [ -n "$failed" ]; then
    echo "Failed:$failed" >&2
    exit 1
fi
