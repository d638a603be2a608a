/*
 * Resets a gait state, runs one step on six fixed signed inputs, and checks phase, envelope, lock
 * and validity outputs against exact values.
 */
#include <gtest/gtest.h>

#include "cpg_hopf_gait.h"

TEST(Smoke, FirstDemoTick) {
  cpg_hopf_gait_t st;
  // Reset first so the step starts from a known state.
  cpg_hopf_gait_reset(&st);
  const device_outputs o = cpg_hopf_gait_step(&st, -118, -752, 427, 644, 101, -655);
  EXPECT_EQ(o.phase[0], -262146);
  EXPECT_EQ(o.phase[1], -4194321);
  EXPECT_EQ(o.phase[2], 255);
  EXPECT_EQ(o.env[0], 1008731074);
  EXPECT_EQ(o.env[1], 537117184);
  EXPECT_EQ(o.env[2], 60);
  EXPECT_EQ(o.sync_locked, 1);
  EXPECT_EQ(o.valid, 1);
}
