// The device before its first reset. Its network starts zero-filled, at the
// origin, and no tick moves it from there: every stepped tick reports zero
// buses and a lock flag L that depends on the amplitude alone (mu at most
// 24576), and every held tick reports the L of the last stepped tick, or 0 if
// there was none.
//
// The network cannot be zero-filled again once reset, so nothing in this
// program calls device_reset, and the whole life of the device is one test
// case that walks through it in order: it holds alike when the case runs in a
// process of its own and when the whole program runs.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "device_support.h"
#include "disp_hooks.h"
#include "firmware_vek_cpg_walker.h"

// This program shows nothing.
extern "C" void disp_init(void) {}
extern "C" void disp_frame_begin(void) {}
extern "C" void disp_line(int32_t /*row*/, const char * /*label*/, int32_t /*value*/) {}
extern "C" void disp_frame_end(void) {}

namespace {

struct Tick {
  const char *name;
  device_inputs in;
  int32_t lock;  // L for a stepped tick, S for a held one
};

Words at_origin(int32_t lock, int32_t valid) { return Words{{0, 0, 0, 0, 0, 0, lock, valid}}; }

TEST(DeviceBeforeReset, StaysAtTheOriginAndReportsOnlyTheLockTest) {
  const Tick script[] = {
      {"hold_before_any_step", {1024, 1024, 0, 1, 1, 0}, 0},
      {"demo_first_input", FIRST_IN, 1},
      {"hold_keeps_lock", HOLD_IN, 1},
      {"amplitude_5017", {1024, 5017, 0, 1, 1, 1}, 0},
      {"hold_keeps_no_lock", {1024, 1024, 0, 1, 1, 0}, 0},
      {"amplitude_5016", {1024, 5016, 0, 1, 1, 1}, 1},
      {"amplitude_minus_5017", {MAX32, -5017, MAX32, MAX32, MAX32, MAX32}, 0},
      {"amplitude_minus_5016", {MIN32, -5016, MIN32, MIN32, MIN32, MIN32}, 1},
      {"amplitude_most_negative", {100, MIN32, -1, 3, 0, -1}, 0},
      {"hold_after_most_negative", {100, 1024, -1, 3, 1, 0}, 0},
      {"amplitude_0", {MIN32, 0, MAX32, 2, 0, 1}, 1},
      {"amplitude_most_positive", {-1, MAX32, 0, -1, -1, 1}, 0},
      {"amplitude_1024_coupled", {20000, 1024, 0, 1, 1, 1}, 1},
      {"hold_after_1024", {0, MAX32, 0, 0, 0, 0}, 1},
  };
  for (const Tick &t : script) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(tick(t.in), at_origin(t.lock, t.in.run_en != 0 ? 1 : 0));
  }

  // However many ticks pass, with whatever else in the other words.
  const int32_t amplitudes[] = {5016, 5017, -5016, -5017, 0, MIN32, 1024};
  const std::vector<device_inputs> seq = stimulus(300);
  int32_t stored = 1;  // the last tick of the script stepped with lock 1
  for (size_t t = 0; t < seq.size(); ++t) {
    device_inputs in = seq[t];
    const int32_t a = amplitudes[t % std::size(amplitudes)];
    in.amplitude = a;
    if (in.run_en != 0) {
      stored = (a >= -5016 && a <= 5016) ? 1 : 0;
    }
    ASSERT_EQ(tick(in), at_origin(stored, in.run_en != 0 ? 1 : 0)) << "tick " << t;
  }
}

}  // namespace
