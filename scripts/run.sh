#!/usr/bin/env bash
# Installs what the build needs, builds the program in Release (build/release)
# and starts it, on the book named as the argument when one is given.
set -euo pipefail
books=()
for argument in "$@"; do
  if [ -e "$argument" ]; then books+=("$(realpath "$argument")"); else books+=("$argument"); fi
done
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/bin/KelvoSurvey "${books[@]+"${books[@]}"}"
