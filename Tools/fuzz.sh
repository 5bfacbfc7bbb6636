#!/usr/bin/env bash
# Feeds damaged files to the parsers. An input that does harm is kept in build/fuzz/findings.
#   Tools/fuzz.sh                      every parser briefly, with the same inputs each time
#   Tools/fuzz.sh PARSER [OPTION...]   one of them until it is stopped; the options are libFuzzer's
# build/fuzz/parser-fuzzer lists the parsers; given one and a finding's absolute path, it runs that input again.
set -euo pipefail
cd "$(dirname "$0")/.."
Tools/setup.sh check fuzz parser-fuzzer
build=$PWD/build/fuzz
mkdir -p "$build/findings"

# Leaks are looked for once, at the end: the graphics driver's caches would set off a slow search after most inputs.
fuzz() {
    "$build/parser-fuzzer" "$@" -detect_leaks=0 -artifact_prefix="$build/findings/$1-"
}

# Nothing that goes by addresses may guide the changes, since those differ from run to run: here the compared values, and
# in the preset the stack's depth and the check of virtual tables.
fuzz_briefly() {
    fuzz "$1" -seed=1 -runs=1000 -use_cmp=0 -use_memmem=0 >"$build/$1.log" 2>&1 || { tail -n 60 "$build/$1.log" && false; }
}

if (($#)); then
    mkdir -p "$build/corpus/$1"
    fuzz "$@" "$build/corpus/$1"
else
    export build
    export -f fuzz fuzz_briefly
    "$build/parser-fuzzer" | xargs -P "$(nproc)" -n 1 bash -c 'fuzz_briefly "$0"'
    echo "No parser came to harm."
fi
