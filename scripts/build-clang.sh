#!/usr/bin/env bash
# Builds the libraries, the program and the plug-in with Clang into
# build/clang (no tests; ccache as in every build), so that the code stays
# within what both GCC and Clang accept: the sanitizer and fuzz builds use
# Clang. Arguments go to the build, e.g. -j2.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKELVO_TESTS=OFF -DKELVO_BENCH=OFF
cmake --build build/clang "$@"
