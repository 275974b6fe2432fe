#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) and cppcheck over the program's sources.
# Uses the compile commands of the dev build, configuring it if needed.
# Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null

# The program's rooms and the trace's. The Windows sources (platform/*windows.cpp) need the
# cross compiler's headers: they are built and tested by the windows preset instead.
rooms=(arithmetic platform format objects shapes main runs trace)
mapfile -t sources < <(for room in "${rooms[@]}"; do ls "$room"/*.cpp; done | grep -v 'windows\.cpp$')

echo "clang-tidy: ${#sources[@]} files, $(nproc) at a time"
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 2 clang-tidy -p build/dev --quiet

echo "cppcheck"
cppcheck --std=c++20 --language=c++ --enable=warning,style,performance,portability \
  --error-exitcode=1 --suppress=missingIncludeSystem --inline-suppr --quiet -I . \
  "${rooms[@]}"
echo "static analysis: no findings"
