#!/usr/bin/env bash
# Compares the benchmarks of a commit with those of the work tree, or of
# another commit:
#
#   benchmarks/compare.sh REV [AFTER] [extended|shapes|format]...
#
# Builds the `bench` preset at REV (a `git archive` of it in a temporary
# folder, its own build folder there) and in the work tree (build/bench, with
# any uncommitted changes), or at the commit AFTER as at REV; runs each
# benchmark program of the two builds in alternating rounds, and compares
# them with Google Benchmark's compare.py (Debian's libbenchmark-tools,
# /usr/share/benchmark): per operation the change of the median CPU time and
# the two-sided Mann-Whitney U test's p-value over every repetition. Prints compare.py's report, then one Markdown table per
# program that names the two commits, the machine and its load.
#
# Then, as timings on a shared machine move with its load, the instructions
# of each extended_benchmark operation per call, counted by valgrind
# (callgrind, with its branch simulation) on `extended_benchmark --count`:
# the same on every run, whatever the load.
#
# Both builds compile the work tree's benchmarks/ folder, so that the two
# programs run the same benchmark code on the same operands and only the
# library under it differs; BENCHMARK_SOURCES=rev builds REV's own benchmarks/
# instead (a benchmark that one side lacks is left out of the comparison).
#
# Settings (environment):
#   ROUNDS       rounds, each running both programs, the order alternating (6)
#   REPETITIONS  repetitions of each benchmark per program and round (3): the
#                U test sees ROUNDS * REPETITIONS samples a side
#   MIN_TIME     seconds each repetition runs at least (0.2)
#   FILTER       --benchmark_filter, a regular expression (all)
#   PRESET       the configure and build preset of both sides (bench);
#                bench-soft runs the shapes on the software extended type
#   KEEP=1       keeps the temporary folder (its path is printed)
# Needs: sudo cmake/install-deps bench (libbenchmark-tools, python3-scipy,
# valgrind).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD  # the work tree
work=$tree  # the after side's source folder

[ $# -ge 1 ] || { sed -n '2,36s/^# \{0,1\}//p' "$0"; exit 2; }
rev=$(git rev-parse --verify "$1^{commit}")
shift
after=
case "${1:-}" in
  "" | extended | shapes | format) ;;
  *) after=$(git rev-parse --verify "$1^{commit}"); shift ;;
esac
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(extended shapes format)
rounds=${ROUNDS:-6}
repetitions=${REPETITIONS:-3}
min_time=${MIN_TIME:-0.2}
preset=${PRESET:-bench}
tools=/usr/share/benchmark
# Debian's python3, which has Debian's SciPy: another python3 first in PATH
# (pyenv, a virtual environment) may lack it.
python=/usr/bin/python3
if [ ! -f "$tools/compare.py" ] || ! "$python" -c 'import scipy' 2>/dev/null; then
  echo "needs compare.py and SciPy: sudo cmake/install-deps bench" >&2
  exit 1
fi

tmp=$(mktemp -d)
if [ "${KEEP:-0}" = 1 ]; then echo "temporary folder: $tmp"; else trap 'rm -rf "$tmp"' EXIT; fi

# --- The two builds ---------------------------------------------------------------
export_tree() {  # export_tree COMMIT FOLDER: the commit's files, the work tree's benchmarks/
  mkdir "$2"
  git archive "$1" | tar -x -C "$2"
  if [ "${BENCHMARK_SOURCES:-work}" != rev ]; then
    rm -rf "$2/benchmarks"
    cp -R "$tree/benchmarks" "$2/benchmarks"
  fi
}
build() {  # build SIDE FOLDER [COMMIT]
  (cd "$2" && SOURCE_DATE_EPOCH=$(git -C "$tree" log -1 --format=%ct "${3:-HEAD}") \
    cmake --preset "$preset" >"$tmp/$1-configure.log" 2>&1 &&
    cmake --build --preset "$preset" >"$tmp/$1-build.log" 2>&1) ||
    { tail -30 "$tmp/$1"-*.log >&2; echo "the build of the $1 side failed (logs above)" >&2; exit 1; }
}
base=$tmp/base
export_tree "$rev" "$base"
if [ -n "$after" ]; then
  work=$tmp/after
  export_tree "$after" "$work"
  head=$after
  work_name=$(git rev-parse --short "$after")
else
  head=$(git rev-parse HEAD)
  work_name="the work tree, $(git rev-parse --short HEAD)"
  changes=$(git status --porcelain --untracked-files=no | wc -l)
  [ "$changes" = 0 ] || work_name="$work_name with uncommitted changes"
fi
echo "Building $preset at $(git rev-parse --short "$rev") and at $work_name" >&2
build base "$base" "$rev"
build after "$work" "$head"

# --- The rounds -------------------------------------------------------------------
machine="$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')
options=(--benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time"
  --benchmark_enable_random_interleaving=true --benchmark_format=json)
