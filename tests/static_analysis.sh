#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) and cppcheck over the program's sources.
# Uses the compile commands of the dev build, configuring it if needed.
# Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null

# The Windows sources (*_windows.cpp) need the cross compiler's headers: they are built and
# tested by the windows preset instead.
mapfile -t sources < <(ls arithmetic/*.cpp objects/*.cpp shapes/*.cpp main/*.cpp | grep -v '_windows\.cpp$')

echo "clang-tidy: ${#sources[@]} files"
clang-tidy -p build/dev --quiet "${sources[@]}"

echo "cppcheck"
cppcheck --std=c++20 --language=c++ --enable=warning,style,performance,portability \
  --error-exitcode=1 --suppress=missingIncludeSystem --inline-suppr --quiet -I . \
  arithmetic objects shapes main
echo "static analysis: no findings"
