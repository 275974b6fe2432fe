#!/usr/bin/env bash
# Checks the README of the Windows packages as a Windows user reads it:
#
#   tests/windows_readme_check.sh [--crlf] README EXPECTED_DIR REPORT.err...
#
# - plain text: printable ASCII, no tab, no Markdown (headings with #,
#   back quotes, **, links);
# - every line under 80 characters;
# - with --crlf (the README.txt as shipped): every line ends in CR LF;
#   without it (the text before conversion): no CR at all;
# - the program's complete output (complete.out in EXPECTED_DIR) as six
#   consecutive lines with one indent, and every line of each failure
#   report named, each on a line of its own (indent allowed).
# Prints what is wrong and exits 1, or exits 0.
set -uo pipefail

crlf=false
if [ "${1:-}" = --crlf ]; then crlf=true; shift; fi
readme=$1 expected_dir=$2
shift 2
faults=0
fault() { echo "$readme: $*"; faults=$((faults + 1)); }

text=$(mktemp)
trap 'rm -f "$text"' EXIT
if $crlf; then
  # Every line feed comes after a CR, and every CR before a line feed.
  lf=$(tr -cd '\n' <"$readme" | wc -c)
  crlf_count=$(grep -c $'\r$' "$readme")
  [ "$lf" -gt 0 ] && [ "$crlf_count" = "$lf" ] || fault "$crlf_count of $lf lines end in CR LF"
  [ "$(tail -c 2 "$readme" | od -An -c | tr -d ' ')" = '\r\n' ] || fault "the last line has no CR LF"
  tr -d '\r' <"$readme" >"$text"
  [ "$(tr -cd '\r' <"$readme" | wc -c)" = "$lf" ] || fault "a CR stands elsewhere than before a line feed"
else
  ! grep -q $'\r' "$readme" || fault "holds CR characters"
  cp "$readme" "$text"
fi

LC_ALL=C grep -n $'[^\x20-\x7e]' "$text" | sed 's/^/  not printable ASCII, line /' | grep . &&
  fault "characters other than printable ASCII"
awk 'length($0) >= 80 { printf "  line %d has %d characters\n", NR, length($0); bad = 1 }
     END { exit bad }' "$text" || fault "lines of 80 characters or more"
LC_ALL=C grep -n -E '^ {0,3}#|`|\*\*|\]\(' "$text" | sed 's/^/  Markdown, line /' | grep . &&
  fault "Markdown marks"

# The six lines: the first at any indent, the others after it at the same.
mapfile -t want < <(tr -d '\r' <"$expected_dir/complete.out")
first=$(grep -n -F -x -e "$(printf '%s' "${want[0]}")" -e "    ${want[0]}" "$text" | head -1 | cut -d: -f1)
found=false
if [ -n "$first" ]; then
  indent=$(sed -n "${first}p" "$text" | sed 's/[^ ].*//')
  found=true
  for i in "${!want[@]}"; do
    [ "$(sed -n "$((first + i))p" "$text")" = "$indent${want[$i]}" ] || found=false
  done
fi
$found || fault "lacks the complete output as six consecutive lines: ${want[*]}"

for report in "$@"; do
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    grep -q -F -x -e "$line" <<<"$(sed 's/^ *//' "$text")" || fault "lacks the report line of $report: $line"
  done < <(tr -d '\r' <"$expected_dir/$report")
done

if [ "$faults" = 0 ]; then
  echo "$readme: plain text, lines under 80 characters, the output and the reports as expected"
fi
[ "$faults" = 0 ]
