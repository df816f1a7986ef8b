#!/usr/bin/env bash
# tarnwick's peak memory growth a page read between two sizes of the realistic site: the peak
# RSS of its crawl at 0 ms (nginx with every core where it runs) at both sizes, and the growth
# between them in KB a page read, with a million pages projected from it.
#
#   bash bench/growth.sh [--small N] [--large N] [RUN.SH OPTION...]
#   bash bench/growth.sh --results SMALL_DIR LARGE_DIR
#
# --small N, --large N  the two sizes (20000 and 100000 pages); the other options go to run.sh
#                       (e.g. --runs 5 --port 18911); tarnwick alone, no delayed runs
# --results A B         the growth between two earlier runs' folders (out/bench/results/<stamp>)
set -euo pipefail

bench="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
small=20000
large=100000
passed=()
while [ $# -gt 0 ]; do
    case "$1" in
        --small) small="${2:?}"; shift 2 ;;
        --large) large="${2:?}"; shift 2 ;;
        --results)
            exec python3 "$bench/score.py" growth "${2:?}/results-realistic.jsonl" \
                "${3:?}/results-realistic.jsonl" ;;
        -h|--help) sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) passed+=("$1"); shift ;;
    esac
done

folders=()
for pages in "$small" "$large"; do
    bash "$bench/run.sh" --pages "$pages" --delay-ms 0 --tools tarnwick --shape realistic \
        --no-micro ${passed[@]+"${passed[@]}"} >/dev/null
    folders+=("$(readlink -f "$bench/../out/bench/results/latest")")
done
python3 "$bench/score.py" growth "${folders[0]}/results-realistic.jsonl" \
    "${folders[1]}/results-realistic.jsonl"
