// Tests of the device shell from a reset: a tick is one step of the core with
// the six input words passed through in order, a reset discards the run, the
// reserved word never matters, the input and output records may share
// storage, and a tick writes the eight output words and nothing else.
// The device before its first reset is tested in device_unreset_test.cpp.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cpg_hopf_gait.h"
#include "device_support.h"
#include "disp_hooks.h"
#include "firmware_vek_cpg_walker.h"

// This program shows nothing.
extern "C" void disp_init(void) {}
extern "C" void disp_frame_begin(void) {}
extern "C" void disp_line(int32_t /*row*/, const char * /*label*/, int32_t /*value*/) {}
extern "C" void disp_frame_end(void) {}

namespace {

class Device : public ::testing::Test {
 protected:
  void SetUp() override { device_reset(); }
};

TEST_F(Device, FirstDemoTickAfterReset) { EXPECT_EQ(tick(FIRST_IN), FIRST_OUT); }

TEST_F(Device, HoldReportsTheNetworkAndChangesNothing) {
  EXPECT_EQ(tick(HOLD_IN), HOLD_AFTER_RESET);
  EXPECT_EQ(tick(HOLD_IN), HOLD_AFTER_RESET);
  EXPECT_EQ(tick(FIRST_IN), FIRST_OUT);
  EXPECT_EQ(tick(HOLD_IN), HOLD_AFTER_FIRST);
  EXPECT_EQ(tick(HOLD_IN), HOLD_AFTER_FIRST);
}

// Each end of the 32-bit range in each position, then a long mixed run:
// every tick must equal one step of the core on a network that has seen the
// same ticks, so a word passed in the wrong position or changed on the way
// shows up.
TEST_F(Device, TickIsOneCoreStepWithTheWordsInOrder) {
  std::vector<device_inputs> seq;
  for (const int32_t end : {MIN32, MAX32}) {
    for (size_t pos = 0; pos < 6; ++pos) {
      std::array<int32_t, 6> w = {100, 1024, 0, 1, 1, 1};
      w[pos] = end;
      seq.push_back(device_inputs{w[0], w[1], w[2], w[3], w[4], w[5]});
    }
  }
  seq.push_back(device_inputs{MIN32, MAX32, MIN32, MAX32, MIN32, 0});
  const std::vector<device_inputs> mixed = stimulus(400);
  seq.insert(seq.end(), mixed.begin(), mixed.end());

  cpg_hopf_gait_t core;
  cpg_hopf_gait_reset(&core);
  for (size_t t = 0; t < seq.size(); ++t) {
    const device_inputs &in = seq[t];
    const Words want = words_of(cpg_hopf_gait_step(&core, in.omega, in.amplitude, in.reserved,
                                                   in.gait_sel, in.coupling_en, in.run_en));
    ASSERT_EQ(tick(in), want) << "tick " << t;
  }
}

TEST_F(Device, ResetDiscardsTheRun) {
  for (const device_inputs &in : stimulus(200)) {
    tick(in);
  }
  device_reset();
  EXPECT_EQ(tick(FIRST_IN), FIRST_OUT);
  EXPECT_EQ(tick(HOLD_IN), HOLD_AFTER_FIRST);
}

TEST_F(Device, ResetClearsTheLockFlag) {
  ASSERT_EQ(tick(FIRST_IN).w[6], 1);
  device_reset();
  EXPECT_EQ(tick(HOLD_IN), HOLD_AFTER_RESET);
}

TEST_F(Device, TwoResetsLeaveWhatOneLeaves) {
  tick(FIRST_IN);
  device_reset();
  device_reset();
  EXPECT_EQ(tick(HOLD_IN), HOLD_AFTER_RESET);
  EXPECT_EQ(tick(FIRST_IN), FIRST_OUT);
}

// The same run with the reserved word replaced: the same words on every tick
// and the same network at the end (seen through a hold).
TEST(DeviceReserved, NeverMatters) {
  struct Variant {
    const char *name;
    int32_t reserved;
  };
  const Variant variants[] = {
      {"zero", 0},
      {"minus_one", -1},
      {"most_negative", MIN32},
      {"most_positive", MAX32},
  };
  const std::vector<device_inputs> seq = stimulus(300);
  std::vector<Words> base;
  base.reserve(seq.size() + 1);
  device_reset();
  for (const device_inputs &in : seq) {
    base.push_back(tick(in));
  }
  base.push_back(tick(HOLD_IN));

  for (const Variant &v : variants) {
    SCOPED_TRACE(v.name);
    device_reset();
    for (size_t t = 0; t < seq.size(); ++t) {
      device_inputs in = seq[t];
      in.reserved = v.reserved;
      ASSERT_EQ(tick(in), base[t]) << "tick " << t;
    }
    device_inputs hold = HOLD_IN;
    hold.reserved = v.reserved;
    EXPECT_EQ(tick(hold), base.back());
  }
}

// The records of one tick placed in a row of words, at word offsets of their
// own choosing, overlapping or not. After the tick the output words must hold
// the expected record and every other word of the row what it held before:
// the input words that the output does not cover, and the guard words around
// both.
struct Placement {
  const char *name;
  bool step_first;  // FIRST_IN stepped before the tick under test
  device_inputs in;
  Words want;
  size_t in_at;
  size_t out_at;
};

void PrintTo(const Placement &p, std::ostream *os) { *os << p.name; }

class DeviceStorage : public ::testing::TestWithParam<Placement> {
 protected:
  void SetUp() override { device_reset(); }
};

TEST_P(DeviceStorage, WritesTheEightOutputWordsAndNothingElse) {
  const Placement &p = GetParam();
  if (p.step_first) {
    tick(FIRST_IN);
  }
  // Sentinels that no output word takes, so a word left unwritten shows.
  std::array<int32_t, 20> row{};
  for (size_t i = 0; i < row.size(); ++i) {
    row[i] = static_cast<int32_t>(0x5A5A5A00U + i);
  }
  const std::array<int32_t, 6> in_words = {p.in.omega,    p.in.amplitude,   p.in.reserved,
                                           p.in.gait_sel, p.in.coupling_en, p.in.run_en};
  for (size_t k = 0; k < in_words.size(); ++k) {
    row[p.in_at + k] = in_words[k];
  }
  std::array<int32_t, 20> want = row;
  for (size_t k = 0; k < 8; ++k) {
    want[p.out_at + k] = p.want.w[k];
  }

  // A C host lays records over its own words this way.
  device_tick(reinterpret_cast<const device_inputs *>(&row[p.in_at]),
              reinterpret_cast<device_outputs *>(&row[p.out_at]));
  EXPECT_EQ(row, want);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, DeviceStorage,
    ::testing::Values(
        // Separate records: the input record is left as it was.
        Placement{"separate_step", false, FIRST_IN, FIRST_OUT, 2, 10},
        Placement{"separate_hold", false, HOLD_IN, HOLD_AFTER_RESET, 2, 10},
        Placement{"separate_hold_after_step", true, HOLD_IN, HOLD_AFTER_FIRST, 10, 1},
        // Shared storage: the outputs are those of separate records.
        Placement{"same_start", false, FIRST_IN, FIRST_OUT, 4, 4},
        Placement{"same_start_hold", false, HOLD_IN, HOLD_AFTER_RESET, 4, 4},
        Placement{"input_is_output_tail", false, FIRST_IN, FIRST_OUT, 6, 4},
        Placement{"output_starts_inside_input", false, FIRST_IN, FIRST_OUT, 4, 7},
        Placement{"input_last_is_output_first", false, FIRST_IN, FIRST_OUT, 4, 9},
        Placement{"output_last_is_input_first", false, FIRST_IN, FIRST_OUT, 11, 4}),
    [](const ::testing::TestParamInfo<Placement> &p) { return std::string(p.param.name); });

}  // namespace
