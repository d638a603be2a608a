// Checks of the demo's golden output file itself, which the demo tests compare
// the demo's standard output against: the banner, 40 tick lines in the
// demo's number format, the three lines known beforehand, and buses that
// carry one value in all four fields (the oscillators start equal and stay
// equal).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#ifndef DEMO_GOLDEN_FILE
#error "DEMO_GOLDEN_FILE must name the golden output file"
#endif

namespace {

constexpr const char *BANNER = "=== vek_cpg_walker : demo (self-stimulus) ===";

std::string read_file(const char *path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The lines of a text, each ended by a newline; a last line without one is
// returned with a trailing "<no newline>" so that it fails every comparison.
std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(at) + "<no newline>");
      break;
    }
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return lines;
}

struct TickLine {
  bool ok = false;
  std::array<int32_t, 8> w{};
};

// "t=NN:" and eight words, each " " and a signed 32-bit number written as
// printf's %ld writes it; anything else is not a tick line.
TickLine parse_tick_line(const std::string &line, int t) {
  TickLine out;
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "t=%02d:", t);
  if (line.rfind(prefix, 0) != 0) {
    return out;
  }
  size_t at = 5;
  for (int32_t &word : out.w) {
    if (at >= line.size() || line[at] != ' ') {
      return out;
    }
    ++at;
    const size_t end = std::min(line.find(' ', at), line.size());
    const std::string token = line.substr(at, end - at);
    long long v = 0;
    const auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || p != token.data() + token.size() ||
        v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max() ||
        std::to_string(v) != token) {
      return out;
    }
    word = static_cast<int32_t>(v);
    at = end;
  }
  out.ok = at == line.size();
  return out;
}

// Field i of a bus of three words with fields of this width, sign-extended.
int32_t field(const std::array<int32_t, 8> &w, size_t first, unsigned width, unsigned i) {
  uint32_t v = 0;
  for (unsigned b = 0; b < width; ++b) {
    const unsigned bit = i * width + b;
    v |= ((static_cast<uint32_t>(w[first + bit / 32]) >> (bit % 32)) & 1U) << b;
  }
  const uint32_t sign = 1U << (width - 1);
  return static_cast<int32_t>(v ^ sign) - static_cast<int32_t>(sign);
}

// Word 2 of a bus above its fourth field.
uint32_t bits_above_fields(const std::array<int32_t, 8> &w, size_t first, unsigned width) {
  return static_cast<uint32_t>(w[first + 2]) >> (4 * width - 64);
}

class DemoGolden : public ::testing::Test {
 protected:
  void SetUp() override { lines = lines_of(read_file(DEMO_GOLDEN_FILE)); }
  std::vector<std::string> lines;
};

TEST_F(DemoGolden, BannerThenFortyTickLines) {
  ASSERT_EQ(lines.size(), 41U);
  EXPECT_EQ(lines[0], BANNER);
  for (int t = 0; t < 40; ++t) {
    EXPECT_TRUE(parse_tick_line(lines[static_cast<size_t>(t) + 1], t).ok)
        << "line " << t + 1 << ": " << lines[static_cast<size_t>(t) + 1];
  }
}

TEST_F(DemoGolden, HoldsTheKnownLines) {
  ASSERT_EQ(lines.size(), 41U);
  EXPECT_EQ(lines[1], "t=00: -262146 -4194321 255 1008731074 537117184 60 1 1");
  EXPECT_EQ(lines[2], "t=01: -2621451 -41943201 255 977273764 1073980416 58 1 1");
  EXPECT_EQ(lines[40], "t=39: -6553626 -104858001 255 234881248 57344 14 1 1");
}

// Every tick steps and locks, and each bus repeats one value four times with
// nothing above its last field; after tick 0 that is y = -2 and a squared
// radius of 962.
TEST_F(DemoGolden, EveryTickLockedWithFourEqualFields) {
  ASSERT_EQ(lines.size(), 41U);
  for (int t = 0; t < 40; ++t) {
    SCOPED_TRACE("t=" + std::to_string(t));
    const TickLine tl = parse_tick_line(lines[static_cast<size_t>(t) + 1], t);
    ASSERT_TRUE(tl.ok);
    EXPECT_EQ(tl.w[6], 1);
    EXPECT_EQ(tl.w[7], 1);
    const struct {
      const char *name;
      size_t first;
      unsigned width;
    } buses[] = {{"phase", 0, 18}, {"env", 3, 20}};
    for (const auto &bus : buses) {
      SCOPED_TRACE(bus.name);
      const int32_t f0 = field(tl.w, bus.first, bus.width, 0);
      for (unsigned i = 1; i < 4; ++i) {
        EXPECT_EQ(field(tl.w, bus.first, bus.width, i), f0) << "field " << i;
      }
      EXPECT_EQ(bits_above_fields(tl.w, bus.first, bus.width), 0U);
      if (t == 0) {
        EXPECT_EQ(f0, bus.first == 0 ? -2 : 962);
      }
    }
  }
}

}  // namespace
