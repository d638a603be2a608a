#!/usr/bin/env bash
# Installs what is missing, builds both deliverables (gait_demo_arm64 and
# gait_demo_arm32) and runs gait_demo_arm64, under qemu-user where this
# machine is not 64-bit ARM.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2

for preset in arm64 arm32; do
  cmake --preset "${preset}" >&2
  cmake --build --preset "${preset}" -j "$(nproc)" --target gait_demo >&2
done

demo=build/arm64/demo/gait_demo_arm64
echo "built ${demo} and build/arm32/demo/gait_demo_arm32" >&2
if [ "$(uname -m)" = aarch64 ]; then
  exec "${demo}"
fi
exec qemu-aarch64-static "${demo}"
