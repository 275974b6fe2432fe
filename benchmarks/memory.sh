#!/usr/bin/env bash
# Peak resident set of shapes-demo and of the C program that writes the same
# bytes (benchmarks/baseline.c), both linked statically (the bench preset),
# measured alternately two ways, and printed as Markdown tables:
#   1. GNU time's %M (getrusage's ru_maxrss at exit): the median of RUNS runs
#      (default 51), the lowest and highest in brackets;
#   2. the exact VmHWM of /proc/PID/status, read while the program waits in
#      its last write on a pipe filled so that all but one byte of its output
#      fit (the last write, "\r\n", cannot complete): the median of EXACT runs
#      (default 11); then the pipe is drained and the whole output checked;
#   3. where the resident pages are at that moment: each mapping of
#      /proc/PID/smaps, mapped and resident, for one run of each program.
# Needs: the bench need of cmake/install-deps (GNU time).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
demo=build/bench/shapes-demo
baseline=build/bench/benchmarks/baseline_c
runs=${RUNS:-51}
exact=${EXACT:-11}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//');" \
  "kernel $(uname -r); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Programs: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . || echo ' with uncommitted changes'), the bench preset"
echo

for _ in $(seq "$runs"); do
  for program in "$demo" "$baseline"; do
    /usr/bin/time -f %M -o "$tmp/time" "$program" >/dev/null
    cat "$tmp/time" >>"$tmp/$(basename "$program").time"
  done
done

# The exact peak: VmHWM while the program is blocked in its last write.
/usr/bin/python3 - "$demo" "$baseline" "$exact" "$tmp" <<'EOF'
import fcntl, os, struct, subprocess, sys, termios, time
demo, baseline, runs, tmp = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
F_GETPIPE_SZ = 1032
expected = {p: subprocess.run([p], capture_output=True).stdout for p in (demo, baseline)}

def waits_in_last_write(pid, r, before_last):
    # All but the last write's two bytes in the pipe, and the process asleep
    # in a system call numbered 1 (write) by /proc/PID/syscall.
    if struct.unpack("i", fcntl.ioctl(r, termios.FIONREAD, b"\0" * 4))[0] < before_last:
        return False
    with open(f"/proc/{pid}/stat") as f:
        asleep = f.read().rsplit(")", 1)[1].split()[0] == "S"
    with open(f"/proc/{pid}/syscall") as f:
        return asleep and f.read().split()[0] == "1"

