// Tests of the oscillator core: the reference model against worked examples,
// the public reset/init/step against worked ticks, the public step against the
// reference model over pseudo-random states and inputs, and properties of the
// outputs that catch faults in the bus packing and the two paths.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include "cpg_hopf_gait.h"
#include "firmware_vek_cpg_walker.h"
#include "output_words.h"
#include "reference_model.h"

// Lets EXPECT_EQ and the differential checks compare whole output records by their eight words.
// Two records are equal only when every bus word, the lock word and valid all match.
bool operator==(const device_outputs &a, const device_outputs &b) {
  return words_of(a) == words_of(b);
}

// Two networks are equal when all four points and the lock word match. Every state check below
// goes through this, so a stale or wrong sync_locked fails just as a wrong coordinate does.
bool operator==(const cpg_hopf_gait_t &a, const cpg_hopf_gait_t &b) {
  for (int i = 0; i < 4; ++i) {
    if (a.x[i] != b.x[i] || a.y[i] != b.y[i]) {
      return false;
    }
  }
  return a.sync_locked == b.sync_locked;
}

// Each word in signed decimal and in hex, so that a wrong bus field shows.
void PrintTo(const device_outputs &o, std::ostream *os) { PrintTo(words_of(o), os); }

// Prints x's, y's and the lock word in index order. gtest uses it in failure messages, and
// describe uses it to head a failing random case.
void PrintTo(const cpg_hopf_gait_t &st, std::ostream *os) {
  *os << "{x=(" << st.x[0] << ", " << st.x[1] << ", " << st.x[2] << ", " << st.x[3] << "), y=("
      << st.y[0] << ", " << st.y[1] << ", " << st.y[2] << ", " << st.y[3]
      << "), sync_locked=" << st.sync_locked << '}';
}

namespace {

// Read through a volatile, so that the compiler cannot fold the arithmetic of
// a test case into a constant and the overflow cases really run.
template <typename T>
T opaque(T v) {
  volatile T hidden = v;
  return hidden;
}

// Passes the six input words in the header's parameter order, each through opaque so they are read
// at run time. A tick table entry {omega, amplitude, reserved, gait_sel, coupling_en, run_en}
// therefore maps field for field onto the call.
device_outputs core_step(cpg_hopf_gait_t *st, const device_inputs &in) {
  return cpg_hopf_gait_step(st, opaque(in.omega), opaque(in.amplitude), opaque(in.reserved),
                            opaque(in.gait_sel), opaque(in.coupling_en), opaque(in.run_en));
}

// Same words, same order and same state record type as core_step. A differential check that hands
// one device_inputs to both paths compares like with like.
device_outputs ref_step(cpg_hopf_gait_t *st, const device_inputs &in) {
  return ref::step(st, opaque(in.omega), opaque(in.amplitude), opaque(in.reserved),
                   opaque(in.gait_sel), opaque(in.coupling_en), opaque(in.run_en));
}

// The starting state and all six inputs in one line. A failing random case can then be copied
// straight into a worked-example table.
std::string describe(const cpg_hopf_gait_t &st, const device_inputs &in) {
  std::ostringstream s;
  PrintTo(st, &s);
  s << " with omega=" << in.omega << " amplitude=" << in.amplitude << " reserved=" << in.reserved
    << " gait_sel=" << in.gait_sel << " coupling_en=" << in.coupling_en << " run_en=" << in.run_en;
  return s.str();
}

// Four equal oscillators at (x, y) with the lock word defaulting to 0. For example, all_at(993,
// -2, 1) is the network after the first demo tick.
constexpr cpg_hopf_gait_t all_at(int32_t x, int32_t y, int32_t locked = 0) {
  return cpg_hopf_gait_t{{x, x, x, x}, {y, y, y, y}, locked};
}

// The record the header says reset produces: every x = 1024, every y = 0, lock 0. ZERO below is
// the zero-filled record, whose points sit at the origin.
constexpr cpg_hopf_gait_t RESET = all_at(1024, 0);
constexpr cpg_hopf_gait_t ZERO = all_at(0, 0);
// Four distinct oscillators used by several worked examples.
constexpr cpg_hopf_gait_t DISTINCT = {{1000, -37, 513, -1023}, {5, 999, -700, 1}, 0};

// Test names of the rows of a case table.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case> &row) {
  // gtest takes this as the instance name, so each table's names must be unique and use only
  // letters, digits and underscores.
  return row.param.name;
}

// Field i of a bus of four `width`-bit fields, read back bit by bit from the
// 96-bit sequence words[0], words[1], words[2] and sign-extended.
int32_t bus_field(const int32_t *words, int width, int i) {
  uint32_t f = 0;
  // Bit b of field i sits at sequence bit i*width + b. For width 18 and i = 1 that is bits 18..35,
  // which spans word 0 bits 18..31 and word 1 bits 0..3.
  for (int b = 0; b < width; ++b) {
    const int seq = i * width + b;
    const uint32_t bit = (static_cast<uint32_t>(words[seq / 32]) >> (seq % 32)) & 1U;
    f |= bit << b;
  }
  // Sign extension by flipping the sign bit and subtracting it. For width 18 and field bits
  // 0x3FFFE: 0x3FFFE ^ 0x20000 = 131070, and 131070 - 131072 = -2.
  const uint32_t sign = 1U << (width - 1);
  return static_cast<int32_t>(f ^ sign) - static_cast<int32_t>(sign);
}

// ---------------------------------------------------------------------------
// Reference model against worked examples.

struct scalar_case {
  const char *name;
  int32_t a;
  int32_t b;
  int64_t expected;
};

// mu is amplitude squared shifted right by 10, kept in 64 bits. For example, -752 gives 565504 >>
// 10 = 552. 5016 gives 24570 and 5017 gives 24580, which straddle the lock distance of 24576.
// MIN32 gives 2^62 >> 10 = 2^52.
TEST(ReferenceScalars, TargetSquaredRadius) {
  const scalar_case cases[] = {
      {"zero", 0, 0, 0},
      {"demo_amplitude", -752, 0, 552},
      {"lock_bound_passes", 5016, 0, 24570},
      {"lock_bound_passes_negative", -5016, 0, 24570},
      {"lock_bound_fails", 5017, 0, 24580},
      {"two_to_the_32", 2097152, 0, int64_t{1} << 32},
      {"largest_positive", MAX32, 0, 4503599623176192},
      {"most_negative", MIN32, 0, int64_t{1} << 52},
  };
  for (const scalar_case &c : cases) {
    EXPECT_EQ(ref::mu(opaque(c.a)), c.expected) << c.name;
  }
}

