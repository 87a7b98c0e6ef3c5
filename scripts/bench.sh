#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/, tests off), runs them and prints one table:
# each row sets what the user's command costs (ours) beside the least work with the same result
# (the limit), at three sizes. Exits non-zero when a gated row is over its goal, not run, wrong
# or failed.
#
# Usage: scripts/bench.sh [--twice] [--filter REGEX] [PROGRAM...]
#   --twice         run everything twice; fails unless both runs are clean
#   --filter REGEX  only the rows whose benchmark name (<id>/<size>) matches
#   PROGRAM         only these programs (default: all, in the order below)
# MORVANE_BENCH_ROUNDS=N forces N rounds a row without warm-up: a quick look, not a measurement.
set -euo pipefail
cd "$(dirname "$0")/.."

# Print takes longest, so it comes last.
programs_all=(line_list_bench registry_bench html_page_bench window_bench wizard_bench
              uninstall_bench print_bench)
twice=0
filter=
programs=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --twice) twice=1 ;;
        --filter) filter="$2"; shift ;;
        -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) programs+=("$1") ;;
    esac
    shift
done
[[ ${#programs[@]} -gt 0 ]] || programs=("${programs_all[@]}")

scripts/deps.sh build
build=build-bench
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANE_BUILD_TESTS=OFF \
             -DMORVANE_BUILD_BENCH=ON &&
       cmake --build "$build" -j"$(nproc)" --target benchmarks; } >"$build/build.log" 2>&1; then
    cat "$build/build.log" >&2
    exit 1
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# Formats the records of bench/RatioTable.cpp: "row" records become the table, the reasons
# for shown-only rows its numbered notes, and "limit" records the list of limits.
table() {
    awk -F '\t' '
        $1 == "limit" { if (!($2 in limit)) { limits[++nl] = $2; limit[$2] = $3 } next }
        $1 != "row" { next }
        {
            n++
            for (i = 2; i <= 10; i++) cell[n, i] = $i
            if ($11 != "") {
                if (!($11 in note)) { note[$11] = ++nn; notes[nn] = $11 }
                cell[n, 10] = cell[n, 10] " [" note[$11] "]"
            }
            cell[n, 11] = $12
        }
        END {
            split("operation|size|ours|limit|ratio|goal|per entry|growth|status|remark", head, "|")
            for (i = 2; i <= 11; i++) {
                cell[0, i] = head[i - 1]
                for (r = 0; r <= n; r++) if (length(cell[r, i]) > w[i]) w[i] = length(cell[r, i])
            }
            for (r = 0; r <= n; r++) {
                line = "|"
                for (i = 2; i <= 11; i++) line = line sprintf(" %-" w[i] "s |", cell[r, i])
                print line
                if (r == 0) {
                    line = "|"
                    for (i = 2; i <= 11; i++) {
                        dash = ""
                        for (k = 0; k < w[i]; k++) dash = dash "-"
                        line = line "-" dash "-|"
                    }
                    print line
                }
            }
            if (nn) print ""
            for (k = 1; k <= nn; k++) printf "- [%d] shown only: %s.\n", k, notes[k]
            if (nl) print "\nLimits:"
            for (k = 1; k <= nl; k++) printf "- %s: %s.\n", limits[k], limit[limits[k]]
        }'
}

# One run of the chosen programs; its table on stdout. Fails when a program does.
run_all() {
    local records status=0 program rc log
    records=$(mktemp)
    for program in "${programs[@]}"; do
        log="$build/bench/$program.log"
        rc=0
        "$build/bench/$program" ${filter:+"--benchmark_filter=$filter"} >>"$records" \
            2>"$log" || rc=$?
        if [[ $rc -gt 1 ]]; then
            echo "$program failed with exit status $rc; its messages: $log" >&2
        fi
        [[ $rc -eq 0 ]] || status=1
    done
    table <"$records"
    rm -f "$records"
    return $status
}

start=$SECONDS
echo "Morvane benchmarks, $(git rev-parse --short HEAD), $(date -u '+%Y-%m-%d %H:%M UTC')," \
     "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
runs=$((twice ? 2 : 1))
failed=0
for ((pass = 1; pass <= runs; pass++)); do
    if [[ $runs -gt 1 ]]; then
        [[ $pass -eq 1 ]] || echo
        printf 'Run %d of %d\n\n' $pass $runs
    fi
    run_all || failed=1
done
echo
echo "Run time: $((SECONDS - start)) s"
if [[ $failed -ne 0 ]]; then
    echo "Some gated rows are over their goal, not run, wrong or failed (status column)."
    exit 1
fi
echo "Every gated row is within its goal."