def peak(program, smaps_out=None):
    output = expected[program]
    r, w = os.pipe()
    filler = fcntl.fcntl(w, F_GETPIPE_SZ) - (len(output) - 1)
    os.write(w, b"x" * filler)
    process = subprocess.Popen([program], stdout=w, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not waits_in_last_write(process.pid, r, filler + len(output) - 2):
        if time.monotonic() > deadline or process.poll() is not None:
            sys.exit(f"{program} did not wait in its last write")
        time.sleep(0.001)
    with open(f"/proc/{process.pid}/status") as f:
        hwm = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
    if smaps_out:
        with open(f"/proc/{process.pid}/smaps") as f, open(smaps_out, "w") as out:
            out.write(f.read())
    os.close(w)
    data = b""
    while chunk := os.read(r, 65536):
        data += chunk
    os.close(r)
    process.wait()
    if data[filler:] != output:
        sys.exit(f"{program}: the output read back differs")
    return hwm

results = {demo: [], baseline: []}
for run in range(runs):
    for program in (demo, baseline):
        smaps = f"{tmp}/{os.path.basename(program)}.smaps" if run == 0 else None
        results[program].append(peak(program, smaps))
for program, values in results.items():
    with open(f"{tmp}/{os.path.basename(program)}.exact", "w") as f:
        f.write("\n".join(map(str, values)) + "\n")
EOF

summary() {  # median (lowest-highest) of a file of numbers
  sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%d KiB (%d-%d)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
base_exact=$(median "$tmp/baseline_c.exact")
echo "Peak resident set, $runs runs each for GNU time and $exact for the exact figure, alternating:"
echo
echo "| program | GNU time \`%M\` | exact \`VmHWM\` | exact, against C |"
echo "|---|---|---|---|"
for program in shapes-demo baseline_c; do
  label=$program
  [ "$program" = baseline_c ] && label="baseline C (static)"
  echo "| $label | $(summary "$tmp/$program.time") | $(summary "$tmp/$program.exact") |" \
    "$(awk -v a="$(median "$tmp/$program.exact")" -v b="$base_exact" 'BEGIN { printf "%.2fx", a / b }') |"
done
echo

echo "Mappings at the last write (/proc/PID/smaps, one run each), mapped / resident KiB:"
echo
/usr/bin/python3 - "$tmp/shapes-demo.smaps" "$tmp/baseline_c.smaps" <<'EOF'
import re, sys
def mappings(path):
    rows, current = [], None
    for line in open(path):
        head = re.match(r"^[0-9a-f]+-[0-9a-f]+ (\S+) \S+ \S+ \S+\s*(.*)$", line)
        if head:
            name = head.group(2) or "[anonymous]"
            current = {"what": f"{head.group(1)} {name.split('/')[-1]}", "size": 0, "rss": 0}
            rows.append(current)
        elif line.startswith("Size:"):
            current["size"] = int(line.split()[1])
        elif line.startswith("Rss:"):
            current["rss"] = int(line.split()[1])
    return rows
def keyed(rows):
    # The program's own mappings named "the program's", in their order.
    keys, seen = [], {}
    for row in rows:
        perms, name = row["what"].split(" ", 1)
        name = name if name.startswith("[") else "the program's file"
        seen[(perms, name)] = seen.get((perms, name), 0) + 1
        keys.append(((perms, name, seen[(perms, name)]), row))
    return dict(keys)
demo, base = keyed(mappings(sys.argv[1])), keyed(mappings(sys.argv[2]))
print("| mapping | shapes-demo | baseline C | difference resident |")
print("|---|---:|---:|---:|")
for key in list(demo) + [k for k in base if k not in demo]:
    d, b = demo.get(key, {"size": 0, "rss": 0}), base.get(key, {"size": 0, "rss": 0})
    print(f"| {key[1]}, {key[0]} | {d['size']} / {d['rss']} | {b['size']} / {b['rss']} "
          f"| {d['rss'] - b['rss']:+d} |")
total = lambda rows, field: sum(r[field] for r in rows.values())
print(f"| **total** | **{total(demo, 'size')} / {total(demo, 'rss')}** "
      f"| **{total(base, 'size')} / {total(base, 'rss')}** "
      f"| **{total(demo, 'rss') - total(base, 'rss'):+d}** |")
EOF

echo
echo "Symbols that shapes-demo has and the C program has not (nm -S -C), KiB of code / of data:"
echo
/usr/bin/python3 - "$demo" "$baseline" <<'EOF'
import re, subprocess, sys
def symbols(path):
    out = subprocess.run(["nm", "-S", "-C", "--defined-only", path], capture_output=True,
                         text=True, check=True).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split(" ", 3)
        if len(parts) == 4:
            result[parts[3]] = (int(parts[1], 16), parts[2])
    return result
demo, base = symbols(sys.argv[1]), symbols(sys.argv[2])
groups = [  # first match wins
    ("the C++ demangler (`__cxa_demangle`, `d_*`)", r"^(d_|__cxa_demangle|__gcclibcxx_demangle|.*demangle)"),
    ("the program's own code", r"^(Shapes|Objects|Arithmetic|Main|Platform)::|^main$|^\(anonymous namespace\)"),
    ("RTTI (`__dynamic_cast`, `type_info`)", r"__dynamic_cast|type_info|typeinfo|vtable for __cxxabiv1|__cxxabiv1::__.*_type_info"),
    ("the exception runtime (`__cxa_*`, personality, emergency pool)", r"^__cxa_|__gxx_personality|emergency|eh_|__cxxabiv1|std::terminate|__gnu_cxx::__verbose_terminate_handler|std::exception|std::bad_"),
]
totals = {name: [0, 0] for name, _ in groups}
totals["the rest (C library parts the C++ runtime calls, and others)"] = [0, 0]
for name, (size, kind) in demo.items():
    if name in base:
        continue
    group = next((g for g, pattern in groups if re.search(pattern, name)),
                 "the rest (C library parts the C++ runtime calls, and others)")
    totals[group][0 if kind in "tTwW" else 1] += size
print("| symbols | code | data |")
print("|---|---:|---:|")
for group, (code, data) in totals.items():
    print(f"| {group} | {code / 1024:.1f} | {data / 1024:.1f} |")
EOF