[ -z "${FILTER:-}" ] || options+=(--benchmark_filter="$FILTER")
for round in $(seq "$rounds"); do
  if [ $((round % 2)) = 1 ]; then order=(base work); else order=(work base); fi
  for program in "${programs[@]}"; do
    for side in "${order[@]}"; do
      if [ "$side" = base ]; then bin=$base/build/$preset; else bin=$work/build/$preset; fi
      echo "round $round/$rounds: ${program}_benchmark, $side" >&2
      "$bin/benchmarks/${program}_benchmark" "${options[@]}" \
        >"$tmp/$program-$side-$round.json" 2>/dev/null
    done
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# --- compare.py on all the rounds -------------------------------------------------
# Each side's rounds as one run: every repetition (the U test's samples),
# and one median over all of them (compare.py's median line).
merge() {  # merge OUT IN...
  "$python" - "$@" <<'EOF'
import json, statistics, sys
out, files = sys.argv[1], sys.argv[2:]
runs = [json.load(open(f)) for f in files]
merged = {"context": runs[0]["context"], "benchmarks": []}
names = []
for run in runs:
    for b in run["benchmarks"]:
        if b.get("run_type") == "iteration":
            merged["benchmarks"].append(b)
            if b["name"] not in names:
                names.append(b["name"])
for name in names:
    samples = [b for b in merged["benchmarks"] if b["name"] == name]
    median = dict(samples[0])
    median.update(name=name + "_median", run_type="aggregate", aggregate_name="median",
                  repetitions=len(samples), iterations=len(samples),
                  real_time=statistics.median(b["real_time"] for b in samples),
                  cpu_time=statistics.median(b["cpu_time"] for b in samples))
    merged["benchmarks"].append(median)
json.dump(merged, open(out, "w"), indent=1)
EOF
}

echo "Machine: $machine; load average $load_before before, $load_after after ($started)"
echo "Before: $(git rev-parse --short "$rev") ($(git log -1 --format=%s "$rev" | cut -c1-60))"
echo "After: $work_name"
echo "Preset: $preset; $rounds rounds of $repetitions repetitions, ${min_time} s each, order alternating"
for program in "${programs[@]}"; do
  if ! grep -qs '"run_type": "iteration"' "$tmp/$program"-base-1.json; then
    echo
    echo "(${program}_benchmark: no benchmark ran${FILTER:+ for the filter $FILTER})"
    continue
  fi
  merge "$tmp/$program-base.json" "$tmp/$program"-base-*.json
  merge "$tmp/$program-work.json" "$tmp/$program"-work-*.json
  echo
  echo "## ${program}_benchmark: compare.py"
  echo
  "$python" "$tools/compare.py" --no-color -a -d "$tmp/$program-report.json" \
    benchmarks "$tmp/$program-base.json" "$tmp/$program-work.json"
  echo
  echo "${program}_benchmark, CPU ns per call, median of $((rounds * repetitions)) repetitions a side:"
  echo
  "$python" - "$tmp/$program-report.json" "$(git rev-parse --short "$rev")" "$(git rev-parse --short "$head")" <<'EOF'
import json, sys
report, before, after = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3]
pvalues = {r["name"]: r["utest"]["cpu_pvalue"] for r in report if r["utest"]}
print(f"| operation | {before} | {after} | after / before | U test p |")
print("|---|---:|---:|---:|---:|")
for r in report:
    if r.get("aggregate_name") != "median":
        continue
    name = r["name"][: -len("_median")]
    m = r["measurements"][0]
    p = pvalues.get(name)
    p_text = "" if p is None else f"{p:.4f}" if p >= 0.0001 else f"{p:.1e}"
    print(f"| {name} | {m['cpu_time']:.2f} | {m['cpu_time_other']:.2f} | "
          f"{m['cpu_time_other'] / m['cpu_time']:.3f}x | {p_text} |")
EOF
done

# --- Instructions per call --------------------------------------------------------
case " ${programs[*]} " in *" extended "*) ;; *) exit 0 ;; esac
command -v valgrind >/dev/null || { echo "(no valgrind: no instruction counts)"; exit 0; }
for side in base work; do
  if [ "$side" = base ]; then bin=$base/build/$preset; else bin=$work/build/$preset; fi
  valgrind --tool=callgrind --branch-sim=yes --callgrind-out-file="$tmp/count-$side.out" \
    "$bin/benchmarks/extended_benchmark" --count >/dev/null 2>"$tmp/count-$side.log" ||
    { echo "(extended_benchmark --count failed on the $side side: no instruction counts)"; exit 0; }
  callgrind_annotate --inclusive=yes --threshold=100 "$tmp/count-$side.out" >"$tmp/count-$side.txt"
done
echo
echo "extended_benchmark --count under valgrind --tool=callgrind --branch-sim=yes, per call: the"
echo "instructions (the benchmark loop's few included), the conditional branches, and how many of"
echo "those valgrind's own branch predictor (not the CPU's) mispredicted:"
echo
"$work/build/$preset/benchmarks/extended_benchmark" --benchmark_list_tests >"$tmp/count-order.txt"
"$python" - "$tmp/count-base.txt" "$tmp/count-work.txt" "$(git rev-parse --short "$rev")" \
  "$(git rev-parse --short "$head")" "$tmp/count-order.txt" <<'EOF'
import re, sys
def counts(path):
    result = {}
    for line in open(path):
        m = re.search(r"Count<&\(anonymous namespace\)::(\w+)Of>", line)
        if m:
            # Ir, Bc, Bcm, each "N (P%)", or "." for none
            columns = re.sub(r"\([^)]*%\)", "", line.split(":")[0]).split()[:3]
            result[m.group(1)] = [0 if c == "." else int(c.replace(",", "")) / 4096 for c in columns]
    return result
before, after = counts(sys.argv[1]), counts(sys.argv[2])
print(f"| operation | instructions {sys.argv[3]} | {sys.argv[4]} | after / before "
      "| branches before / after | mispredicted before / after |")
print("|---|---:|---:|---:|---:|---:|")
for name in open(sys.argv[5]).read().split():
    if name in before and name in after:
        b = before[name]
        a = after[name]
        print(f"| {name} | {b[0]:.1f} | {a[0]:.1f} | {a[0] / b[0]:.3f}x | {b[1]:.1f} / {a[1]:.1f} "
              f"| {b[2]:.2f} / {a[2]:.2f} |")
EOF
