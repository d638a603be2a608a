// An output record as its eight words in record order, compared as a whole
// and printed in signed decimal and hex so that a wrong bus field shows at a
// glance.
#ifndef TESTS_OUTPUT_WORDS_H
#define TESTS_OUTPUT_WORDS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>

#include "cpg_hopf_gait.h"

constexpr int32_t MIN32 = std::numeric_limits<int32_t>::min();
constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();

// The eight output words: phase[0..2], env[0..2], sync_locked, valid.
struct Words {
  std::array<int32_t, 8> w;
  bool operator==(const Words &) const = default;
};

inline Words words_of(const device_outputs &o) {
  return Words{
      {o.phase[0], o.phase[1], o.phase[2], o.env[0], o.env[1], o.env[2], o.sync_locked, o.valid}};
}

inline void PrintTo(const Words &words, std::ostream *os) {
  const std::ios_base::fmtflags flags = os->flags();
  const char fill = os->fill();
  *os << '{';
  for (size_t k = 0; k < words.w.size(); ++k) {
    *os << (k == 0 ? "" : ", ") << std::dec << words.w[k] << " (0x" << std::hex;
    os->width(8);
    os->fill('0');
    *os << static_cast<uint32_t>(words.w[k]) << ')';
    os->fill(fill);
  }
  *os << '}';
  os->flags(flags);
}

#endif  // TESTS_OUTPUT_WORDS_H
