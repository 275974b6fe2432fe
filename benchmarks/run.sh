#!/usr/bin/env bash
# Builds the release configuration with the benchmarks and runs both
# comparisons side by side, printing Markdown tables with the ratios:
#   1. the whole process, standard output to /dev/null, against a minimal
#      statically linked C program making the same 18 writes (hyperfine, both
#      commands in one call; peak RSS from GNU time);
#   2. the number format against snprintf, std::to_chars and {fmt}
#      (Google Benchmark, one binary);
#   3. each shape operation on both extended types, long double (x87) and
#      the software one (Google Benchmark, the bench and bench-soft builds);
#   4. each operation of the software extended type on its own (Sqrt, +, *,
#      rounding to single; Google Benchmark).
# Needs: hyperfine, time, libbenchmark-dev, libfmt-dev. RUNS sets the
# hyperfine runs per command (default 2000). SHAPES_BENCH_PRESET=bench-soft
# measures sections 1 and 2 on the software extended type.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${SHAPES_BENCH_PRESET:-bench}
for build in bench bench-soft; do
  cmake --preset "$build" >/dev/null
  cmake --build --preset "$build" >/dev/null
done
bin=build/$preset
demo=$bin/shapes-demo
baseline=$bin/benchmarks/baseline_c
runs=${RUNS:-2000}

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//');" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) at the start ($(date -u '+%Y-%m-%d %H:%M UTC'))"
echo "Build: $preset, the code of $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . || echo ' with uncommitted changes')"
echo

# --- 1. Whole process --------------------------------------------------------
# hyperfine runs one command's runs before the other's, so a drift of the
# machine's speed would bias one side: the runs are split in rounds that
# alternate the order, and the ratio is the median of the rounds' ratios.
rounds=10
: >"$bin/process-rounds.csv"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) = 1 ]; then order=("$demo" "$baseline"); else order=("$baseline" "$demo"); fi
  hyperfine -N --warmup 50 --runs $((runs / rounds)) --output=null --style=none \
    --export-csv "$bin/process.csv" "${order[@]}" >/dev/null
  awk -F, -v demo="$demo" 'NR > 1 { m[$1 == demo ? "d" : "b"] = $4 }
    END { printf "%.9f,%.9f,%.6f\n", m["d"], m["b"], m["d"] / m["b"] }' \
    "$bin/process.csv" >>"$bin/process-rounds.csv"
done

median_rss_kib() {  # peak RSS of 51 runs, median
  for _ in $(seq 51); do /usr/bin/time -f %M "$1" 2>&1 >/dev/null; done | sort -n | sed -n 26p
}
demo_rss=$(median_rss_kib "$demo")
base_rss=$(median_rss_kib "$baseline")

median_column() {  # median of column $1 of the rounds
  cut -d, -f"$1" "$bin/process-rounds.csv" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'
}
demo_wall=$(median_column 1)
base_wall=$(median_column 2)
ratio=$(median_column 3)

echo "Whole process, stdout to /dev/null, $runs runs each in $rounds alternating rounds:"
echo
echo "| variant | median wall | ratio (median of rounds) | peak RSS | RSS ratio | binary size |"
echo "|---|---|---|---|---|---|"
awk -v d="$demo_wall" -v b="$base_wall" -v r="$ratio" -v drss="$demo_rss" -v brss="$base_rss" \
    -v dsize="$(stat -c %s "$demo")" -v bsize="$(stat -c %s "$baseline")" 'BEGIN {
    printf "| shapes-demo | %.1f us | %.3fx | %d KiB | %.2fx | %d KiB |\n", d * 1e6, r, drss, drss / brss, dsize / 1024
    printf "| baseline C (static) | %.1f us | 1.000x | %d KiB | 1.00x | %d KiB |\n", b * 1e6, brss, bsize / 1024
  }'
echo

# --- 2. Number format ---------------------------------------------------------
"$bin/benchmarks/format_benchmark" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$bin/format.csv"

echo "Number format, ns per call (median of 9 repetitions), 4096 floats, 1e-3 to 1e7, both signs:"
echo
echo "| formatter | ns per call | FormatFixed2 / this |"
echo "|---|---|---|"
awk -F, '
  $1 ~ /_median"?$/ { name = $1; gsub(/"|_median/, "", name); ns[name] = $4; order[++n] = name }
  END {
    for (i = 1; i <= n; ++i) {
      label = order[i]
      if (label == "FormatFixed2") label = "Format::FormatFixed2"
      if (label == "Snprintf") label = "snprintf(\"%.2f\")"
      if (label == "ToChars") label = "std::to_chars(fixed, 2)"
      if (label == "Fmt") label = "fmt::format_to_n(\"{:.2f}\")"
      printf "| %s | %.1f | %.3fx |\n", label, ns[order[i]], ns["FormatFixed2"] / ns[order[i]]
    }
  }' "$bin/format.csv"
echo

# --- 3. Shape operations on both extended types ----------------------------------
for build in bench bench-soft; do
  build/$build/benchmarks/shapes_benchmark --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"build/$build/shapes.csv"
done

echo "Shape operations, ns per call (median of 9 repetitions), 4096 shapes, 1e-3 to 1e7, both signs:"
echo
echo "| operation | x87 (long double) | software extended | software / x87 |"
echo "|---|---|---|---|"
awk -F, '
  $1 ~ /_median"?$/ { name = $1; gsub(/"|_median/, "", name)
    if (FILENAME ~ /bench-soft/) soft[name] = $4; else { x87[name] = $4; order[++n] = name } }
  END {
    for (i = 1; i <= n; ++i) {
      label = order[i]
      if (label == "Distance") label = "Object::Distance"
      if (label == "CircleArea") label = "Circle::Area"
      if (label == "Circumference") label = "Circle::Circumference"
      if (label == "RectangleArea") label = "Rectangle::Area"
      printf "| %s | %.1f | %.1f | %.2fx |\n", label, x87[order[i]], soft[order[i]], soft[order[i]] / x87[order[i]]
    }
  }' build/bench/shapes.csv build/bench-soft/shapes.csv
echo

# --- 4. The software extended type's own operations ------------------------------
build/bench/benchmarks/extended_benchmark --benchmark_repetitions=9 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >build/bench/extended.csv

echo "SoftExtended operations, ns per call (median of 9 repetitions), 4096 operands each, random or"
echo "the shape formulas' own (Formula...):"
echo
echo "| operation | ns per call |"
echo "|---|---|"
awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"|_median/, "", name); printf "| %s | %.1f |\n", name, $4 }' \
  build/bench/extended.csv
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
