#!/usr/bin/env bash
# Builds the libraries, the program and the plug-in with Clang into
# build/clang (no tests), so the code stays within what both GCC and Clang
# accept; the sanitizer and fuzz builds use Clang.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKELVO_TESTS=OFF -DKELVO_BENCH=OFF
cmake --build build/clang "$@"
