#!/usr/bin/env bash
# Measures the WebAssembly build (preset wasm) and prints Markdown tables:
#   1. the bytes a browser loads for the page, raw and gzipped (gzip -9),
#      on opening it, after the failure runs' module is loaded too, and
#      after the trace's module (shapes-trace) as well;
#   2. the time from opening the page to the six lines on it, in Chromium,
#      Firefox and WebKit (benchmarks/web_timing.mjs; RUNS loads each,
#      default 20), medians;
#   3. the whole process: `node build/wasm/shapes-demo.js` against the
#      native release program, and `node -e 0` (node starting and doing
#      nothing) for the part that is node's own (hyperfine -N, standard
#      output to /dev/null).
# Builds the wasm and release presets first. Needs: the web need of
# cmake/install-deps, `npm ci`, hyperfine.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in wasm release; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" >/dev/null
done
web=build/wasm/web
runs=${RUNS:-20}

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "node $(node --version)"
echo

# --- 1. Bytes ------------------------------------------------------------------
gz() { gzip -9c "$1" | wc -c; }
echo "| file | bytes | gzipped |"
echo "|---|---:|---:|"
raw_open=0 gz_open=0 raw_runs=0 gz_runs=0 raw_all=0 gz_all=0
# Every file the build puts beside the page; the failure runs' module is
# loaded only when a failure is asked for, the trace's only when a line's
# trace is.
for file in $(cd "$web" && ls); do
  raw=$(stat -c %s "$web/$file")
  packed=$(gz "$web/$file")
  echo "| $file | $raw | $packed |"
  case $file in
    shapes-trace.*) ;;
    demo-runs.*) raw_runs=$((raw_runs + raw)) gz_runs=$((gz_runs + packed)) ;;
    *) raw_open=$((raw_open + raw)) gz_open=$((gz_open + packed)) ;;
  esac
  raw_all=$((raw_all + raw)) gz_all=$((gz_all + packed))
done
raw_runs=$((raw_open + raw_runs)) gz_runs=$((gz_open + gz_runs))
kib() { awk -v b="$1" 'BEGIN { printf "%.1f KiB", b / 1024 }'; }
echo "| **on opening the page** | **$raw_open** ($(kib "$raw_open")) | **$gz_open** ($(kib "$gz_open")) |"
echo "| **with the failure runs** | **$raw_runs** ($(kib "$raw_runs")) | **$gz_runs** ($(kib "$gz_runs")) |"
echo "| **with the trace too** | **$raw_all** ($(kib "$raw_all")) | **$gz_all** ($(kib "$gz_all")) |"
echo

# --- 2. Page load to the six lines --------------------------------------------
echo "Page load to the six lines, $runs loads in each engine, medians, nothing cached:"
node benchmarks/web_timing.mjs --web "$web" --runs "$runs" | sed -n '/^| engine/,$p'
echo

# --- 3. Whole process: node against native ------------------------------------
cmp <(node build/wasm/shapes-demo.js) tests/expected/complete.out
cmp <(build/release/shapes-demo) tests/expected/complete.out
hyperfine -N --warmup 5 --runs "${HYPERFINE_RUNS:-50}" --output=null --style=none \
  --export-markdown build/wasm/process.md \
  'node build/wasm/shapes-demo.js' 'build/release/shapes-demo' 'node -e 0' >/dev/null
cat build/wasm/process.md