// Each square is shifted on its own and the sum wraps to 20 bits. 23,23 gives 529>>10 + 529>>10 =
// 0, whereas shifting the sum 1058 would give 1. 131071 gives 2^24 - 256, which wraps to -256.
// 993,-2 gives 962 + 0 = 962.
TEST(ReferenceScalars, SquaredRadius) {
  const scalar_case cases[] = {
      {"unit_circle", 1024, 0, 1024},
      {"each_square_shifted_alone", 23, 23, 0},
      {"wraps_to_negative", 131071, 0, -256},
      {"wraps_after_a_step", 32740, 0, -1792},
      {"small_negative_y", 1024, -1, 1024},
      {"demo_first_tick", 993, -2, 962},
      {"full_width_coordinates", MIN32, MIN32, 0},
  };
  for (const scalar_case &c : cases) {
    EXPECT_EQ(ref::squared_radius(opaque(c.a), opaque(c.b)), c.expected) << c.name;
  }
}

// Shared by ReferenceAdvance, which calls ref::advance with cx and cy directly, and CoreAdvance,
// which steps four equal oscillators at row 0 with this coupling_en. The loop in the test checks
// that the two agree on the coupling. new_r2 is the squared radius of the new point.
struct advance_case {
  const char *name;
  int32_t x;
  int32_t y;
  int32_t omega;
  int32_t amplitude;
  int64_t cx;
  int64_t cy;
  int32_t coupling_en;  // gives these cx, cy to four oscillators at (x, y)
  int32_t new_x;
  int32_t new_y;
  int32_t new_r2;
};

void PrintTo(const advance_case &c, std::ostream *os) { *os << c.name; }

// With x = 1024 on target, y moves by the rate over 64, rounded down: omega 100 gives 1, omega 1
// gives 0, omega -1 gives -1. The origin never moves, even at extreme inputs. With zero amplitude,
// x falls to 992, whose squared radius is 984064 >> 10 = 961. The last row is the demo's first
// tick, landing at (993, -2, 962).
const advance_case ADVANCE_CASES[] = {
    {"radius_on_target", 1024, 0, 100, 1024, 0, 0, 0, 1024, 1, 1024},
    {"floor_of_negative_rate", 1024, 0, -1, 1024, 0, 0, 0, 1024, -1, 1024},
    {"floor_of_positive_rate", 1024, 0, 1, 1024, 0, 0, 0, 1024, 0, 1024},
    {"origin_stays_put", 0, 0, 777, 1024, 0, 0, 0, 0, 0, 0},
    {"origin_stays_put_extremes", 0, 0, MIN32, MIN32, 0, 0, 1, 0, 0, 0},
    {"origin_stays_put_largest", 0, 0, MAX32, MAX32, 0, 0, 0, 0, 0, 0},
    {"zero_amplitude", 1024, 0, 0, 0, 0, 0, 0, 992, 0, 961},
    {"separate_shifts_in_radius", 23, 23, 0, 0, 0, 0, 0, 23, 23, 0},
    {"shift_before_gain", 32, 1, -1, 0, 0, 0, 0, 31, 0, 0},
    {"wrapped_radius_and_coordinate", 131071, 0, 0, 0, 0, 0, 0, -130050, 0, -260612},
    {"very_large_target", 1024, 0, 0, MAX32, 0, 0, 0, -130080, 0, -252991},
    {"product_beyond_64_bits", 131071, -131072, MAX32, MIN32, 0, 0, 0, -130052, 97278, -456068},
    {"with_coupling_sums", 1024, 0, -118, -752, -1024, 0, 1, 993, -2, 962},
};

class ReferenceAdvance : public testing::TestWithParam<advance_case> {};

