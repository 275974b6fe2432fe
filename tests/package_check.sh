#!/usr/bin/env bash
# Builds the packages and checks what a user would get from them:
#   release-package workflow: the .deb (lintian: no error and no warning;
#   Depends from the dynamically linked program; DEP-5 copyright; unpacked
#   with dpkg -x into a scratch root, the installed program run and its
#   bytes compared) and the .tar.gz (one folder of its own name; the static
#   program, unpacked and run the same way; LICENSE and the copyright file
#   that names the runtime parts linked in);
#   Windows package workflows (windows-package, and windows64-package where
#   CMakePresets.json has it): the .zip is built with the MinGW compiler
#   only, listed, and checked to unpack into one folder of its own name with
#   shapes-demo.exe, LICENSE.txt and README.txt
#   (tests/windows_readme_check.sh --crlf).
#   Nothing runs under wine here.
# Needs cmake, g++, dpkg-dev, lintian, groff, the MinGW-w64 compilers, zip
# and unzip. Exits non-zero when any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=build/packages
expected=tests/expected/complete.out
passed=0
failed=0

# check NAME COMMAND...: runs COMMAND and counts its result.
check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok    ${name}"
    passed=$((passed + 1))
  else
    echo "FAIL  ${name}"
    failed=$((failed + 1))
  fi
}

# Runs an unpacked program; its stdout must be the complete run's bytes,
# its stderr empty and its exit status 0.
runs_as_shipped() {
  local program=$1 out err status=0
  out=$(mktemp) err=$(mktemp)
  "${program}" >"${out}" 2>"${err}" </dev/null || status=$?
  local ok=true
  [ "${status}" = 0 ] || { echo "  exit status ${status}"; ok=false; }
  cmp "${out}" "${expected}" || ok=false
  [ ! -s "${err}" ] || { echo "  standard error:"; cat "${err}"; ok=false; }
  echo "  $(wc -c <"${out}") bytes on standard output"
  rm -f "${out}" "${err}"
  ${ok}
}

# The manual page, as installed, formats without a warning.
man_page_clean() {
  local warnings
  warnings=$(gzip -dc "$1" | groff -man -ww -z 2>&1) && [ -z "${warnings}" ] ||
    { echo "${warnings}"; return 1; }
}

# The zip's README.txt: plain text for Windows with CR LF line ends, the
# program's output and its failure reports as the process tests expect.
readme_txt_for_windows() {
  local readme=${scratch}/README.txt
  unzip -p "$1" '*/README.txt' >"${readme}" &&
    tests/windows_readme_check.sh --crlf "${readme}" tests/expected \
      tag.err access.err heap.err device-full.err
}

# The zip's LICENSE.txt: LICENSE with CR LF line ends, then the licences of
# the runtime parts linked into the program.
license_txt() {
  local text=${scratch}/LICENSE.txt
  unzip -p "$1" '*/LICENSE.txt' >"${text}" &&
    [ "$(tr -cd '\r' <"${text}" | wc -c)" = "$(tr -cd '\n' <"${text}" | wc -c)" ] &&
    [ "$(grep -c $'\r$' "${text}")" = "$(tr -cd '\n' <"${text}" | wc -c)" ] &&
    tr -d '\r' <"${text}" | head -c "$(wc -c <LICENSE)" | cmp - LICENSE &&
    grep -q "GCC Runtime" "${text}" && grep -q "Zope Public" "${text}" && grep -q winpthreads "${text}"
}

# Every entry of an archive lies in one folder named as the archive.
one_folder() {
  local folder=$1
  shift
  "$@" | grep -v -x -e "${folder}/" -e "${folder}/.*" | sed 's/^/  outside: /' | grep . && return 1
  return 0
}

zip_holds() {
  grep -qx "$(basename "$1" .zip)/$2" <<<"$(unzip -Z1 "$1")"
}

