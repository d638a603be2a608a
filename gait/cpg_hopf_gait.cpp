#include "cpg_hopf_gait.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(sizeof(cpg_hopf_gait_t) == 9 * sizeof(int32_t));
static_assert(std::is_standard_layout_v<cpg_hopf_gait_t>);
static_assert(offsetof(cpg_hopf_gait_t, y) == 4 * sizeof(int32_t));
static_assert(offsetof(cpg_hopf_gait_t, sync_locked) == 8 * sizeof(int32_t));
static_assert(sizeof(device_outputs) == 8 * sizeof(int32_t));
static_assert(std::is_standard_layout_v<device_outputs>);
static_assert(offsetof(device_outputs, env) == 3 * sizeof(int32_t));
static_assert(offsetof(device_outputs, valid) == 7 * sizeof(int32_t));

namespace {

// Gait pattern rows: entry j is the phase offset of oscillator j in eighths of
// a cycle. Row r starts at word 4 * r.
constexpr int32_t PATTERNS[16] = {
    0, 4, 4, 0,  // 0 with 3, 1 with 2, the pairs half a cycle apart
    0, 2, 6, 4,  // a quarter cycle apart, in the order 0, 1, 3, 2
    0, 0, 4, 4,  // 0 with 1, 2 with 3
    0, 4, 0, 4,  // 0 with 2, 1 with 3
};

// Cosine and sine of k * 45 degrees in Q10, to the nearest integer.
constexpr int32_t COS_T[8] = {1024, 724, 0, -724, -1024, -724, 0, 724};
constexpr int32_t SIN_T[8] = {0, 724, 1024, 724, 0, -724, -1024, -724};

constexpr int32_t Q10_ONE = 1024;
constexpr int32_t PHASE_BITS = 18;         // width of a coordinate and a phase field
constexpr int32_t ENVELOPE_BITS = 20;      // width of a squared radius and an envelope field
constexpr int64_t LOCK_TOLERANCE = 24576;  // 24.0 in Q10

// Keep the low N bits of v and sign-extend from bit N - 1.
template <int N>
constexpr int32_t wrap(uint32_t v) {
  static_assert(N > 0 && N <= 32);
  return static_cast<int32_t>(v << (32 - N)) >> (32 - N);
}

constexpr uint32_t u32(int32_t v) { return static_cast<uint32_t>(v); }

// Rotation index of the pair (i, j) in row r: (row[j] - row[i]) mod 8.
constexpr int rotation(int r, int i, int j) {
  return static_cast<int>(u32(PATTERNS[4 * r + j] - PATTERNS[4 * r + i]) & 7U);
}

// Squared radius wrap20((x * x >> 10) + (y * y >> 10)). Each square is
// shifted on its own. The 20 bits kept come from bits 10 to 29 of each square,
// so the squares are formed modulo 2^32.
constexpr int32_t squared_radius(int32_t x, int32_t y) {
  const uint32_t xx = u32(x) * u32(x);
  const uint32_t yy = u32(y) * u32(y);
  return wrap<ENVELOPE_BITS>((xx >> 10) + (yy >> 10));
}

// Target squared radius amplitude^2 >> 10: exact, 0 to 2^52, never cut.
constexpr int64_t target_squared_radius(int32_t amplitude) {
  return (int64_t{amplitude} * amplitude) >> 10;
}

// Adds (sign * u - v) * 256 >> 10, that is (sign * u - v) >> 2 (floor), to
// sum. For sign -1 the floor of -(u + v) / 4 is formed as the equal
// -((u + v + 3) >> 2), so that the two oscillators of a pair, whose terms
// are then the same expression, share it.
//
// The update uses only the low 24 bits of a coupling sum (see advance). A term
// formed from 32-bit values that may wrap still has its low 30 bits right, so
// the sums are formed in 32 bits and their wrap to 48 bits changes nothing.
template <int Sign>
inline void add_term(uint32_t &sum, uint32_t u, uint32_t v) {
  static_assert(Sign == 1 || Sign == -1);
  if constexpr (Sign == 1) {
    sum += u32(static_cast<int32_t>(u - v) >> 2);
  } else {
    sum -= u32(static_cast<int32_t>(u + v + 3) >> 2);
  }
}

// Coupling term of oscillator J on oscillator I in row R: J's point turned by
// the pair's rotation, less I's point, times the gain. Every offset in the
// pattern table is a whole number of quarter turns, so the rotation's cosine
// and sine are 0 and +-1024, each product c * v >> 10 is exactly (c / 1024) v,
// and the turned point is (c xj - s yj, c yj + s xj) with c, s in {-1, 0, 1}.
template <int R, int I, int J>
inline void add_coupling_term(const cpg_hopf_gait_t &st, uint32_t &cx, uint32_t &cy) {
  constexpr int k = rotation(R, I, J);
  static_assert(COS_T[k] % Q10_ONE == 0 && SIN_T[k] % Q10_ONE == 0);
  constexpr int c = COS_T[k] / Q10_ONE;
  constexpr int s = SIN_T[k] / Q10_ONE;
  static_assert((c == 0) != (s == 0));
  const uint32_t xi = u32(st.x[I]);
  const uint32_t yi = u32(st.y[I]);
  const uint32_t xj = u32(st.x[J]);
  const uint32_t yj = u32(st.y[J]);
  if constexpr (c != 0) {
    add_term<c>(cx, xj, xi);
    add_term<c>(cy, yj, yi);
  } else {
    add_term<-s>(cx, yj, xi);
    add_term<s>(cy, xj, yi);
  }
}

// Coupling sums of one step: cx[i] and cy[i] of oscillator i.
struct coupling {
  uint32_t cx[4];
  uint32_t cy[4];
};

template <int R, int I>
inline void add_coupling_sums(const cpg_hopf_gait_t &old, coupling &c) {
  add_coupling_term<R, I, (I + 1) & 3>(old, c.cx[I], c.cy[I]);
  add_coupling_term<R, I, (I + 2) & 3>(old, c.cx[I], c.cy[I]);
  add_coupling_term<R, I, (I + 3) & 3>(old, c.cx[I], c.cy[I]);
}

// Coupling sums of all four oscillators in row R, from the state before the
// step. The row is a template argument, so its rotations fold into plain
// selections and negations. In every row each sum is one difference term and
// two negated-sum terms, each of the latter shared with a partner. Kept out of
// line, so that the stepping path after it is the same code for every row.
template <int R>
[[gnu::noinline]] coupling coupling_sums(const cpg_hopf_gait_t &old) {
  coupling c{};
  add_coupling_sums<R, 0>(old, c);
  add_coupling_sums<R, 1>(old, c);
  add_coupling_sums<R, 2>(old, c);
  add_coupling_sums<R, 3>(old, c);
  return c;
}

struct oscillator {
  int32_t x;
  int32_t y;
  int32_t r2;
};

// One explicit Euler step, time step 1/64, of
//   dx/dt = 2 (mu - r2) x - omega y + cx,  dy/dt = 2 (mu - r2) y + omega x + cy.
// New coordinates wrap to 18 bits and the new squared radius to 20 bits.
//
// The new x is wrap18(x + ((dx * 16) >> 10)) with
// dx = (((x * d) >> 10) * 2048) >> 10 - ((omega * y) >> 10) + cx, d = mu - r2,
// the products wrapping modulo 2^64. It is formed with fewer operations, to
// the same bits:
// - dx * 16 never leaves 64 bits, so (dx * 16) >> 10 is dx >> 6;
// - x + (dx >> 6) is (dx + 64 x) >> 6, and the radial term plus 64 x is
//   ((x * (d + 32768)) >> 10) * 2, as 32768 x is a multiple of 1024;
// - wrap18 of the sum keeps bits 6 to 23 of dx + 64 x, which come from the low
//   24 bits of each addend, so the sum is formed modulo 2^32 from the low 32
//   bits of each term: the radial term's from the product modulo 2^64, the
//   angular-rate term's from the exact 64-bit product.
// The same holds for y.
inline oscillator advance(int32_t x, int32_t y, int32_t omega, int64_t mu, uint32_t cx,
                          uint32_t cy) {
  const int64_t e = (mu + 32768) - squared_radius(x, y);
  const auto ue = static_cast<uint64_t>(e);
  const uint32_t ax = static_cast<uint32_t>((static_cast<uint64_t>(int64_t{x}) * ue) >> 10) << 1;
  const uint32_t ay = static_cast<uint32_t>((static_cast<uint64_t>(int64_t{y}) * ue) >> 10) << 1;
  const auto wy = static_cast<uint32_t>((int64_t{omega} * y) >> 10);
  const auto wx = static_cast<uint32_t>((int64_t{omega} * x) >> 10);
  oscillator n{};
  n.x = wrap<PHASE_BITS + 6>(ax - wy + cx) >> 6;
  n.y = wrap<PHASE_BITS + 6>(ay + wx + cy) >> 6;
  n.r2 = squared_radius(n.x, n.y);
  return n;
}

// |r2 - mu| <= 24576, with mu taken whole. r2 lies within 20 bits, so any mu
// above 2^20 fails as 2^20 does; clamped there, the test runs in 32 bits.
constexpr uint32_t lock_target(int64_t mu) {
  constexpr int64_t cap = int64_t{1} << ENVELOPE_BITS;
  return static_cast<uint32_t>(mu < cap ? mu : cap);
}

constexpr bool near_target(int32_t r2, uint32_t target) {
  constexpr auto tol = static_cast<uint32_t>(LOCK_TOLERANCE);
  return u32(r2) - target + tol <= 2 * tol;
}

// Packs four values as fields of `width` bits (1 to 24) into three bus
// words, least significant bit first with no gaps: field i starts at bit
// i * width of the 96-bit sequence words[0], words[1], words[2]. Only the low
// `width` bits of a value are kept; bits above the last field are 0. Another
// width leaves the three words 0.
//
// Sequence bits 0 to 63 are gathered in one 64-bit word. Inlined and
// unrolled, with the constant widths of the two buses every shift is a
// constant.
[[gnu::always_inline]] inline void pack_bus(const int32_t *values, int32_t width, uint32_t *words) {
  words[0] = 0;
  words[1] = 0;
  words[2] = 0;
  if (width < 1 || width > 24) {
    return;
  }
  const uint32_t mask = (uint32_t{1} << width) - 1;
  uint64_t low = 0;
  uint32_t high = 0;
#pragma GCC unroll 4
  for (int32_t i = 0; i < 4; ++i) {
    const uint32_t f = u32(values[i]) & mask;
    const int32_t p = i * width;
    if (p < 64) {
      low |= uint64_t{f} << p;
    }
    if (p + width > 64) {
      high |= p >= 64 ? f << (p - 64) : static_cast<uint32_t>(uint64_t{f} >> (64 - p));
    }
  }
  words[0] = static_cast<uint32_t>(low);
  words[1] = static_cast<uint32_t>(low >> 32);
  words[2] = high;
}

[[gnu::always_inline]] inline device_outputs make_outputs(const int32_t *y, const int32_t *r2,
                                                          int32_t locked, int32_t valid) {
  uint32_t phase[3];
  uint32_t env[3];
  pack_bus(y, PHASE_BITS, phase);
  pack_bus(r2, ENVELOPE_BITS, env);
  device_outputs out{};
  for (int w = 0; w < 3; ++w) {
    out.phase[w] = static_cast<int32_t>(phase[w]);
    out.env[w] = static_cast<int32_t>(env[w]);
  }
  out.sync_locked = locked;
  out.valid = valid;
  return out;
}

// Working values of one stepping call: the new second coordinates and squared
// radii, and the lock test so far.
struct step_result {
  int32_t y[4];
  int32_t r2[4];
  bool locked;
};

// The stepping path. Every coupling sum was formed from the state before the
// step and each update reads only its own oscillator's old point, so each new
// point is stored as soon as it is computed: the result is that of writing all
// four back together.
template <bool Coupled>
[[gnu::noinline]] device_outputs step_path(cpg_hopf_gait_t *st, int32_t omega, int64_t mu,
                                           const coupling &c) {
  const uint32_t target = lock_target(mu);
  step_result res{};
  res.locked = true;
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    const oscillator n =
        advance(st->x[i], st->y[i], omega, mu, Coupled ? c.cx[i] : 0U, Coupled ? c.cy[i] : 0U);
    st->x[i] = n.x;
    st->y[i] = n.y;
    res.y[i] = n.y;
    res.r2[i] = n.r2;
    res.locked = res.locked & near_target(n.r2, target);
  }
  st->sync_locked = res.locked ? 1 : 0;
  return make_outputs(res.y, res.r2, st->sync_locked, 1);
}

}  // namespace

