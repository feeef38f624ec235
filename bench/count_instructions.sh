#!/usr/bin/env bash
# Counts the instructions of the hot paths under callgrind: runs the instruction_counts program (its
# comment says what each path does) and prints, per path and size, the instructions per operation of
# the measured side and of its baseline, the plug-in's own instructions per operation (the measured side's
# beyond the baseline's) and the ratio of the two sides, with the budget where a path has one. Exits 1
# when a budget is missed, 2 when it cannot count.
#
# usage: bench/count_instructions.sh [PATH/TO/instruction_counts]   (default: build/default/bin/...)
set -euo pipefail

program=${1:-"$(dirname "$0")/../build/default/bin/instruction_counts"}
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed (Debian package valgrind)" >&2
  exit 2
fi
if [[ ! -x $program ]]; then
  echo "no program $program: build the default preset first" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/counts" \
    "$program" >"$work/pairs" 2>"$work/valgrind"; then
  cat "$work/pairs" "$work/valgrind" >&2
  exit 2
fi

# Each dump of the program: "LABEL<TAB>INSTRUCTIONS".
for dump in "$work"/counts.*; do
  label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  [[ -n $label ]] || continue
  printf '%s\t%s\n' "$label" "$(sed -n 's/^totals: //p' "$dump")"
done >"$work/dumps"

awk -F'\t' '
  FNR == NR { instructions[$1] = $2; next }
  $1 == "pair" {
    split($0, field, " ")
    path = field[2]; size = field[3]; operations = field[4]; budget = field[5]; limit = field[6]
    key = path " " size
    if (!((key " measured") in instructions) || !((key " baseline") in instructions)) {
      printf "no counts for %s\n", key > "/dev/stderr"; failed = 2; next
    }
    measured = instructions[key " measured"] / operations
    baseline = instructions[key " baseline"] / operations
    own = measured - baseline
    ratio = measured / baseline
    verdict = "-"
    if (budget == "ratio") verdict = sprintf("ratio <= %.2f: %s", limit, ratio <= limit ? "met" : "MISSED")
    if (budget == "own") verdict = sprintf("own <= %d: %s", limit, own <= limit ? "met" : "MISSED")
    if (verdict ~ /MISSED/ && !failed) failed = 1
    if (!header++) {
      print "| path | size | instructions/op | baseline/op | own/op | ratio | budget |"
      print "|---|---:|---:|---:|---:|---:|---|"
    }
    printf "| %s | %s | %.0f | %.0f | %.0f | %.3f | %s |\n", path, size, measured, baseline, own, ratio, verdict
  }
  END { exit failed }
' "$work/dumps" FS=' ' "$work/pairs"
