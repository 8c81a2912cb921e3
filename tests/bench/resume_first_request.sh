#!/usr/bin/env bash
# Times narute-cli --resume of a stopped 66,635-record run, from the
# program's start to its first request as directory-sim logs it.
#
#   tests/bench/resume_first_request.sh BUILD [NARUTE_CLI ...]
#
# harvest_bench makes the journal (BM_ResumeToFirstRequest with
# NARUTE_BENCH_RESUME_DATA); each narute-cli given (default: BUILD's)
# continues a fresh copy of it three times, against the same simulator.
set -eu
B=$(cd "$1" && pwd)
shift
clis=()
# Each run starts in the work folder: the programs are named by full path.
for cli in "$@"; do clis+=("$(realpath "$cli")"); done
[ ${#clis[@]} -eq 0 ] && clis=("$B/src/cli/narute-cli")
work=$(mktemp -d)
sim=
trap '[ -n "$sim" ] && kill $sim 2>/dev/null; rm -rf "$work"' EXIT

store=kestrow/kestrow_store
mkdir -p "$work/journal/$store"
NARUTE_BENCH_RESUME_DATA="$work/journal/$store" "$B/tests/bench/harvest_bench" \
    --benchmark_filter=ResumeToFirstRequest > /dev/null
"$B/tools/directory-sim/directory-sim" --port 0 --log "$work/requests.jsonl" > "$work/sim.out" 2>&1 &
sim=$!
for _ in $(seq 50); do grep -q "http://" "$work/sim.out" && break; sleep 0.1; done
url=$(grep -o "http://[0-9.:]*" "$work/sim.out" | head -1)

for cli in "${clis[@]}"; do
    for _ in 1 2 3; do
        rm -rf "$work/data" && cp -r "$work/journal" "$work/data"
        before=$(wc -l < "$work/requests.jsonl")
        start=$(date +%s%3N)
        (cd "$work" && XDG_DATA_HOME="$work/data" HOME="$work" NARUTE_PAUSE_SCALE=0 timeout 300 \
            "$cli" --resume --base-url "$url" --out "$work/out.csv" > /dev/null 2>&1) || true
        first=$(sed -n "$((before + 1))p" "$work/requests.jsonl" \
            | python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["time"])')
        echo "$cli: $((first - start)) ms to the first request"
    done
done