extern "C" void cpg_hopf_gait_reset(cpg_hopf_gait_t *st) {
  for (int i = 0; i < 4; ++i) {
    st->x[i] = Q10_ONE;
    st->y[i] = 0;
  }
  st->sync_locked = 0;
}

extern "C" void cpg_hopf_gait_init(cpg_hopf_gait_t *st) { cpg_hopf_gait_reset(st); }

extern "C" device_outputs cpg_hopf_gait_step(cpg_hopf_gait_t *st, int32_t omega, int32_t amplitude,
                                             int32_t /*reserved*/, int32_t gait_sel,
                                             int32_t coupling_en, int32_t run_en) {
  if (run_en == 0) {
    int32_t r2[4];
    for (int i = 0; i < 4; ++i) {
      r2[i] = squared_radius(st->x[i], st->y[i]);
    }
    return make_outputs(st->y, r2, st->sync_locked, 0);
  }

  const int64_t mu = target_squared_radius(amplitude);
  if (coupling_en == 0) {
    return step_path<false>(st, omega, mu, coupling{});
  }
  coupling c;
  switch (gait_sel & 3) {
    case 0:
      c = coupling_sums<0>(*st);
      break;
    case 1:
      c = coupling_sums<1>(*st);
      break;
    case 2:
      c = coupling_sums<2>(*st);
      break;
    default:
      c = coupling_sums<3>(*st);
      break;
  }
  return step_path<true>(st, omega, mu, c);
}
