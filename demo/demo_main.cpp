// Demo host: resets the device, feeds it 40 ticks of pseudo-random
// self-stimulus and prints each tick's eight output words on one line. Its
// display hooks are in demo_hooks.cpp.
#include <cstdint>
#include <cstdio>

#include "firmware_vek_cpg_walker.h"

namespace {

// State of the stimulus generator, a linear congruential generator modulo 2^32.
uint32_t rs = 2463534242U;

// Advance the generator, then draw a value from -1000 to 1000 from the new
// state: ((state >> 9) mod 2001) - 1000, the shift logical.
int32_t draw() {
  rs = rs * 1103515245U + 12345U;
  return static_cast<int32_t>((rs >> 9) % 2001U) - 1000;
}

constexpr int TICKS = 40;

}  // namespace

int main() {
  device_reset();
  std::puts("=== vek_cpg_walker : demo (self-stimulus) ===");
  // The records of the tick in progress, reused from tick to tick and never
  // cleared: each tick writes all six input words before device_tick reads
  // them, and device_tick writes all eight output words.
  device_inputs in;
  device_outputs out;
  for (int t = 0; t < TICKS; ++t) {
    in.omega = draw();
    in.amplitude = draw();
    in.reserved = draw();
    in.gait_sel = draw();
    in.coupling_en = draw();
    in.run_en = draw();
    device_tick(&in, &out);
    const int32_t words[8] = {
        out.phase[0], out.phase[1], out.phase[2],    out.env[0],
        out.env[1],   out.env[2],   out.sync_locked, out.valid,
    };
    std::printf("t=%02d:", t);
    for (const int32_t w : words) {
      std::printf(" %ld", static_cast<long>(w));
    }
    std::putchar('\n');
  }
  // A lost line must not pass for success: report a write error on standard
  // output and exit 1.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fputs("gait_demo: error writing standard output\n", stderr);
    return 1;
  }
  return 0;
}
