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
constexpr int32_t PHASE_BITS = 18;     // width of a coordinate and a phase field
constexpr int32_t ENVELOPE_BITS = 20;  // width of a squared radius and an envelope field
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

// Every offset in the table is a whole number of quarter turns, so every
// rotation the coupling reaches has a cosine and sine of 0 or +-1024, and each
// product c * v >> 10 is exactly (c / 1024) * v.
constexpr bool quarter_turns_only() {
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        const int k = rotation(r, i, j);
        if (COS_T[k] % Q10_ONE != 0 || SIN_T[k] % Q10_ONE != 0) {
          return false;
        }
      }
    }
  }
  return true;
}
static_assert(quarter_turns_only());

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

// Coupling term of oscillator j on oscillator i in row R, added to cx and cy:
// oscillator j's point turned by the pair's rotation, less oscillator i's
// point, times the gain 256 (0.25 in Q10), that is shifted right by 2 (floor).
//
// The update only uses the low 24 bits of cx and cy (see advance), and a sum
// of 32-bit differences shifted by 2 has those bits right modulo 2^32, so the
// sums are formed in 32 bits and their wrap to 48 bits is a no-op.
template <int R, int I, int J>
inline void add_coupling_term(const cpg_hopf_gait_t &st, uint32_t &cx, uint32_t &cy) {
  constexpr int k = rotation(R, I, J);
  constexpr uint32_t c = u32(COS_T[k] / Q10_ONE);
  constexpr uint32_t s = u32(SIN_T[k] / Q10_ONE);
  const uint32_t xj = u32(st.x[J]);
  const uint32_t yj = u32(st.y[J]);
  const uint32_t xr = c * xj - s * yj;
  const uint32_t yr = c * yj + s * xj;
  cx += u32(static_cast<int32_t>(xr - u32(st.x[I])) >> 2);
  cy += u32(static_cast<int32_t>(yr - u32(st.y[I])) >> 2);
}

template <int R, int I>
inline void add_coupling_sums(const cpg_hopf_gait_t &st, uint32_t *cx, uint32_t *cy) {
  add_coupling_term<R, I, (I + 1) & 3>(st, cx[I], cy[I]);
  add_coupling_term<R, I, (I + 2) & 3>(st, cx[I], cy[I]);
  add_coupling_term<R, I, (I + 3) & 3>(st, cx[I], cy[I]);
}

// Coupling sums of all four oscillators for row R, from the state before the
// step. The row is a template argument so that its rotations fold into plain
// selections and negations.
template <int R>
void coupling_sums(const cpg_hopf_gait_t &st, uint32_t *cx, uint32_t *cy) {
  add_coupling_sums<R, 0>(st, cx, cy);
  add_coupling_sums<R, 1>(st, cx, cy);
  add_coupling_sums<R, 2>(st, cx, cy);
  add_coupling_sums<R, 3>(st, cx, cy);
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
// A new coordinate is wrap18(x + (dx >> 6)): it uses bits 6 to 23 of dx only,
// and those come from the low 24 bits of each addend of dx. So dx and dy are
// summed modulo 2^32 from the low 32 bits of each term:
// - the radial term (((x * d) >> 10) * 2048) >> 10 wraps modulo 2^64; its low
//   32 bits are those of ((x * d) >> 10) << 1, taken from x * d modulo 2^64;
// - the angular-rate term (omega * y) >> 10 is exact in 64 bits, then cut;
// - the time step (dx * 16) >> 10 equals dx >> 6, as dx * 16 never leaves 64
//   bits.
inline oscillator advance(int32_t x, int32_t y, int32_t omega, int64_t mu, uint32_t cx,
                          uint32_t cy) {
  const int64_t d = mu - squared_radius(x, y);
  const auto ud = static_cast<uint64_t>(d);
  const uint32_t ax = static_cast<uint32_t>((static_cast<uint64_t>(int64_t{x}) * ud) >> 10) << 1;
  const uint32_t ay = static_cast<uint32_t>((static_cast<uint64_t>(int64_t{y}) * ud) >> 10) << 1;
  const auto wy = static_cast<uint32_t>((int64_t{omega} * y) >> 10);
  const auto wx = static_cast<uint32_t>((int64_t{omega} * x) >> 10);
  const uint32_t dx = ax - wy + cx;
  const uint32_t dy = ay + wx + cy;
  oscillator n{};
  n.x = wrap<PHASE_BITS>(u32(x) + u32(static_cast<int32_t>(dx) >> 6));
  n.y = wrap<PHASE_BITS>(u32(y) + u32(static_cast<int32_t>(dy) >> 6));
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
inline void pack_bus(const int32_t *values, int32_t width, uint32_t *words) {
  words[0] = 0;
  words[1] = 0;
  words[2] = 0;
  if (width < 1 || width > 24) {
    return;
  }
  const uint32_t mask = (uint32_t{1} << width) - 1;
  int32_t p = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t f = u32(values[i]) & mask;
    const int32_t k = p >> 5;
    const int32_t s = p & 31;
    words[k] |= f << s;
    if (width + s > 32) {
      words[k + 1] |= f >> (32 - s);
    }
    p += width;
  }
}

device_outputs make_outputs(const int32_t *y, const int32_t *r2, int32_t locked, int32_t valid) {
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

}  // namespace

extern "C" void cpg_hopf_gait_reset(cpg_hopf_gait_t *st) {
  for (int i = 0; i < 4; ++i) {
    st->x[i] = Q10_ONE;
    st->y[i] = 0;
  }
  st->sync_locked = 0;
}

extern "C" void cpg_hopf_gait_init(cpg_hopf_gait_t *st) { cpg_hopf_gait_reset(st); }

extern "C" device_outputs cpg_hopf_gait_step(cpg_hopf_gait_t *st, int32_t omega,
                                             int32_t amplitude, int32_t /*reserved*/,
                                             int32_t gait_sel, int32_t coupling_en,
                                             int32_t run_en) {
  if (run_en == 0) {
    int32_t r2[4];
    for (int i = 0; i < 4; ++i) {
      r2[i] = squared_radius(st->x[i], st->y[i]);
    }
    return make_outputs(st->y, r2, st->sync_locked, 0);
  }

  const int64_t mu = target_squared_radius(amplitude);

  uint32_t cx[4] = {0, 0, 0, 0};
  uint32_t cy[4] = {0, 0, 0, 0};
  if (coupling_en != 0) {
    switch (gait_sel & 3) {
      case 0:
        coupling_sums<0>(*st, cx, cy);
        break;
      case 1:
        coupling_sums<1>(*st, cx, cy);
        break;
      case 2:
        coupling_sums<2>(*st, cx, cy);
        break;
      default:
        coupling_sums<3>(*st, cx, cy);
        break;
    }
  }

  // Every oscillator is computed from the state before the step; the four
  // results are written back together afterwards.
  int32_t nx[4];
  int32_t ny[4];
  int32_t nr2[4];
  for (int i = 0; i < 4; ++i) {
    const oscillator n = advance(st->x[i], st->y[i], omega, mu, cx[i], cy[i]);
    nx[i] = n.x;
    ny[i] = n.y;
    nr2[i] = n.r2;
  }
  const uint32_t target = lock_target(mu);
  bool locked = true;
  for (int i = 0; i < 4; ++i) {
    st->x[i] = nx[i];
    st->y[i] = ny[i];
    locked = locked & near_target(nr2[i], target);
  }
  st->sync_locked = locked ? 1 : 0;
  return make_outputs(ny, nr2, st->sync_locked, 1);
}
