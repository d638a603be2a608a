#!/usr/bin/env bash
# The project's test command: installs what is missing, then configures,
# builds and tests every preset (the two ARM ones under qemu-user; ctest also
# checks the instruction budgets of the core), then runs the static checks and
# the fuzz targets. Fails if any step fails. The configure and build output of
# each preset goes to build/<preset>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/setup.sh

jobs=$(nproc)
for preset in host sanitize arm64 arm32; do
  echo "=== preset ${preset} ==="
  log=build/${preset}.log
  rm -f "${log}"
  logged "${log}" "configuring ${preset}" cmake --preset "${preset}"
  logged "${log}" "building ${preset} (log: ${log})" cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done
echo "=== all presets passed (${SECONDS} s) ==="
echo "=== static checks ==="
bash scripts/lint.sh
echo "=== fuzzing ==="
bash scripts/fuzz.sh
echo "=== test: everything passed (${SECONDS} s) ==="
