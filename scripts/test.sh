#!/usr/bin/env bash
# The project's test command: installs what is missing, then configures,
# builds and tests every preset (the two ARM ones under qemu-user), then runs
# the static checks and the fuzz targets. Fails if any step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
for preset in host sanitize arm64 arm32; do
  echo "=== preset ${preset} ==="
  cmake --preset "${preset}"
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done
echo "=== all presets passed ==="
echo "=== static checks ==="
bash scripts/lint.sh
echo "=== fuzzing ==="
bash scripts/fuzz.sh
