// Reference model of the oscillator core for tests and fuzz targets.
//
// A plain transcription of the arithmetic at its full width: 64-bit signed
// intermediates throughout, the rotations taken from the cosine and sine
// tables by multiplication, the coupling sums wrapped to 48 bits, the bus
// packed field by field, and the lock test formed in 64 bits. It shares no
// code with gait/cpg_hopf_gait.cpp, whose narrower 32-bit forms it checks.
//
// Every function is defined for every argument value: products and sums that
// may leave 64 bits are formed in uint64_t and converted back (modulo 2^64),
// and right shifts of signed values are arithmetic (the floor of the
// quotient).
#ifndef GAIT_TESTS_REFERENCE_MODEL_H
#define GAIT_TESTS_REFERENCE_MODEL_H

#include <cstdint>

#include "cpg_hopf_gait.h"

namespace ref {

// Gait pattern rows, row after row: entry j is oscillator j's phase offset in
// eighths of a cycle.
inline constexpr int32_t PATTERNS[16] = {
    0, 4, 4, 0,  //
    0, 2, 6, 4,  //
    0, 0, 4, 4,  //
    0, 4, 0, 4,  //
};

// Cosine and sine of k * 45 degrees in Q10, rounded to the nearest integer.
inline constexpr int32_t COS_T[8] = {1024, 724, 0, -724, -1024, -724, 0, 724};
inline constexpr int32_t SIN_T[8] = {0, 724, 1024, 724, 0, -724, -1024, -724};

inline constexpr int64_t RADIAL_GAIN = 2048;      // 2.0 in Q10
inline constexpr int64_t TIME_STEP = 16;          // 1/64 in Q10
inline constexpr int64_t COUPLING_GAIN = 256;     // 0.25 in Q10
inline constexpr int64_t LOCK_TOLERANCE = 24576;  // 24.0 in Q10
inline constexpr int32_t PHASE_WIDTH = 18;
inline constexpr int32_t ENVELOPE_WIDTH = 20;

// 64-bit two's complement sum, difference and product, modulo 2^64.
constexpr int64_t add(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t sub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t mul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// Keep the low N bits of v and sign-extend from bit N - 1.
template <int N>
constexpr int64_t wrap(int64_t v) {
  static_assert(N > 0 && N < 64);
  constexpr uint64_t field = uint64_t{1} << N;
  const uint64_t low = static_cast<uint64_t>(v) & (field - 1);
  if ((low & (field >> 1)) == 0) {
    return static_cast<int64_t>(low);
  }
  return static_cast<int64_t>(low) - static_cast<int64_t>(field);
}

// Target squared radius amplitude * amplitude >> 10; 0 to 2^52, never cut.
constexpr int64_t mu(int32_t amplitude) { return (int64_t{amplitude} * amplitude) >> 10; }

// wrap20((x * x >> 10) + (y * y >> 10)), each square exact and shifted alone.
constexpr int32_t squared_radius(int32_t x, int32_t y) {
  const int64_t xx = (int64_t{x} * x) >> 10;
  const int64_t yy = (int64_t{y} * y) >> 10;
  return static_cast<int32_t>(wrap<20>(xx + yy));
}

struct oscillator {
  int32_t x;
  int32_t y;
  int32_t r2;
};

// One Euler step of one oscillator (time step 1/64). The radial products
// x * d and the gain wrap modulo 2^64; the new coordinates wrap to 18 bits and
// the new squared radius to 20 bits.
constexpr oscillator advance(int32_t x, int32_t y, int32_t omega, int64_t target, int64_t cx,
                             int64_t cy) {
  const int64_t r2 = squared_radius(x, y);
  const int64_t d = sub(target, r2);
  const int64_t ax = mul(mul(x, d) >> 10, RADIAL_GAIN) >> 10;
  const int64_t ay = mul(mul(y, d) >> 10, RADIAL_GAIN) >> 10;
  const int64_t dx = add(sub(ax, (int64_t{omega} * y) >> 10), cx);
  const int64_t dy = add(add(ay, (int64_t{omega} * x) >> 10), cy);
  oscillator n{};
  n.x = static_cast<int32_t>(wrap<18>(add(x, mul(dx, TIME_STEP) >> 10)));
  n.y = static_cast<int32_t>(wrap<18>(add(y, mul(dy, TIME_STEP) >> 10)));
  n.r2 = squared_radius(n.x, n.y);
  return n;
}

struct coupling {
  int64_t cx;
  int64_t cy;
};

// Coupling sums of oscillator i (0 to 3; other values count modulo 4) from
// the state before the step: each other oscillator j, turned by
// (row[j] - row[i]) * 45 degrees, less oscillator i, times the gain; the sums
// wrapped to 48 bits.
constexpr coupling coupling_sums(const cpg_hopf_gait_t &st, int32_t gait_sel, int32_t coupling_en,
                                 int i) {
  coupling sum{0, 0};
  if (coupling_en == 0) {
    return sum;
  }
  const auto osc = static_cast<unsigned>(i) & 3U;
  const unsigned row = (static_cast<unsigned>(gait_sel) & 3U) * 4U;
  for (unsigned j = 0; j < 4; ++j) {
    if (j == osc) {
      continue;
    }
    const int32_t diff = PATTERNS[row + j] - PATTERNS[row + osc];
    const unsigned k = static_cast<unsigned>(diff) & 7U;
    const int64_t c = COS_T[k];
    const int64_t s = SIN_T[k];
    const int64_t xr = ((c * st.x[j]) >> 10) - ((s * st.y[j]) >> 10);
    const int64_t yr = ((c * st.y[j]) >> 10) + ((s * st.x[j]) >> 10);
    sum.cx += ((xr - st.x[osc]) * COUPLING_GAIN) >> 10;
    sum.cy += ((yr - st.y[osc]) * COUPLING_GAIN) >> 10;
  }
  sum.cx = wrap<48>(sum.cx);
  sum.cy = wrap<48>(sum.cy);
  return sum;
}

// Packs the four values as two's-complement fields of `width` bits into the
// 96-bit sequence words[0], words[1], words[2], field i at bit i * width,
// field by field. Widths outside 1 to 24 leave the three words 0.
constexpr void pack_bus(const int32_t *values, int32_t width, uint32_t *words) {
  words[0] = 0;
  words[1] = 0;
  words[2] = 0;
  if (width < 1 || width > 24) {
    return;
  }
  const uint32_t mask = (uint32_t{1} << width) - 1U;
  int32_t p = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t f = static_cast<uint32_t>(values[i]) & mask;
    const int32_t k = p >> 5;
    const int32_t s = p & 31;
    words[k] |= f << s;
    if (width + s > 32) {
      words[k + 1] |= f >> (32 - s);
    }
    p += width;
  }
}

// The eight output words from the four y values and the four squared radii.
constexpr device_outputs outputs(const int32_t *y, const int32_t *r2, int32_t locked,
                                 int32_t valid) {
  uint32_t phase[3] = {0, 0, 0};
  uint32_t env[3] = {0, 0, 0};
  pack_bus(y, PHASE_WIDTH, phase);
  pack_bus(r2, ENVELOPE_WIDTH, env);
  device_outputs out{};
  for (int w = 0; w < 3; ++w) {
    out.phase[w] = static_cast<int32_t>(phase[w]);
    out.env[w] = static_cast<int32_t>(env[w]);
  }
  out.sync_locked = locked;
  out.valid = valid;
  return out;
}

// One tick: step the network (run_en nonzero) or hold it (run_en zero).
constexpr device_outputs step(cpg_hopf_gait_t *st, int32_t omega, int32_t amplitude,
                              int32_t /*reserved*/, int32_t gait_sel, int32_t coupling_en,
                              int32_t run_en) {
  if (run_en == 0) {
    int32_t r2[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      r2[i] = squared_radius(st->x[i], st->y[i]);
    }
    return outputs(st->y, r2, st->sync_locked, 0);
  }
  const int64_t target = mu(amplitude);
  const cpg_hopf_gait_t before = *st;
  int32_t nx[4] = {0, 0, 0, 0};
  int32_t ny[4] = {0, 0, 0, 0};
  int32_t nr2[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const coupling c = coupling_sums(before, gait_sel, coupling_en, i);
    const oscillator n = advance(before.x[i], before.y[i], omega, target, c.cx, c.cy);
    nx[i] = n.x;
    ny[i] = n.y;
    nr2[i] = n.r2;
  }
  int32_t locked = 1;
  for (int i = 0; i < 4; ++i) {
    st->x[i] = nx[i];
    st->y[i] = ny[i];
    const int64_t distance = int64_t{nr2[i]} - target;
    if (distance < -LOCK_TOLERANCE || distance > LOCK_TOLERANCE) {
      locked = 0;
    }
  }
  st->sync_locked = locked;
  return outputs(ny, nr2, locked, 1);
}

}  // namespace ref

#endif  // GAIT_TESTS_REFERENCE_MODEL_H
