/*
 * Checks the search for the first nonzero byte, in one buffer with FirstNonzero and across
 * successive chunks with ZeroScan. Both must report the earliest such byte even when a later one
 * is set, and each has its own answer for none: the size, or an empty optional.
 */
#include "album/zero_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace rovivar {
namespace {

TEST(FirstNonzeroTest, FindsTheFirstNonzeroByteAtAnyPlace) {
  const struct {
    size_t size;
    size_t nonzero;  // size: none
  } cases[] = {{0, 0},        {1, 0},        {1, 1},       {63, 62},
               {64, 63},      {64, 64},      {65, 64},     {200, 100},
               {200, 199},    {200, 200},    {4096, 1},    {4095, 4094},
               {4096, 4095},  {4096, 4096},  {4097, 4096}, {10000, 8192},
               {10000, 9999}, {10000, 10000}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes(c.size, 0);
    if (c.nonzero < c.size) bytes[c.nonzero] = 0x80;
    // A later nonzero byte must not be taken first.
    if (c.nonzero + 1 < c.size) bytes[c.size - 1] = 1;
    EXPECT_EQ(FirstNonzero(bytes.data(), bytes.size()), c.nonzero)
        << c.size << " " << c.nonzero;
  }
}

TEST(ZeroScanTest, FollowsTheFillerChunkByChunk) {
  constexpr size_t kChunk = 4096;
  // Three bytes more than 250 chunks, so the last Add gets a short piece.
  constexpr size_t kLength = 250 * kChunk + 3;
  const struct {
    size_t nonzero;  // kLength: none
  } cases[] = {{kLength}, {0}, {kChunk - 1}, {kChunk}, {kLength - 1}};
  for (const auto& c : cases) {
    std::vector<uint8_t> filler(kLength, 0);
    if (c.nonzero < kLength) filler[c.nonzero] = 9;
    // Sets a second nonzero byte at the end, which must not replace the first one found. When the
    // first is itself the last byte, 9 | 1 is still 9.
    filler.back() |= c.nonzero < kLength ? 1 : 0;
    ZeroScan scan;
    for (size_t at = 0; at < kLength; at += kChunk) {
      scan.Add(filler.data() + at, std::min(kChunk, kLength - at));
    }
    EXPECT_EQ(scan.length(), kLength);
    EXPECT_EQ(scan.first_nonzero(), c.nonzero < kLength
                                        ? std::optional<uint64_t>(c.nonzero)
                                        : std::nullopt);
  }
}

}  // namespace
}  // namespace rovivar
