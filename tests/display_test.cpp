// Tests of device_display through hooks that record every call: one frame of
// eight labelled rows in order, each word passed bit for bit, nothing changed
// in the record or the network, and the same calls every time.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "device_support.h"
#include "disp_hooks.h"
#include "firmware_vek_cpg_walker.h"

namespace {

struct Call {
  std::string hook;
  int32_t row = -1;
  const char *label = nullptr;
  std::string text;    // the label's text when the hook ran
  uint32_t value = 0;  // the 32 bits as received
  bool operator==(const Call &) const = default;
};

// A call without row, label and value.
Call bare(const char *hook) { return Call{hook, -1, nullptr, "", 0}; }

std::vector<Call> calls;

// When set, the hook of row 0 changes the last word of this record.
device_outputs *rewrite_after_row0 = nullptr;

}  // namespace

extern "C" void disp_init(void) { calls.push_back(bare("disp_init")); }
extern "C" void disp_frame_begin(void) { calls.push_back(bare("disp_frame_begin")); }
extern "C" void disp_line(int32_t row, const char *label, int32_t value) {
  calls.push_back({"disp_line", row, label, label, static_cast<uint32_t>(value)});
  if (row == 0 && rewrite_after_row0 != nullptr) {
    rewrite_after_row0->valid = 0;
  }
}
extern "C" void disp_frame_end(void) { calls.push_back(bare("disp_frame_end")); }

namespace {

std::vector<Call> show(const device_outputs &rec) {
  calls.clear();
  device_display(&rec);
  return calls;
}

// One text per call, the value in hex: "disp_line 3 env[0] 0x80000001".
std::vector<std::string> texts(const std::vector<Call> &seq) {
  std::vector<std::string> out;
  for (const Call &c : seq) {
    if (c.hook != "disp_line") {
      out.push_back(c.hook);
      continue;
    }
    char value[16];
    std::snprintf(value, sizeof value, "0x%08x", static_cast<unsigned>(c.value));
    out.push_back(c.hook + ' ' + std::to_string(c.row) + ' ' + c.text + ' ' + value);
  }
  return out;
}

// The calls that showing a record with these words must make.
std::vector<std::string> frame_of(const Words &words) {
  static const char *const LABELS[8] = {"phase[0]", "phase[1]", "phase[2]",    "env[0]",
                                        "env[1]",   "env[2]",   "sync_locked", "valid"};
  std::vector<Call> seq = {bare("disp_frame_begin")};
  for (size_t row = 0; row < 8; ++row) {
    seq.push_back({"disp_line", static_cast<int32_t>(row), nullptr, LABELS[row],
                   static_cast<uint32_t>(words.w[row])});
  }
  seq.push_back(bare("disp_frame_end"));
  return texts(seq);
}

device_outputs record_of(const Words &w) {
  return device_outputs{{w.w[0], w.w[1], w.w[2]}, {w.w[3], w.w[4], w.w[5]}, w.w[6], w.w[7]};
}

// Words that no tick gives, top bits set among them, in flag rows too.
TEST(Display, ShowsEveryWordBitForBitUnderItsLabel) {
  const Words words{{MIN32, -1, static_cast<int32_t>(0x80000001U), 0x40000400, 0, 1, MAX32,
                     static_cast<int32_t>(0xDEADBEEFU)}};
  EXPECT_EQ(texts(show(record_of(words))), frame_of(words));
}

TEST(Display, ShowsATickRecordInFull) {
  struct Case {
    const char *name;
    device_inputs in;
    Words want;
  };
  const Case cases[] = {
      {"stepped", FIRST_IN, FIRST_OUT},
      {"held", HOLD_IN, HOLD_AFTER_RESET},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    device_reset();
    device_outputs rec{};
    device_tick(&c.in, &rec);
    EXPECT_EQ(texts(show(rec)), frame_of(c.want));
  }
}

TEST(Display, ChangesNothingAndRepeatsExactly) {
  device_reset();
  device_outputs rec{};
  device_tick(&FIRST_IN, &rec);
  const Words before_rec = words_of(rec);
  const Words before_net = tick(HOLD_IN);
  ASSERT_EQ(before_net, HOLD_AFTER_FIRST);

  const std::vector<Call> first = show(rec);
  const std::vector<Call> second = show(rec);
  EXPECT_EQ(first, second);  // the label addresses included
  EXPECT_EQ(words_of(rec), before_rec);
  EXPECT_EQ(tick(HOLD_IN), before_net);

  // A hook may keep a label's address: the text stays where it was.
  for (const Call &c : first) {
    if (c.label != nullptr) {
      EXPECT_EQ(std::string(c.label), c.text);
    }
  }
}

// Only device_display shows anything: a reset and ticks, stepped and held,
// make no hook call.
TEST(Display, ResetAndTickCallNoHook) {
  calls.clear();
  device_reset();
  EXPECT_TRUE(calls.empty()) << "device_reset: " << testing::PrintToString(texts(calls));
  calls.clear();
  for (const device_inputs &in : stimulus(64)) {
    device_outputs rec{};
    device_tick(&in, &rec);
    ASSERT_TRUE(calls.empty()) << "device_tick, run_en " << in.run_en << ": "
                               << testing::PrintToString(texts(calls));
  }
}

// The record is not copied first: each word is read just before its line, so
// a change that a hook makes to a later word of the caller's record shows.
TEST(Display, ReadsEachWordJustBeforeItsLine) {
  const Words words{{1, 2, 3, 4, 5, 6, 1, 1}};
  device_outputs rec = record_of(words);
  rewrite_after_row0 = &rec;
  const std::vector<Call> seq = show(rec);
  rewrite_after_row0 = nullptr;
  Words shown = words;
  shown.w[7] = 0;
  EXPECT_EQ(texts(seq), frame_of(shown));
}

}  // namespace
