// Helpers shared by the fuzz targets: reading words from the fuzzer's bytes,
// failing loudly, and an independent model of the bus layout (built bit by
// bit, unlike the core's shift-and-or packing) to check the output words
// against.
#ifndef GAIT_FUZZ_SUPPORT_H
#define GAIT_FUZZ_SUPPORT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cpg_hopf_gait.h"

namespace gait_fuzz {

constexpr int PHASE_BITS = 18;
constexpr int ENVELOPE_BITS = 20;

// Word k of the input is bytes 4k to 4k + 3, least significant first; bytes
// past the end of the input count as 0, so every input gives n words.
template <std::size_t N>
std::array<int32_t, N> read_words(const uint8_t *data, std::size_t size) {
  std::array<int32_t, N> words{};
  for (std::size_t k = 0; k < N; ++k) {
    uint32_t w = 0;
    for (std::size_t b = 0; b < 4; ++b) {
      const std::size_t at = (4 * k) + b;
      const uint32_t byte = at < size ? data[at] : 0U;
      w |= byte << (8 * b);
    }
    words[k] = static_cast<int32_t>(w);
  }
  return words;
}

// Reports the broken property and aborts, which libFuzzer records as a crash
// and saves the input.
[[noreturn]] inline void fail(const char *what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

inline void require(bool ok, const char *what) {
  if (!ok) {
    fail(what);
  }
}

// Low `bits` bits of v as a two's-complement number of that width.
constexpr int32_t sign_extend(uint32_t v, int bits) {
  const uint32_t mask = (uint32_t{1} << bits) - 1U;
  const uint32_t half = uint32_t{1} << (bits - 1);
  const int64_t field = v & mask;
  return static_cast<int32_t>(field >= half ? field - (int64_t{1} << bits) : field);
}

constexpr bool fits(int32_t v, int bits) {
  const int64_t half = int64_t{1} << (bits - 1);
  return v >= -half && v < half;
}

// Squared radius of a stored point: each square exact in 64 bits and shifted
// on its own, the sum wrapped to 20 bits.
constexpr int32_t squared_radius(int32_t x, int32_t y) {
  const int64_t sum = ((int64_t{x} * x) >> 10) + ((int64_t{y} * y) >> 10);
  return sign_extend(static_cast<uint32_t>(static_cast<uint64_t>(sum)), ENVELOPE_BITS);
}

using bus = std::array<uint32_t, 3>;

// The three bus words for four fields of `width` bits, set one sequence bit at
// a time: bit b of field i is sequence bit i * width + b.
inline bus expected_bus(const int32_t *values, int width) {
  bus words{};
  for (int i = 0; i < 4; ++i) {
    for (int b = 0; b < width; ++b) {
      const uint32_t bit = (static_cast<uint32_t>(values[i]) >> b) & 1U;
      const int pos = (i * width) + b;
      words.at(static_cast<std::size_t>(pos / 32)) |= bit << (pos % 32);
    }
  }
  return words;
}

// Field i of a bus, read back one sequence bit at a time and sign-extended.
inline int32_t bus_field(const bus &words, int width, int i) {
  uint32_t f = 0;
  for (int b = 0; b < width; ++b) {
    const int pos = (i * width) + b;
    f |= ((words.at(static_cast<std::size_t>(pos / 32)) >> (pos % 32)) & 1U) << b;
  }
  return sign_extend(f, width);
}

inline bus phase_bus(const device_outputs &o) {
  return {static_cast<uint32_t>(o.phase[0]), static_cast<uint32_t>(o.phase[1]),
          static_cast<uint32_t>(o.phase[2])};
}

inline bus envelope_bus(const device_outputs &o) {
  return {static_cast<uint32_t>(o.env[0]), static_cast<uint32_t>(o.env[1]),
          static_cast<uint32_t>(o.env[2])};
}

inline std::array<int32_t, 8> words_of(const device_outputs &o) {
  return {o.phase[0], o.phase[1], o.phase[2], o.env[0], o.env[1], o.env[2], o.sync_locked, o.valid};
}

inline bool same_outputs(const device_outputs &a, const device_outputs &b) {
  return words_of(a) == words_of(b);
}

inline std::array<int32_t, 9> words_of(const cpg_hopf_gait_t &s) {
  return {s.x[0], s.x[1], s.x[2], s.x[3], s.y[0], s.y[1], s.y[2], s.y[3], s.sync_locked};
}

inline bool same_state(const cpg_hopf_gait_t &a, const cpg_hopf_gait_t &b) {
  return words_of(a) == words_of(b);
}

inline cpg_hopf_gait_t state_from(const int32_t *w) {
  cpg_hopf_gait_t s{};
  for (int i = 0; i < 4; ++i) {
    s.x[i] = w[i];
    s.y[i] = w[4 + i];
  }
  s.sync_locked = w[8];
  return s;
}

// The buses of `o` describe the network `s`: the phase bus holds the y values
// of s as 18-bit fields, the envelope bus the squared radii of its points as
// 20-bit fields, both exactly in the layout and with nothing above the last
// field; read back, every field gives its value.
inline void require_buses_describe(const device_outputs &o, const cpg_hopf_gait_t &s) {
  int32_t r2[4];
  for (int i = 0; i < 4; ++i) {
    r2[i] = squared_radius(s.x[i], s.y[i]);
  }
  const bus phase = phase_bus(o);
  const bus env = envelope_bus(o);
  require(phase == expected_bus(s.y, PHASE_BITS), "phase bus layout");
  require(env == expected_bus(r2, ENVELOPE_BITS), "envelope bus layout");
  require(o.phase[2] >= 0 && o.phase[2] <= 255, "phase[2] within 0..255");
  require(o.env[2] >= 0 && o.env[2] <= 65535, "env[2] within 0..65535");
  for (int i = 0; i < 4; ++i) {
    const uint32_t y = static_cast<uint32_t>(s.y[i]);
    require(bus_field(phase, PHASE_BITS, i) == sign_extend(y, PHASE_BITS),
            "phase field reads back as the stored y");
    require(bus_field(env, ENVELOPE_BITS, i) == r2[i],
            "envelope field reads back as the squared radius");
  }
}

}  // namespace gait_fuzz

#endif  // GAIT_FUZZ_SUPPORT_H
