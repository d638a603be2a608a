// Helpers shared by the device tests: the demo's known records and ticks, and
// a fixed stream of input records.
#ifndef TESTS_DEVICE_SUPPORT_H
#define TESTS_DEVICE_SUPPORT_H

#include <cstdint>
#include <vector>

#include "firmware_vek_cpg_walker.h"
#include "output_words.h"

// The demo's first input record and what it returns straight after a reset.
constexpr device_inputs FIRST_IN{-118, -752, 427, 644, 101, -655};
constexpr Words FIRST_OUT{{-262146, -4194321, 255, 1008731074, 537117184, 60, 1, 1}};
// A held tick, straight after a reset and straight after FIRST_IN.
constexpr device_inputs HOLD_IN{5, 6, 7, 8, 9, 0};
constexpr Words HOLD_AFTER_RESET{{0, 0, 0, 1073742848, 262144, 64, 0, 0}};
constexpr Words HOLD_AFTER_FIRST{{-262146, -4194321, 255, 1008731074, 537117184, 60, 1, 0}};

// One tick of the device with a separate output record.
inline Words tick(const device_inputs &in) {
  device_outputs out{};
  device_tick(&in, &out);
  return words_of(out);
}

// A fixed pseudo-random stream of input records (xorshift32): mostly words
// around the demo's range, one in eight from the ends of the 32-bit range, and
// about one tick in four held.
inline std::vector<device_inputs> stimulus(int ticks) {
  uint32_t s = 0x9E3779B9U;
  auto next = [&s] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  };
  auto word = [&next] {
    const uint32_t r = next();
    if ((r & 7U) == 0U) {
      constexpr int32_t ends[4] = {MIN32, MAX32, -1, 0};
      return ends[(r >> 3) & 3U];
    }
    return static_cast<int32_t>((r >> 8) % 4097U) - 2048;
  };
  std::vector<device_inputs> seq;
  seq.reserve(static_cast<size_t>(ticks));
  for (int t = 0; t < ticks; ++t) {
    device_inputs in{word(), word(), word(), word(), word(), word()};
    if ((next() & 3U) == 0U) {
      in.run_en = 0;
    }
    seq.push_back(in);
  }
  return seq;
}

#endif  // TESTS_DEVICE_SUPPORT_H
