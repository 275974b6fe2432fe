#!/usr/bin/env bash
# Builds every package twice from the committed sources and checks that the
# two builds are byte for byte the same, as the Reproducible Builds project
# checks Debian:
#
#   tests/reproducible_check.sh [COMMIT]     (default: HEAD)
#
# COMMIT is cloned into two folders of different names and depths. The two
# builds differ in what should not matter: the folder, the time (the second
# starts at least a few seconds after the first has finished), the umask
# (022 and 002), the time zone and the locale. SOURCE_DATE_EPOCH is unset in
# both, so the default (the last commit's time) is what is tested. Each clone
# runs the package workflows release-package, windows-package and
# windows64-package (the Windows ones build no tests); then the SHA-256 of
# every package and of every program inside are compared. On a mismatch the differing files
# are listed, and diffoscope, when installed, shows the differing bytes.
# Uncommitted changes are not built: commit first.
# Needs git, cmake, g++, dpkg-dev, the MinGW-w64 compilers, zip and unzip.
set -euo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: the work tree has uncommitted changes; building the commit ${commit} without them"
fi
start=${SECONDS}
work=$(mktemp -d "${TMPDIR:-/tmp}/shapes-reproducible.XXXXXX")
trap 'rm -rf "${work}"' EXIT
first=${work}/a
second=${work}/second-build/shapes-demo-sources

# build DIR UMASK TZ LOCALE: clones the commit into DIR and makes every
# package there, in a shell with that umask, time zone and locale.
build() {
  local dir=$1
  mkdir -p "$(dirname "${dir}")"
  git clone --quiet --no-checkout "$PWD" "${dir}"
  git -C "${dir}" checkout --quiet --detach "${commit}"
  echo "--- building in ${dir} (umask $2, TZ=$3, LC_ALL=$4) at $(date -u +%H:%M:%S)"
  (
    cd "${dir}"
    umask "$2"
    export TZ=$3 LC_ALL=$4
    unset SOURCE_DATE_EPOCH
    for preset in release-package windows-package windows64-package; do
      cmake --workflow --preset "${preset}" >"build-${preset}.log" 2>&1 ||
        { echo "build of ${preset} failed in ${dir}:"; tail -30 "build-${preset}.log"; exit 1; }
    done
  )
}

# unpack PACKAGE DIR: the package's files, as its user gets them.
unpack() {
  mkdir -p "$2"
  case "$1" in
    *.deb) dpkg-deb -x "$1" "$2" ;;
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
    *.zip) unzip -q "$1" -d "$2" ;;
  esac
}

build "${first}" 022 UTC C
sleep 2
build "${second}" 002 Pacific/Kiritimati C.UTF-8

echo
echo "--- SHA-256 of the packages and of the programs inside them"
mismatches=0
compared=0
packages=()
for package in "${first}"/build/packages/shapes-demo*; do
  [ -f "${package}" ] && packages+=("$(basename "${package}")")
done
[ "${#packages[@]}" -eq 4 ] || {
  echo "expected 4 packages, found ${#packages[@]}: ${packages[*]}"
  mismatches=$((mismatches + 1))
}
for name in "${packages[@]}"; do
  a=${first}/build/packages/${name} b=${second}/build/packages/${name}
  unpack "${a}" "${work}/unpacked/a/${name}"
  [ -f "${b}" ] && unpack "${b}" "${work}/unpacked/b/${name}"
  items=("${name}")
  while IFS= read -r program; do
    items+=("${name}:${program}")
  done < <(cd "${work}/unpacked/a/${name}" && find . -type f \( -name shapes-demo -o -name shapes-demo.exe \) | sort)
  for item in "${items[@]}"; do
    if [ "${item}" = "${name}" ]; then
      fa=${a} fb=${b}
    else
      fa=${work}/unpacked/a/${name}/${item#*:} fb=${work}/unpacked/b/${name}/${item#*:}
    fi
    ha=$(sha256sum <"${fa}" | cut -c1-64)
    hb=$( [ -f "${fb}" ] && sha256sum <"${fb}" | cut -c1-64 || echo missing)
    compared=$((compared + 1))
    if [ "${ha}" = "${hb}" ]; then
      printf '  same       %s  %s\n' "${ha}" "${item}"
    else
      printf '  DIFFERENT  %s  %s\n             %s  (second build)\n' "${ha}" "${item}" "${hb}"
      mismatches=$((mismatches + 1))
    fi
  done
done

if [ "${mismatches}" -gt 0 ]; then
  echo
  echo "--- files that differ between the two builds"
  (cd "${work}/unpacked" && diff -rq a b) || true
  if command -v diffoscope >/dev/null; then
    for name in "${packages[@]}"; do
      a=${first}/build/packages/${name} b=${second}/build/packages/${name}
      cmp -s "${a}" "${b}" && continue
      echo
      echo "--- diffoscope ${name}"
      diffoscope --text - --max-report-size 200000 "${a}" "${b}" || true
    done
  else
    echo "(diffoscope is not installed: it would show the differing bytes)"
  fi
fi

echo
echo "reproducible_check: ${compared} files compared, ${mismatches} differ," \
  "$((SECONDS - start)) s for two builds of ${commit:0:12}"
[ "${mismatches}" = 0 ]