# A copyright file in Debian's machine-readable format.
dep5() {
  [ "$(head -1 "$1")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] &&
    [ "$(awk 'BEGIN { RS = "" } NR == 2' "$1" | head -1)" = "Files: *" ] &&
    grep -q '^License: Expat$' "$1"
}

# --- Linux: .deb and .tar.gz from the release build.
stage_start=${SECONDS}
rm -f "${packages}"/shapes-demo*.deb "${packages}"/shapes-demo*.tar.gz "${packages}"/shapes-demo*.zip
cmake --workflow --preset release-package

deb=$(ls "${packages}"/shapes-demo_*_amd64.deb)
tgz=$(ls "${packages}"/shapes-demo-*-linux-x86_64.tar.gz)
scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT

echo
echo "--- ${deb}"
dpkg-deb --field "${deb}" Package Version Architecture Maintainer Section Priority Depends \
  Installed-Size
dpkg-deb --contents "${deb}"
check "deb: maintainer, section and description are set" \
  test -n "$(dpkg-deb --field "${deb}" Maintainer)" -a -n "$(dpkg-deb --field "${deb}" Section)" \
  -a -n "$(dpkg-deb --field "${deb}" Description)"
check "deb: Depends names libc6 and libstdc++6 (dpkg-shlibdeps)" \
  bash -c 'd=$(dpkg-deb --field "$1" Depends); [[ $d == *"libc6 ("* && $d == *"libstdc++6 ("* ]]' _ "${deb}"
echo "lintian:"
# Errors and warnings fail the check; info and pedantic notes are shown.
check "deb: lintian reports no error and no warning" \
  lintian --fail-on error,warning --display-info --pedantic "${deb}"
check "deb: no lintian override" \
  bash -c '! dpkg-deb --contents "$1" | grep -q lintian' _ "${deb}"

dpkg -x "${deb}" "${scratch}/deb"
check "deb: installed program writes the complete run" runs_as_shipped "${scratch}/deb/usr/bin/shapes-demo"
check "deb: manual page installed and clean" \
  man_page_clean "${scratch}/deb/usr/share/man/man1/shapes-demo.1.gz"
check "deb: README installed" cmp README.md "${scratch}/deb/usr/share/doc/shapes-demo/README.md"
check "deb: the docs the README links installed" \
  diff -r docs "${scratch}/deb/usr/share/doc/shapes-demo/docs"
check "deb: copyright in DEP-5" dep5 "${scratch}/deb/usr/share/doc/shapes-demo/copyright"
check "deb: program linked dynamically" \
  bash -c 'readelf -d "$1" | grep -q "NEEDED.*libc.so.6"' _ "${scratch}/deb/usr/bin/shapes-demo"

echo
echo "--- ${tgz}"
tar -tvzf "${tgz}"
folder=$(basename "${tgz}" .tar.gz)
check "tar.gz: one folder, ${folder}" one_folder "${folder}" tar -tzf "${tgz}"
mkdir "${scratch}/tgz"
tar -xzf "${tgz}" -C "${scratch}/tgz"
unpacked=${scratch}/tgz/${folder}
check "tar.gz: unpacked program writes the complete run" runs_as_shipped "${unpacked}/bin/shapes-demo"
check "tar.gz: program linked statically" \
  bash -c '! readelf -l "$1" | grep -q INTERP' _ "${unpacked}/bin/shapes-demo"
check "tar.gz: LICENSE" cmp LICENSE "${unpacked}/share/doc/shapes-demo/LICENSE"
check "tar.gz: copyright in DEP-5, naming glibc, libstdc++ and libgcc" \
  bash -c 'grep -q "^License: LGPL-2.1+$" "$1" && grep -q "GCC-exception-3.1" "$1" &&
    grep -q "libstdc++" "$1" && grep -q libgcc "$1"' _ "${unpacked}/share/doc/shapes-demo/copyright"
check "tar.gz: copyright in DEP-5" dep5 "${unpacked}/share/doc/shapes-demo/copyright"
check "tar.gz: LGPL-2.1 text" test -s "${unpacked}/share/doc/shapes-demo/LGPL-2.1"
linux_seconds=$((SECONDS - stage_start))

# --- Windows: a .zip per Windows package workflow, built without wine.
zips=()
windows_presets=(windows-package windows64-package)
stage_start=${SECONDS}
for preset in "${windows_presets[@]}"; do
  cmake --workflow --preset "${preset}"
done
for zip in "${packages}"/shapes-demo-*-windows-*.zip; do
  [ -e "${zip}" ] || continue
  zips+=("${zip}")
  echo
  echo "--- ${zip}"
  unzip -l "${zip}"
  check "zip $(basename "${zip}"): holds shapes-demo.exe" zip_holds "${zip}" shapes-demo.exe
  check "zip $(basename "${zip}"): exe is a Windows program" \
    test "$(unzip -p "${zip}" '*/shapes-demo.exe' | head -c 2)" = MZ
  check "zip $(basename "${zip}"): one folder" one_folder "$(basename "${zip}" .zip)" unzip -Z1 "${zip}"
  check "zip $(basename "${zip}"): holds LICENSE.txt" zip_holds "${zip}" LICENSE.txt
  check "zip $(basename "${zip}"): LICENSE.txt with CR LF and the runtime's licences" license_txt "${zip}"
  check "zip $(basename "${zip}"): README.txt for Windows users" readme_txt_for_windows "${zip}"
done
check "a zip for each Windows package workflow (${windows_presets[*]})" \
  test "${#zips[@]}" = "${#windows_presets[@]}" -a "${#zips[@]}" -gt 0
windows_seconds=$((SECONDS - stage_start))

echo
echo "packages:"
for file in "${deb}" "${tgz}" "${zips[@]}"; do
  printf '  %9d bytes  %s\n' "$(stat -c %s "${file}")" "${file}"
done
echo "time: Linux packages ${linux_seconds}s, Windows packages ${windows_seconds}s"
echo "package_check: ${passed} passed, ${failed} failed"
[ "${failed}" = 0 ]
