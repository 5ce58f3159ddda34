// The deflate blocks against zlib's inflating: literals and copies of every length class and of
// the window's extremes, counts skewed enough that Huffman's codes would pass 15 bits, and more
// tokens than one block holds, each inflate to the bytes they stand for.
#include "report/cairo/deflate_blocks.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace calha {
namespace {

// Raw deflate (no zlib header) inflated; "failed" when zlib finds it invalid.
std::string inflated(const std::string& deflated, std::size_t expected) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return "failed";
  std::string out(expected + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  const bool whole = stream.avail_in == 0;
  inflateEnd(&stream);
  return status == Z_STREAM_END && whole ? out : "failed";
}

// Literals and copies given both to the blocks and to a plain copy of what they mean.
class Stream {
 public:
  Stream() : blocks_(deflated_) {}
  void literals(const std::string& bytes) {
    blocks_.literals(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    plain_ += bytes;
  }
  void repeat(std::size_t length, unsigned distance) {
    blocks_.repeat(length, distance);
    for (std::size_t i = 0; i < length; ++i) plain_ += plain_[plain_.size() - distance];
  }
  void expect_inflates() {
    blocks_.finish();
    const std::string back = inflated(deflated_, plain_.size());
    ASSERT_EQ(back.size(), plain_.size()) << back.substr(0, 10);
    EXPECT_TRUE(back == plain_);
  }

 private:
  std::string deflated_;
  DeflateBlocks blocks_;
  std::string plain_;
};

std::string noise(std::size_t size, std::uint32_t seed) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1664525u + 1013904223u;
    bytes += static_cast<char>(seed >> 24);
  }
  return bytes;
}

TEST(DeflateBlocks, NothingAndSingleLiteralsInflate) {
  Stream{}.expect_inflates();
  Stream one;
  one.literals("x");
  one.expect_inflates();
  Stream every_byte;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  every_byte.literals(all);
  every_byte.expect_inflates();
}

TEST(DeflateBlocks, CopiesOfEveryLengthClassAndTheWindowsEndsInflate) {
  Stream stream;
  stream.literals(noise(32768, 1));
  for (const unsigned distance : {1u, 2u, 3u, 4u, 5u, 255u, 256u, 257u, 5260u, 24577u, 32768u}) {
    for (const std::size_t length :
         {3u, 4u, 10u, 11u, 257u, 258u, 259u, 260u, 261u, 516u, 517u, 518u, 519u, 5000u})
      stream.repeat(length, distance);
    stream.literals(noise(7, distance));
  }
  stream.expect_inflates();
}

// Counts in Fibonacci's sequence make Huffman's tree as deep as there are symbols: the 21 in the
// first block (16,384 tokens) would take codes of 20 bits, past deflate's 15.
TEST(DeflateBlocks, CodesStayWithinFifteenBitsHoweverSkewedTheCounts) {
  Stream stream;
  std::uint32_t previous = 1, count = 1;
  for (int symbol = 0; symbol < 24; ++symbol) {
    stream.literals(std::string(count, static_cast<char>('A' + symbol)));
    const std::uint32_t next = previous + count;
    previous = count;
    count = next;
  }
  stream.expect_inflates();
}

TEST(DeflateBlocks, MoreTokensThanABlockHoldsInflate) {
  Stream stream;
  for (int i = 0; i < 3000; ++i) {
    stream.literals(noise(50, i));
    stream.repeat(3 + i % 300, 1 + i % 40);
  }
  stream.expect_inflates();
}

}  // namespace
}  // namespace calha
