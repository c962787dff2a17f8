#!/usr/bin/env bash
# Sets up, builds and runs the demonstration program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tavro-demo
exec build/apps/tavro-demo "$@"