TEST_P(ReferenceAdvance, WorkedExample) {
  const advance_case &c = GetParam();
  // advance takes mu rather than the amplitude, so the test squares the amplitude first through
  // ref::mu, as the step does.
  const ref::oscillator n = ref::advance(opaque(c.x), opaque(c.y), opaque(c.omega),
                                         ref::mu(opaque(c.amplitude)), opaque(c.cx), opaque(c.cy));
  EXPECT_EQ(n.x, c.new_x);
  EXPECT_EQ(n.y, c.new_y);
  EXPECT_EQ(n.r2, c.new_r2);
  // The coupling the public path applies to this case is the one given here.
  for (int i = 0; i < 4; ++i) {
    // Row 0 on four equal oscillators. For every listed case this agrees with cx and cy, so
    // CoreAdvance exercises the same coupling that ReferenceAdvance passes by hand.
    const ref::coupling s = ref::coupling_sums(all_at(c.x, c.y), 0, c.coupling_en, i);
    EXPECT_EQ(s.cx, c.cx) << "oscillator " << i;
    EXPECT_EQ(s.cy, c.cy) << "oscillator " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceAdvance, testing::ValuesIn(ADVANCE_CASES),
                         case_name<advance_case>);

struct coupling_case {
  const char *name;
  cpg_hopf_gait_t st;
  int32_t gait_sel;
  int32_t coupling_en;
  int i;
  int64_t cx;
  int64_t cy;
};

void PrintTo(const coupling_case &c, std::ostream *os) { *os << c.name; }

// ROW0_PATTERN puts oscillators 0 and 3 at (1024, 0) and 1 and 2 at (-1024, 0). ROW1_PATTERN puts
// them a quarter turn apart. Each gives zero sums under its own row, and ROW1_PATTERN under row 0
// does not.
constexpr cpg_hopf_gait_t ROW1_PATTERN = {{1024, 0, 0, -1024}, {0, -1024, 1024, 0}, 0};
constexpr cpg_hopf_gait_t ROW0_PATTERN = {{1024, -1024, -1024, 1024}, {0, 0, 0, 0}, 0};

// With coupling_en 0 the sums are zero whatever the row. The RESET rows pick rows 0 to 3 by the
// low two bits: 644 & 3 = 0, 5 & 3 = 1, -2 & 3 = 2, -1 & 3 = 3. MIN32 counts as an enabled
// coupling_en because it is nonzero.
const coupling_case COUPLING_CASES[] = {
    {"off_oscillator_0", DISTINCT, 1, 0, 0, 0, 0},
    {"off_oscillator_3", DISTINCT, 2, 0, 3, 0, 0},
    {"reset_row0_oscillator_0", RESET, 644, 1, 0, -1024, 0},
    {"reset_row1_oscillator_0", RESET, 5, 101, 0, -1024, 0},
    {"reset_row2_oscillator_3", RESET, -2, -655, 3, -1024, 0},
    {"reset_row3_oscillator_1", RESET, -1, MIN32, 1, -1024, 0},
    {"distinct_row1_oscillator_0", DISTINCT, 1, 1, 0, -920, -143},
    {"distinct_row1_oscillator_1", DISTINCT, 1, 1, 1, -100, -1081},
    {"distinct_row1_oscillator_2", DISTINCT, 1, 1, 2, -377, 780},
    {"distinct_row1_oscillator_3", DISTINCT, 1, 1, 3, 940, 135},
    {"distinct_row2_oscillator_3", DISTINCT, 2, 1, 3, 654, -428},
    {"row1_pattern_oscillator_0", ROW1_PATTERN, 1, 1, 0, 0, 0},
    {"row1_pattern_oscillator_1", ROW1_PATTERN, 1, 1, 1, 0, 0},
    {"row1_pattern_oscillator_2", ROW1_PATTERN, 1, 1, 2, 0, 0},
    {"row1_pattern_oscillator_3", ROW1_PATTERN, 1, 1, 3, 0, 0},
    {"row0_pattern_oscillator_0", ROW0_PATTERN, 0, 1, 0, 0, 0},
    {"row0_pattern_oscillator_1", ROW0_PATTERN, 0, 1, 1, 0, 0},
    {"row0_pattern_oscillator_2", ROW0_PATTERN, 0, 1, 2, 0, 0},
    {"row0_pattern_oscillator_3", ROW0_PATTERN, 0, 1, 3, 0, 0},
    {"row1_pattern_under_row0_oscillator_0", ROW1_PATTERN, 0, 1, 0, -1024, 0},
    {"row1_pattern_under_row0_oscillator_1", ROW1_PATTERN, 0, 1, 1, 0, 1024},
    {"row1_pattern_under_row0_oscillator_2", ROW1_PATTERN, 0, 1, 2, 0, -1024},
    {"row1_pattern_under_row0_oscillator_3", ROW1_PATTERN, 0, 1, 3, 1024, 0},
};

class ReferenceCoupling : public testing::TestWithParam<coupling_case> {};

TEST_P(ReferenceCoupling, WorkedExample) {
  const coupling_case &c = GetParam();
  const ref::coupling s =
      ref::coupling_sums(c.st, opaque(c.gait_sel), opaque(c.coupling_en), opaque(c.i));
  EXPECT_EQ(s.cx, c.cx);
  EXPECT_EQ(s.cy, c.cy);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceCoupling, testing::ValuesIn(COUPLING_CASES),
                         case_name<coupling_case>);

// With all four oscillators at (1024, 0), every row and oscillator gets cx = -1024, cy = 0. This
// is why equal oscillators cannot tell gait rows apart.
TEST(ReferenceCouplingRows, ResetStateGetsTheSameSumsInEveryRow) {
  for (int32_t row = 0; row < 4; ++row) {
    for (int i = 0; i < 4; ++i) {
      const ref::coupling s = ref::coupling_sums(RESET, opaque(row), 1, i);
      EXPECT_EQ(s.cx, -1024) << "row " << row << ", oscillator " << i;
      EXPECT_EQ(s.cy, 0) << "row " << row << ", oscillator " << i;
    }
  }
}

// Only the low two bits count, in two's complement: -4, MIN32 and 644 give row 0, 5 gives row 1,
// -2 gives row 2, and -1 and MAX32 give row 3.
TEST(ReferenceCouplingRows, GaitSelectCountsByItsLowTwoBits) {
  const struct {
    int32_t gait_sel;
    int32_t row;
  } cases[] = {{644, 0}, {-4, 0}, {MIN32, 0}, {5, 1}, {-2, 2}, {-1, 3}, {MAX32, 3}};
  for (const auto &c : cases) {
    for (int i = 0; i < 4; ++i) {
      const ref::coupling got = ref::coupling_sums(DISTINCT, opaque(c.gait_sel), 1, i);
      const ref::coupling want = ref::coupling_sums(DISTINCT, c.row, 1, i);
      EXPECT_EQ(got.cx, want.cx) << "gait_sel " << c.gait_sel << ", oscillator " << i;
      EXPECT_EQ(got.cy, want.cy) << "gait_sel " << c.gait_sel << ", oscillator " << i;
    }
  }
}

struct pack_case {
  const char *name;
  int32_t values[4];
  int32_t width;
  int32_t words[3];
};

void PrintTo(const pack_case &c, std::ostream *os) { *os << c.name; }

// Fields sit at bits 0, w, 2w and 3w of the 96-bit sequence. For example, -2 as 18 bits is
// 0x3FFFE. Word 0 = 0x3FFFE | (0x3FFE << 18) = 0xFFFBFFFE = -262146. Word 2 holds bits 64..71, the
// top 8 bits of field 3, which gives 255. Values wider than the field keep their low bits: 131072
// and -131072 share one 18-bit pattern, and 262144 has none.
const pack_case PACK_CASES[] = {
    {"phase_all_minus_two", {-2, -2, -2, -2}, 18, {-262146, -4194321, 255}},
    {"envelope_all_962", {962, 962, 962, 962}, 20, {1008731074, 537117184, 60}},
    {"phase_mixed_signs", {1000, -1000, 131071, -131072}, 18, {-262143000, 2097151, 128}},
    {"envelope_mixed_signs", {1024, -1, 524287, -524288}, 20, {-1047552, 134217727, 32768}},
    {"phase_all_ones", {-1, -1, -1, -1}, 18, {-1, -1, 255}},
    {"envelope_all_ones", {-1, -1, -1, -1}, 20, {-1, -1, 65535}},
    {"phase_zero", {0, 0, 0, 0}, 18, {0, 0, 0}},
    {"envelope_zero", {0, 0, 0, 0}, 20, {0, 0, 0}},
    {"phase_field_1_only", {0, -1, 0, 0}, 18, {-262144, 15, 0}},
    {"envelope_field_1_only", {0, -1, 0, 0}, 20, {-1048576, 255, 0}},
    {"phase_field_3_only", {0, 0, 0, -1}, 18, {0, -4194304, 255}},
    {"envelope_field_3_only", {0, 0, 0, -1}, 20, {0, -268435456, 65535}},
    {"phase_value_too_wide_keeps_low_bits", {0, 0, 131072, 0}, 18, {0, 2097152, 0}},
    {"phase_smallest_value_same_pattern", {0, 0, -131072, 0}, 18, {0, 2097152, 0}},
    {"phase_value_of_only_high_bits", {262144, 262144, 262144, 262144}, 18, {0, 0, 0}},
};

class ReferencePackBus : public testing::TestWithParam<pack_case> {};

TEST_P(ReferencePackBus, WorkedExample) {
  const pack_case &c = GetParam();
  // Whatever the words held before has no effect.
  uint32_t words[3] = {0xA5A5A5A5U, 0x5A5A5A5AU, 0xFFFFFFFFU};
  // The words start as mixed patterns, so a pack that ORs into its target instead of writing it
  // whole would fail here.
  ref::pack_bus(c.values, opaque(c.width), words);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(static_cast<int32_t>(words[k]), c.words[k]) << "word " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferencePackBus, testing::ValuesIn(PACK_CASES),
                         case_name<pack_case>);

// ---------------------------------------------------------------------------
// Public core against worked examples.

// Four oscillators at the case's point with the case's coupling, stepped once:
// x comes back in the state, y on the phase bus and r2 on the envelope bus.
class CoreAdvance : public testing::TestWithParam<advance_case> {};

TEST_P(CoreAdvance, ThroughThePublicStep) {
  const advance_case &c = GetParam();
  // The state is checked for x and y, and the buses for y and r2, in all four slots. Reserved and
  // gait_sel are 0, and run_en is 1 so the tick steps.
  cpg_hopf_gait_t st = all_at(c.x, c.y);
  const device_outputs out = core_step(&st, {c.omega, c.amplitude, 0, 0, c.coupling_en, 1});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(st.x[i], c.new_x) << "oscillator " << i;
    EXPECT_EQ(st.y[i], c.new_y) << "oscillator " << i;
    EXPECT_EQ(bus_field(out.phase, 18, i), c.new_y) << "phase field " << i;
    EXPECT_EQ(bus_field(out.env, 20, i), c.new_r2) << "envelope field " << i;
  }
  EXPECT_EQ(out.valid, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreAdvance, testing::ValuesIn(ADVANCE_CASES),
                         case_name<advance_case>);

struct step_case {
  const char *name;
  cpg_hopf_gait_t before;
  device_inputs in;
  device_outputs out;
  cpg_hopf_gait_t after;
};

void PrintTo(const step_case &c, std::ostream *os) { *os << c.name; }

// The demo's first input. run_en -655 and coupling_en 101 are nonzero, so the tick steps coupled,
// and gait_sel 644 selects row 0.
constexpr device_inputs FIRST_TICK = {-118, -752, 427, 644, 101, -655};
// The packs of y = -2 on the phase bus and r2 = 962 on the envelope bus, matching the pack table's
// first two rows. The lock word is 1 and valid is 1.
constexpr device_outputs FIRST_TICK_OUT = {
    {-262146, -4194321, 255}, {1008731074, 537117184, 60}, 1, 1};
constexpr device_outputs DISTINCT_OUT = {{257687556, 8377504, 0}, {989856695, 537056768, 62}, 1, 1};
constexpr cpg_hopf_gait_t DISTINCT_AFTER = {{987, -41, 512, -1009}, {4, 983, -694, 1}, 1};
// A lock word of 7, outside 0 and 1, with coordinates at the 18-bit ends. A hold must report the 7
// as stored, and a step must replace it.
constexpr cpg_hopf_gait_t LOCKED_SEVEN = {{5, -7, 131071, -131072}, {-131072, 131071, 3, 0}, 7};
// Origin with lock 1, so a failing step must visibly clear the flag rather than leave it set.
constexpr cpg_hopf_gait_t NOT_LOCKED_AT_ORIGIN = all_at(0, 0, 1);
constexpr device_outputs STEPPED_ZERO_LOCKED = {{0, 0, 0}, {0, 0, 0}, 1, 1};
constexpr device_outputs STEPPED_ZERO_UNLOCKED = {{0, 0, 0}, {0, 0, 0}, 0, 1};

// The lock rows bracket one distance between mu and each new squared radius: 24580 - 4 = 24576
// passes and 24580 - 3 = 24577 fails. From above, x = 1000 and y = 5017 give r2 976 + 24580 =
// 25556 against mu 980, a distance of 24576, which passes. x = 1055 gives 25666 against 1089,
// which fails. hold_after_reset packs r2 = 1024 four times: 1024 | 1024 << 20 = 1073742848.
const step_case STEP_CASES[] = {
    {"hold_after_reset",
     RESET,
     {5, 6, 7, 8, 9, 0},
     {{0, 0, 0}, {1073742848, 262144, 64}, 0, 0},
     RESET},
    {"first_demo_tick", RESET, FIRST_TICK, FIRST_TICK_OUT, all_at(993, -2, 1)},
    {"first_demo_tick_run_enable_1",
     RESET,
     {-118, -752, 427, 644, 101, 1},
     FIRST_TICK_OUT,
     all_at(993, -2, 1)},
    {"first_demo_tick_run_enable_min",
     RESET,
     {-118, -752, 427, 644, 101, MIN32},
     FIRST_TICK_OUT,
     all_at(993, -2, 1)},
    {"hold_after_first_tick",
     all_at(993, -2, 1),
     {5, 6, 7, 8, 9, 0},
     {{-262146, -4194321, 255}, {1008731074, 537117184, 60}, 1, 0},
     all_at(993, -2, 1)},
    {"zero_filled_hold", ZERO, {5, 6, 7, 8, 9, 0}, {{0, 0, 0}, {0, 0, 0}, 0, 0}, ZERO},
    {"zero_filled_step_locks_at_5016",
     ZERO,
     {777, 5016, 1, 3, 1, 1},
     STEPPED_ZERO_LOCKED,
     all_at(0, 0, 1)},
    {"zero_filled_step_locks_at_minus_5016",
     ZERO,
     {-777, -5016, 1, 2, 0, 1},
     STEPPED_ZERO_LOCKED,
     all_at(0, 0, 1)},
    {"zero_filled_step_fails_at_5017",
     NOT_LOCKED_AT_ORIGIN,
     {777, 5017, 1, 1, 1, 1},
     STEPPED_ZERO_UNLOCKED,
     ZERO},
    {"zero_filled_step_fails_at_minus_5017",
     NOT_LOCKED_AT_ORIGIN,
     {MIN32, -5017, MAX32, MIN32, MIN32, MIN32},
     STEPPED_ZERO_UNLOCKED,
     ZERO},
    {"lock_bound_from_below_passes",
     all_at(37, 0),
     {0, 5017, 0, 0, 0, 1},
     {{0, 0, 0}, {4194308, 1073742848, 0}, 1, 1},
     all_at(64, 0, 1)},
    {"lock_bound_from_below_fails",
     all_at(32, 0),
     {0, 5017, 0, 0, 0, 1},
     {{0, 0, 0}, {3145731, 805307136, 0}, 0, 1},
     all_at(56, 0, 0)},
    {"lock_bound_from_above_passes",
     all_at(1000, 0),
     {328795, 1002, 0, 0, 0, 1},
     {{1315181465, -431933040, 4}, {1027630036, 1080284166, 1597}, 1, 1},
     all_at(1000, 5017, 1)},
    {"lock_bound_from_above_fails",
     all_at(1055, 0),
     {311654, 1056, 0, 0, 0, 1},
     {{1315181465, -431933040, 4}, {1142973506, 543441414, 1604}, 0, 1},
     all_at(1055, 5017, 0)},
    // A mu just above the 20-bit squared radii is compared whole: the new
    // squared radius 523615 lies 82398 from mu 606013 and fails, while 523900
    // lies 16325 from mu 540225 and passes.
    {"mu_above_20_bits_far_from_the_squared_radius_fails",
     all_at(17935, 119107),
     {0, 24911, 0, 0, 0, 1},
     {{1271911155, -1124257985, 244}, {-705168033, -134389889, 32725}, 0, 1},
     all_at(105549, -11533, 0)},
    {"mu_above_2_to_19_near_the_squared_radius_passes",
     all_at(4216, 10319),
     {1189, 23520, 0, 0, 0, 1},
     {{-1350161439, -127746536, 138}, {-406323588, -939623297, 32743}, 1, 1},
     all_at(57922, -119839, 1)},
    {"large_mu_of_2_to_32_is_not_cut",
     NOT_LOCKED_AT_ORIGIN,
     {0, 2097152, 0, 0, 0, 1},
     STEPPED_ZERO_UNLOCKED,
     ZERO},
    {"large_mu_of_2_to_52_is_not_cut",
     NOT_LOCKED_AT_ORIGIN,
     {0, MIN32, 0, 0, 0, 1},
     STEPPED_ZERO_UNLOCKED,
     ZERO},
    {"all_four_must_pass",
     {{5543, 5543, 5543, 0}, {0, 0, 0, 0}, 0},
     {0, 5543, 0, 0, 0, 1},
     {{0, 0, 0}, {1396733236, 7681031, 0}, 0, 1},
     {{5543, 5543, 5543, 0}, {0, 0, 0, 0}, 0}},
    {"all_four_pass",
     all_at(5543, 0),
     {0, 5543, 0, 0, 0, 1},
     {{0, 0, 0}, {1396733236, 1081422855, 1875}, 1, 1},
     all_at(5543, 0, 1)},
    {"wrapped_squared_radius_can_pass",
     all_at(20311, 0),
     {0, 0, 0, 0, 0, 1},
     {{0, 0, 0}, {-1878001408, 267976959, 65424}, 1, 1},
     all_at(32740, 0, 1)},
    {"distinct_oscillators_with_coupling",
     DISTINCT,
     {100, 1024, 0, 1, 1, 1},
     DISTINCT_OUT,
     DISTINCT_AFTER},
    {"distinct_oscillators_extreme_reserved_and_run_enable",
     DISTINCT,
     {100, 1024, MIN32, 1, 1, MIN32},
     DISTINCT_OUT,
     DISTINCT_AFTER},
    {"distinct_oscillators_hold",
     DISTINCT,
     {100, 1024, MAX32, 1, 1, 0},
     {{261881861, 8377408, 0}, {1022362576, -536682752, 63}, 0, 0},
     DISTINCT},
    {"equal_oscillators_stay_equal",
     RESET,
     {20000, 1024, 0, 1, 1, 1},
     {{81789240, 1308627840, 0}, {1139803199, -268157184, 67}, 1, 1},
     all_at(1008, 312, 1)},
    {"stored_lock_of_7_is_reported_by_a_hold",
     LOCKED_SEVEN,
     {5, 9, 0, 3, 1, 0},
     {{-131072, 55, 0}, {-268435456, 268370175, 0}, 7, 0},
     LOCKED_SEVEN},
    {"stored_lock_of_7_is_replaced_by_a_step",
     LOCKED_SEVEN,
     {5, 9, 0, 3, 1, 1},
     {{-392192, -41959225, 0}, {573311004, -2147293184, 49294}, 0, 1},
     {{1038, -1041, 131071, -130049}, {-130048, 131070, -1012, 1013}, 0}},
};

class CoreStep : public testing::TestWithParam<step_case> {};

TEST_P(CoreStep, WorkedExample) {
  const step_case &c = GetParam();
  cpg_hopf_gait_t st = c.before;
  // The returned record and the stored state are checked separately. A step that reports right but
  // stores wrong, or the reverse, fails here.
  EXPECT_EQ(core_step(&st, c.in), c.out);
  EXPECT_EQ(st, c.after);
}

// The same rows pin the reference model, which the differential test trusts.
TEST_P(CoreStep, ReferenceModelAgrees) {
  const step_case &c = GetParam();
  cpg_hopf_gait_t st = c.before;
  // The differential tests below take this model as truth, so the model must reproduce every
  // worked row too.
  EXPECT_EQ(ref_step(&st, c.in), c.out);
  EXPECT_EQ(st, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreStep, testing::ValuesIn(STEP_CASES), case_name<step_case>);

cpg_hopf_gait_t all_minus_one() {
  cpg_hopf_gait_t st;
  // Every byte 0xFF, so every word is -1. Reset must overwrite each field, not just the ones it
  // happens to differ from.
  std::memset(&st, 0xFF, sizeof st);
  return st;
}

TEST(CoreReset, ResetAndInitFromAnyContents) {
  // Both names are run through the same starts. Calling each twice checks that a reset state
  // resets to itself.
  void (*const ops[])(cpg_hopf_gait_t *) = {cpg_hopf_gait_reset, cpg_hopf_gait_init};
  for (auto *op : ops) {
    for (const cpg_hopf_gait_t &start : {all_minus_one(), ZERO, LOCKED_SEVEN, DISTINCT_AFTER}) {
      cpg_hopf_gait_t st = start;
      op(&st);
      EXPECT_EQ(st, RESET) << "from " << testing::PrintToString(start);
      op(&st);
      EXPECT_EQ(st, RESET) << "twice, from " << testing::PrintToString(start);
    }
  }
}

// The step sets the lock to 1. After a reset, a hold must report 0, so the flag comes from the
// reset and not from the earlier step.
TEST(CoreReset, ResetAfterAStepClearsTheLock) {
  cpg_hopf_gait_t st = all_minus_one();
  cpg_hopf_gait_reset(&st);
  ASSERT_EQ(core_step(&st, FIRST_TICK), FIRST_TICK_OUT);
  ASSERT_EQ(st.sync_locked, 1);
  cpg_hopf_gait_reset(&st);
  EXPECT_EQ(st, RESET);
  const device_outputs held = core_step(&st, {5, 6, 7, 8, 9, 0});
  EXPECT_EQ(held.sync_locked, 0);
  EXPECT_EQ(held.valid, 0);
}

// Seeded pseudo-random words (splitmix64), with a bias toward the values at
// which fixed-point faults show.
class stimulus {
 public:
  // A fixed seed gives the same sequence every run, so a failing case reproduces exactly.
  explicit stimulus(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Plain modulo, so n must be nonzero. The small bias toward low values does not matter for
  // coverage.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }

  int32_t any() { return static_cast<int32_t>(static_cast<uint32_t>(next() >> 32)); }

  int32_t in_range(int32_t lo, int32_t hi) {
    // The span is computed in unsigned arithmetic so that hi - lo + 1 cannot overflow a signed
    // word. For -131072..131071 the span is 262144.
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1U;
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + below(span));
  }

  // Ends of the 18-bit, 20-bit and 32-bit ranges, the lock-bound amplitudes 5016 and 5017, and
  // 2097152, whose mu is 2^32.
  int32_t edge() {
    static const int32_t values[] = {0,       1,      -1,      2,      1024,    -1024, 131071,
                                     -131072, 131072, -131073, 524287, -524288, 23170, 46341,
                                     5016,    5017,   2097152, MAX32,  MIN32};
    return values[below(sizeof values / sizeof values[0])];
  }

  // A coordinate: mostly within 18 bits, sometimes anywhere in 32 bits.
  int32_t coordinate() {
    // Coordinates are 18-bit two times in five, small once, an edge value once, and a full 32-bit
    // word once. The last is a record outside the header's invariant.
    switch (below(5)) {
      case 0:
        return edge();
      case 1:
        return any();
      case 2:
        return in_range(-2048, 2048);
      default:
        return in_range(-131072, 131071);
    }
  }

  // An input word: small, anywhere, or an edge value.
  int32_t word() {
    // Each third of the draws goes to an edge value, a full 32-bit word, or a small word.
    switch (below(3)) {
      case 0:
        return edge();
      case 1:
        return any();
      default:
        return in_range(-1000, 1000);
    }
  }

  // An enable: zero a quarter of the time.
  int32_t enable() { return below(4) == 0 ? 0 : word(); }

  // The lock word is 0 or 1 half the time and any word otherwise. This lets the tests check that a
  // step replaces an out-of-range stored flag and a hold reports it unchanged.
  cpg_hopf_gait_t state() {
    cpg_hopf_gait_t st{};
    for (int i = 0; i < 4; ++i) {
      st.x[i] = coordinate();
      st.y[i] = coordinate();
    }
    st.sync_locked = below(2) == 0 ? static_cast<int32_t>(below(2)) : word();
    return st;
  }

  device_inputs tick() {
    device_inputs in{};
    in.omega = word();
    // Half the amplitudes lie within ±2048 (mu up to 4096), where new squared radii land on both
    // sides of the lock distance.
    in.amplitude = below(2) == 0 ? in_range(-2048, 2048) : word();
    in.reserved = word();
    in.gait_sel = word();
    in.coupling_en = enable();
    in.run_en = enable();
    return in;
  }

 private:
  uint64_t state_;
};

// ---------------------------------------------------------------------------
// Public step against the reference model.

// One step of both from the same state; false (with a failure) on a mismatch.
bool same_step(cpg_hopf_gait_t &core, cpg_hopf_gait_t &model, const device_inputs &in) {
  // The state before the step is kept only for the failure message. core and model advance in
  // place, so a run can continue from both.
  const cpg_hopf_gait_t before = core;
  const device_outputs got = core_step(&core, in);
  const device_outputs want = ref_step(&model, in);
  // Both outputs and both states must match. A path that reports correctly but stores differently
  // would diverge on a later tick.
  if (got == want && core == model) {
    return true;
  }
  ADD_FAILURE() << "from " << describe(before, in) << "\n  outputs " << testing::PrintToString(got)
                << "\n  expected " << testing::PrintToString(want) << "\n  state "
                << testing::PrintToString(core) << "\n  expected " << testing::PrintToString(model);
  // Returning false lets the caller stop at the first mismatch rather than pile up thousands of
  // failures from one fault.
  return false;
}

TEST(CoreDifferential, SingleStepsFromRandomStates) {
  stimulus gen(0x5EED0001U);
  for (int n = 0; n < 100000; ++n) {
    cpg_hopf_gait_t core = gen.state();
    cpg_hopf_gait_t model = core;
    // A fresh random state for each of the 100000 single steps, so out-of-range coordinates and
    // lock words get stepped as often as in-range ones.
    if (!same_step(core, model, gen.tick())) {
      return;
    }
  }
}

TEST(CoreDifferential, RunsFromResetAndRandomStates) {
  stimulus gen(0x5EED0002U);
  for (int run = 0; run < 200; ++run) {
    cpg_hopf_gait_t core = RESET;
    // Even runs start from RESET, odd runs from a random state. Each run then takes 50 chained
    // ticks, so errors that build up over steps show.
    if (run % 2 == 1) {
      core = gen.state();
    }
    cpg_hopf_gait_t model = core;
    for (int t = 0; t < 50; ++t) {
      // Demo-like stimulus, with a held or uncoupled tick now and then.
      device_inputs in{};
      in.omega = gen.in_range(-1000, 1000);
      in.amplitude = gen.in_range(-1000, 1000);
      in.reserved = gen.any();
      in.gait_sel = gen.any();
      // Each enable is held at zero about one tick in eight. Otherwise it is any drawn word,
      // including extremes.
      in.coupling_en = gen.below(8) == 0 ? 0 : gen.word();
      in.run_en = gen.below(8) == 0 ? 0 : gen.word();
      if (!same_step(core, model, in)) {
        return;
      }
    }
  }
}

TEST(CoreDifferential, EveryGaitRowAndBothEnables) {
  stimulus gen(0x5EED0003U);
  for (int n = 0; n < 500; ++n) {
    const cpg_hopf_gait_t start = gen.state();
    const device_inputs base = gen.tick();
    // Every row, with each enable at 0, 1 and one extreme nonzero value. Each combination starts
    // from the same state, so only the row and enables differ.
    for (int32_t row = 0; row < 4; ++row) {
      for (const int32_t coupling_en : {0, 1, MIN32}) {
        for (const int32_t run_en : {0, 1, MAX32}) {
          device_inputs in = base;
          in.gait_sel = row;
          in.coupling_en = coupling_en;
          in.run_en = run_en;
          cpg_hopf_gait_t core = start;
          cpg_hopf_gait_t model = start;
          if (!same_step(core, model, in)) {
            return;
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Properties of the public step.

// Splitting each bus into its four sign-extended fields gives the stored y
// values (their low 18 bits, for a record written outside the invariants) and
// the squared radii of the stored points; the bits above the last field are 0.
void expect_buses_describe(const device_outputs &out, const cpg_hopf_gait_t &st) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bus_field(out.phase, 18, i), ref::wrap<18>(st.y[i])) << "phase field " << i;
    EXPECT_EQ(bus_field(out.env, 20, i), ref::squared_radius(st.x[i], st.y[i]))
        << "envelope field " << i;
  }
  // Word 2 of the phase bus holds only bits 64..71, the top 8 bits of field 3, and the envelope
  // bus holds bits 64..79. Both must be nonnegative and fit 8 and 16 bits.
  EXPECT_GE(out.phase[2], 0);
  EXPECT_LE(out.phase[2], 255);
  EXPECT_GE(out.env[2], 0);
  EXPECT_LE(out.env[2], 65535);
}

TEST(CoreProperties, BusesDescribeTheStoredNetwork) {
  stimulus gen(0x5EED0004U);
  // Stops after the first failing iteration so one fault reports once.
  for (int n = 0; n < 300 && !HasFailure(); ++n) {
    cpg_hopf_gait_t st = gen.state();
    device_inputs in = gen.tick();
    in.run_en = 1;
    const device_outputs stepped = core_step(&st, in);
    SCOPED_TRACE(testing::PrintToString(st));
    expect_buses_describe(stepped, st);
    // After a step the flag is 0 or 1, even when the stored one was, say, 7. The stored flag
    // equals the reported one.
    EXPECT_TRUE(stepped.sync_locked == 0 || stepped.sync_locked == 1);
    EXPECT_EQ(stepped.sync_locked, st.sync_locked);
    for (int i = 0; i < 4; ++i) {
      // Even from 32-bit starting coordinates, the stored point comes back within 18-bit two's
      // complement.
      EXPECT_GE(st.x[i], -131072);
      EXPECT_LE(st.x[i], 131071);
      EXPECT_GE(st.y[i], -131072);
      EXPECT_LE(st.y[i], 131071);
    }
  }
}

TEST(CoreProperties, HoldChangesNothingAndRepeatsItsWords) {
  stimulus gen(0x5EED0005U);
  for (int n = 0; n < 300 && !HasFailure(); ++n) {
    const cpg_hopf_gait_t start = gen.state();
    cpg_hopf_gait_t st = start;
    device_inputs in = gen.tick();
    in.run_en = 0;
    // Two holds in a row with unrelated inputs must give identical records and leave the state as
    // it started.
    const device_outputs first = core_step(&st, in);
    device_inputs other = gen.tick();
    other.run_en = 0;
    const device_outputs second = core_step(&st, other);
    SCOPED_TRACE(describe(start, in));
    EXPECT_EQ(st, start);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.valid, 0);
    EXPECT_EQ(first.sync_locked, start.sync_locked);
    expect_buses_describe(first, start);
  }
}

TEST(CoreProperties, HoldAfterAStepRepeatsTheStepsWords) {
  stimulus gen(0x5EED0006U);
  for (int n = 0; n < 300 && !HasFailure(); ++n) {
    const cpg_hopf_gait_t start = gen.state();
    cpg_hopf_gait_t st = start;
    device_inputs in = gen.tick();
    // Forces a step when the draw held. -1 is nonzero, so it steps.
    if (in.run_en == 0) {
      in.run_en = -1;
    }
    const device_outputs stepped = core_step(&st, in);
    const cpg_hopf_gait_t after = st;
    device_inputs hold = gen.tick();
    hold.run_en = 0;
    device_outputs held = core_step(&st, hold);
    SCOPED_TRACE(describe(start, in));
    EXPECT_EQ(st, after);
    EXPECT_EQ(held.valid, 0);
    // A hold differs from the step before it only in valid. Setting valid to 1 leaves the words
    // that must all match.
    held.valid = 1;
    EXPECT_EQ(held, stepped);
  }
}

TEST(CoreProperties, EqualOscillatorsStayEqual) {
  stimulus gen(0x5EED0007U);
  for (int n = 0; n < 300 && !HasFailure(); ++n) {
    // The rows cycle through 0..3 with n, so every gait row is tried on equal oscillators.
    const cpg_hopf_gait_t start = all_at(gen.coordinate(), gen.coordinate(), 0);
    cpg_hopf_gait_t st = start;
    device_inputs in = gen.tick();
    in.run_en = 1;
    in.gait_sel = n & 3;
    const device_outputs out = core_step(&st, in);
    SCOPED_TRACE(describe(start, in));
    for (int i = 1; i < 4; ++i) {
      EXPECT_EQ(st.x[i], st.x[0]) << "oscillator " << i;
      EXPECT_EQ(st.y[i], st.y[0]) << "oscillator " << i;
      EXPECT_EQ(bus_field(out.phase, 18, i), bus_field(out.phase, 18, 0)) << "phase field " << i;
      EXPECT_EQ(bus_field(out.env, 20, i), bus_field(out.env, 20, 0)) << "envelope field " << i;
    }
  }
}

// Steps copies of one state under two input sets that must act alike.
void expect_same_tick(const cpg_hopf_gait_t &start, const device_inputs &a,
                      const device_inputs &b) {
  // Copies of the same start, so a difference can come only from the inputs.
  cpg_hopf_gait_t sa = start;
  cpg_hopf_gait_t sb = start;
  const device_outputs oa = core_step(&sa, a);
  const device_outputs ob = core_step(&sb, b);
  EXPECT_EQ(oa, ob) << describe(start, a) << "\n  against " << describe(start, b);
  EXPECT_EQ(sa, sb) << describe(start, a) << "\n  against " << describe(start, b);
}

// An input change that must not alter a tick: `base` puts the tick into the
// condition the property needs, `alter` then sets one input from a word.
struct equivalence {
  const char *name;
  void (*base)(device_inputs &);
  void (*alter)(device_inputs &, int32_t);
};

void PrintTo(const equivalence &c, std::ostream *os) { *os << c.name; }

// Each base sets the enables that make the altered input matter at all. Coupling needs run_en, and
// gait_sel needs both run_en and coupling_en, or the change would pass trivially.
const equivalence EQUIVALENCES[] = {
    {"reserved_word_is_ignored", [](device_inputs &in) { in.reserved = 0; },
     [](device_inputs &in, int32_t w) { in.reserved = w; }},
    {"any_nonzero_run_enable_acts_as_1", [](device_inputs &in) { in.run_en = 1; },
     [](device_inputs &in, int32_t w) { in.run_en = w; }},
    {"any_nonzero_coupling_enable_acts_as_1",
     [](device_inputs &in) {
       in.coupling_en = 1;
       in.run_en = 1;
     },
     [](device_inputs &in, int32_t w) { in.coupling_en = w; }},
    {"gait_select_counts_by_its_low_two_bits",
     [](device_inputs &in) {
       in.gait_sel = static_cast<int32_t>(static_cast<uint32_t>(in.gait_sel) & 3U);
       in.coupling_en = 1;
       in.run_en = 1;
     },
     [](device_inputs &in, int32_t w) {
       // Keeps the row bits from base and takes the upper 30 bits from w, so only bits that must
       // be ignored change.
       in.gait_sel = static_cast<int32_t>((static_cast<uint32_t>(w) & ~3U) |
                                          static_cast<uint32_t>(in.gait_sel));
     }},
};

class CoreEquivalence : public testing::TestWithParam<equivalence> {};

TEST_P(CoreEquivalence, OverRandomStatesAndTicks) {
  const equivalence &c = GetParam();
  stimulus gen(0x5EED0008U);
  for (int n = 0; n < 300 && !HasFailure(); ++n) {
    const cpg_hopf_gait_t start = gen.state();
    device_inputs one = gen.tick();
    c.base(one);
    // Nonzero words only: zero is the one value an enable distinguishes.
    for (const int32_t w : {-1, 2, 4, 101, -655, 644, MIN32, MAX32, gen.any() | 1}) {
      device_inputs other = one;
      c.alter(other, w);
      expect_same_tick(start, one, other);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreEquivalence, testing::ValuesIn(EQUIVALENCES),
                         case_name<equivalence>);

// The row really matters, or the equivalence of gait selects proves nothing:
// on four distinct oscillators no two rows give the same tick.
TEST(CoreProperties, EveryGaitRowGivesADifferentTick) {
  device_outputs by_row[4];
  for (int32_t row = 0; row < 4; ++row) {
    cpg_hopf_gait_t st = DISTINCT;
    // DISTINCT with coupling, one row per tick. EveryGaitRowGivesADifferentTick then requires that
    // all six pairs of rows differ.
    by_row[row] = core_step(&st, {100, 1024, 0, row, 1, 1});
  }
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      EXPECT_FALSE(by_row[a] == by_row[b]) << "rows " << a << " and " << b;
    }
  }
}

TEST(CoreProperties, ZeroFilledRecordStaysAtTheOriginUntilReset) {
  stimulus gen(0x5EED000BU);
  // Starts from ZERO, the zero-filled record, and carries state across 100 random ticks.
  cpg_hopf_gait_t st = ZERO;
  for (int t = 0; t < 100 && !HasFailure(); ++t) {
    const device_inputs in = gen.tick();
    const device_outputs out = core_step(&st, in);
    SCOPED_TRACE(describe(st, in));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(st.x[i], 0);
      EXPECT_EQ(st.y[i], 0);
    }
    for (int w = 0; w < 3; ++w) {
      EXPECT_EQ(out.phase[w], 0);
      EXPECT_EQ(out.env[w], 0);
    }
    EXPECT_EQ(out.valid, in.run_en != 0 ? 1 : 0);
    if (in.run_en != 0) {
      // At the origin every squared radius is 0, so the distance is mu itself. A step locks
      // exactly when mu is at most 24576.
      EXPECT_EQ(out.sync_locked, ref::mu(in.amplitude) <= 24576 ? 1 : 0);
    }
  }
  // Reset is the way out of the origin: afterwards the record equals RESET.
  cpg_hopf_gait_reset(&st);
  EXPECT_EQ(st, RESET);
}

}  // namespace
