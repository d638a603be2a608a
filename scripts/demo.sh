#!/usr/bin/env bash
# Installs what is missing, builds both deliverables (gait_demo_arm64 and
# gait_demo_arm32) and runs gait_demo_arm64, under qemu-user where this
# machine is not 64-bit ARM. Standard output is the demo's alone; progress
# goes to standard error, the build's own output to build/demo.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/setup.sh >&2

log=build/demo.log
rm -f "${log}"
for preset in arm64 arm32; do
  logged "${log}" "configuring ${preset}" cmake --preset "${preset}"
  logged "${log}" "building gait_demo_${preset}" \
    cmake --build --preset "${preset}" -j "$(nproc)" --target gait_demo
done

demo=build/arm64/demo/gait_demo_arm64
echo "demo: running ${demo}" >&2
if [ "$(uname -m)" = aarch64 ]; then
  exec "${demo}"
fi
exec qemu-aarch64-static "${demo}"
