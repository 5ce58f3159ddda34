// Matches found by comparing 32-bit pixels, not by searching bytes: on a page of white paper, text
// and rules nearly every pixel repeats the one above or the one to the left, which deflate says
// with a match one row back (the row's length, while that is within deflate's 32 KB window) or
// one pixel back. A row of literals is made into bytes in a scratch row, which also gives its
// Adler-32 sums; a row like the one above reuses the sums of the last row made.
#include "report/cairo/flat_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "report/cairo/deflate_blocks.h"

namespace calha {
namespace {

static_assert(std::endian::native == std::endian::little,
              "a pixel's bytes are made by reversing its word");

constexpr std::size_t kWindow = 32768;
constexpr std::uint32_t kAdlerModulus = 65521;

bool same(std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0xFFFFFF) == 0; }

// How many pixels from the first are alike in `a` and `b`, two at a time.
int alike(const std::uint32_t* a, const std::uint32_t* b, int count) {
  int x = 0;
  for (; x + 2 <= count; x += 2) {
    std::uint64_t u, v;
    std::memcpy(&u, a + x, 8);
    std::memcpy(&v, b + x, 8);
    if (const std::uint64_t differ = (u ^ v) & 0x00FFFFFF00FFFFFF)
      return x + ((differ & 0xFFFFFF) ? 0 : 1);
  }
  if (x < count && same(a[x], b[x])) ++x;
  return x;
}

class PageDeflater {
 public:
  PageDeflater(std::string& out, int width, bool grey)
      : blocks_(out),
        width_(width),
        pixel_bytes_(grey ? 1 : 3),
        row_bytes_(static_cast<std::size_t>(width) * pixel_bytes_ + 1),
        bytes_(row_bytes_ + 1) {}  // a pixel's 3 bytes are stored as 4, the last overwritten

  static bool reaches_row_above(int width, bool grey) {
    return static_cast<std::size_t>(width) * (grey ? 1 : 3) + 1 <= kWindow;
  }

  // `above` is the row above, or null for the first row or when it is out of reach.
  void row(const std::uint32_t* pixels, const std::uint32_t* above) {
    if (above && std::memcmp(pixels, above, static_cast<std::size_t>(width_) * 4) == 0) {
      run(row_bytes_, row_bytes_, bytes_.data());  // bytes_ still holds a row like it
      add_row_sums();
      return;
    }
    make_bytes(pixels);
    add_row_sums();
    if (above) {
      run(row_bytes_, 1, bytes_.data());  // the filter byte, the same as the one above
    } else {
      flush_run();
      blocks_.literals(bytes_.data(), 1);
    }
    const unsigned char* bytes = bytes_.data() + 1;
    for (int x = 0; x < width_;) {
      const int up = above ? alike(pixels + x, above + x, width_ - x) : 0;
      const int left = x > 0 ? alike(pixels + x, pixels + x - 1, width_ - x) : 0;
      if (up == 0 && left == 0) {
        int end = x + 1;
        while (end < width_ && !same(pixels[end], pixels[end - 1]) &&
               !(above && same(pixels[end], above[end])))
          ++end;
        flush_run();
        blocks_.literals(bytes + x * pixel_bytes_, (end - x) * pixel_bytes_);
        x = end;
      } else if (left >= up) {  // the nearer copy: a shorter distance code
        run(pixel_bytes_, left * pixel_bytes_, bytes + x * pixel_bytes_);
        x += left;
      } else {
        run(row_bytes_, up * pixel_bytes_, bytes + x * pixel_bytes_);
        x += up;
      }
    }
  }

  // The last matches, the blocks' end and the Adler-32 of every row.
  void finish(std::string& out) {
    flush_run();
    blocks_.finish();
    const std::uint32_t adler = adler_b_ << 16 | adler_a_;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(adler >> shift & 0xFF);
  }

 private:
  // Runs of the same distance that follow each other (rows alike, and a row's last pixels like
  // the ones above followed by the next row's filter byte) make one run; a run of fewer than 3
  // bytes, too short for a match, goes out as its bytes.
  void run(std::size_t distance, std::size_t length, const unsigned char* bytes) {
    if (distance != run_distance_) {
      flush_run();
      run_distance_ = distance;
    }
    if (run_length_ + length < 3) std::memcpy(run_bytes_ + run_length_, bytes, length);
    run_length_ += length;
  }

  void flush_run() {
    if (run_length_ >= 3)
      blocks_.repeat(run_length_, static_cast<unsigned>(run_distance_));
    else
      blocks_.literals(run_bytes_, run_length_);
    run_length_ = 0;
    run_distance_ = 0;
  }

  // The row's bytes after its filter byte, and their Adler-32 sums: the plain sum S and the sum
  // of the running sums W, which adler32 started at (1, 0) leaves as (1 + S, n + W).
  void make_bytes(const std::uint32_t* pixels) {
    unsigned char* out = bytes_.data() + 1;
    if (pixel_bytes_ == 1) {
      for (int x = 0; x < width_; ++x) out[x] = static_cast<unsigned char>(pixels[x]);
    } else {
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t rgb = __builtin_bswap32(pixels[x]) >> 8;  // red first in memory
        std::memcpy(out + 3 * x, &rgb, 4);
      }
    }
    const std::uint32_t sums = libdeflate_adler32(1, bytes_.data(), row_bytes_);
    row_sum_ = ((sums & 0xFFFF) + kAdlerModulus - 1) % kAdlerModulus;
    row_running_ = ((sums >> 16) + kAdlerModulus - row_bytes_ % kAdlerModulus) % kAdlerModulus;
  }

  // Adler-32 after n more bytes of sums S and W: A + S and B + n A + W.
  void add_row_sums() {
    adler_b_ = static_cast<std::uint32_t>(
        (adler_b_ + row_bytes_ % kAdlerModulus * std::uint64_t{adler_a_} + row_running_) %
        kAdlerModulus);
    adler_a_ = (adler_a_ + row_sum_) % kAdlerModulus;
  }

  DeflateBlocks blocks_;
  const int width_;
  const int pixel_bytes_;
  const std::size_t row_bytes_;
  std::vector<unsigned char> bytes_;  // the last row made: its filter byte, 0, then its pixels'
  std::uint32_t row_sum_ = 0, row_running_ = 0;
  std::uint32_t adler_a_ = 1, adler_b_ = 0;
  std::size_t run_distance_ = 0, run_length_ = 0;
  unsigned char run_bytes_[2];
};

}  // namespace

void append_flat_zlib(std::string& out, const unsigned char* pixels, int width, int height,
                      int stride, bool grey) {
  out += "\x78\x01";  // deflate, 32 KB window, fastest compression; the two bytes a multiple of 31
  PageDeflater page(out, width, grey);
  const bool reach = PageDeflater::reaches_row_above(width, grey);
  const auto row_of = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
  };
  for (int y = 0; y < height; ++y) page.row(row_of(y), y > 0 && reach ? row_of(y - 1) : nullptr);
  page.finish(out);
}

}  // namespace calha
