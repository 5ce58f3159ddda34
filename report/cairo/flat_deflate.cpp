// Matches found by comparing 32-bit pixels, not by searching bytes: on a page of white paper, text
// and rules nearly every pixel repeats the one above or the one to the left, which deflate says
// with a match one row back (the row's length, while that is within deflate's 32 KB window) or
// one pixel back; most others repeat pixels seen a little earlier. A row not like the one above
// is made into bytes in a scratch row, for its literals and its Adler-32 sums; a row like the one
// above reuses the sums of the last row made.
#include "report/cairo/flat_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __x86_64__
#include <immintrin.h>
#endif

#include "report/cairo/deflate_blocks.h"

namespace calha {
namespace {

static_assert(std::endian::native == std::endian::little,
              "a pixel's bytes are made by reversing its word");

constexpr std::size_t kWindow = 32768;
constexpr std::uint32_t kAdlerModulus = 65521;
// Runs of fewer pixels like the one above or to the left than this are weighed against a copy from
// further back; a longer one is taken as it is (the copy is seldom longer, and looking costs).
constexpr int kFarTry = 16;

bool same(std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0xFFFFFF) == 0; }

// How many pixels from the first are alike in `a` and `b`: four at a time with SSE2 on x86-64
// (which always has it), two at a time elsewhere.
int alike(const std::uint32_t* a, const std::uint32_t* b, int count) {
  int x = 0;
#ifdef __x86_64__
  const __m128i colour = _mm_set1_epi32(0xFFFFFF);
  for (; x + 4 <= count; x += 4) {
    const __m128i differ =
        _mm_and_si128(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x))),
                      colour);
    const auto same_bytes =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(differ, _mm_setzero_si128())));
    if (same_bytes != 0xFFFF) return x + std::countr_one(same_bytes) / 4;
  }
#endif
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

// The red, green and blue bytes of `count` pixels, each pixel's 3 stored as 4 (the 4th overwritten
// by the next pixel's).
void rgb_bytes(const std::uint32_t* pixels, int count, unsigned char* out) {
  for (int x = 0; x < count; ++x) {
    const std::uint32_t rgb = __builtin_bswap32(pixels[x]) >> 8;  // red first in memory
    std::memcpy(out + 3 * x, &rgb, 4);
  }
}

// The blue byte of `count` grey pixels: 16 at a time with SSE2's packing on x86-64.
void grey_bytes(const std::uint32_t* pixels, int count, unsigned char* out) {
  int x = 0;
#ifdef __x86_64__
  const __m128i blue = _mm_set1_epi32(0xFF);
  const auto four = [&](int at) {
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + at)), blue);
  };
  for (; x + 16 <= count; x += 16) {
    const __m128i first = _mm_packs_epi32(four(x), four(x + 4));
    const __m128i second = _mm_packs_epi32(four(x + 8), four(x + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(first, second));
  }
#endif
  for (; x < count; ++x) out[x] = static_cast<unsigned char>(pixels[x]);
}

#ifdef __x86_64__
// Four pixels at a time with SSSE3's byte shuffle (x86-64 processors since 2006 have it), 16 bytes
// stored for their 12.
__attribute__((target("ssse3"))) void rgb_bytes_ssse3(const std::uint32_t* pixels, int count,
                                                      unsigned char* out) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm_shuffle_epi8(four, order));
  }
  rgb_bytes(pixels + x, count - x, out + 3 * x);
}
#endif

// Where pixels outside long runs were last seen, by the first one or two pixels from there (a
// slot a key; a later place takes the slot). The same glyph drawn again further along a line of
// text is the same run of pixels a few hundred bytes back; an antialiased edge's grey is mostly
// one seen a few pixels before, and a copy of 3 bytes costs less than 3 literals.
class RecentPixels {
 public:
  struct Place {
    int y = -1, x = 0;
  };

  explicit RecentPixels(int key_pixels) : key_pixels_(key_pixels) {}

  // The place last seen with the key at `pixels`, and `here` kept in its stead.
  Place swap(const std::uint32_t* pixels, Place here) {
    std::uint32_t key = (pixels[0] & 0xFFFFFF) * 0x9E3779B1u;
    if (key_pixels_ == 2) key ^= (pixels[1] & 0xFFFFFF) * 0x85EBCA77u;
    Place& slot = places_[key >> (32 - kBits)];
    const Place seen = slot;
    slot = here;
    return seen;
  }

 private:
  static constexpr int kBits = 14;
  const int key_pixels_;
  std::vector<Place> places_ = std::vector<Place>(1 << kBits);
};

class PageDeflater {
 public:
  PageDeflater(std::string& out, const unsigned char* pixels, int width, int stride, bool grey)
      : blocks_(out),
        pixels_(pixels),
        stride_(stride),
        width_(width),
        pixel_bytes_(grey ? 1 : 3),
        row_bytes_(static_cast<std::size_t>(width) * pixel_bytes_ + 1),
        reach_above_(row_bytes_ <= kWindow),
        shortest_copy_(grey ? 4 : 2),
        bytes_(row_bytes_ + 4) {}  // the last 4 pixels' 12 bytes may be stored as 16

  void row(int y) {
    const std::uint32_t* pixels = row_of(y);
    const std::uint32_t* above = y > 0 && reach_above_ ? row_of(y - 1) : nullptr;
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
    int literals_from = -1;  // the first of the literal pixels not yet sent
    const auto copy = [&](int x, std::size_t distance, int count) {
      if (literals_from >= 0) {
        blocks_.literals(bytes + literals_from * pixel_bytes_, (x - literals_from) * pixel_bytes_);
        literals_from = -1;
      }
      run(distance, static_cast<std::size_t>(count) * pixel_bytes_, bytes + x * pixel_bytes_);
      return x + count;
    };
    for (int x = 0; x < width_;) {
      const int left = x > 0 && same(pixels[x], pixels[x - 1])
                           ? alike(pixels + x, pixels + x - 1, width_ - x)
                           : 0;
      // Pixels like the one to the left are all alike: those above can make a longer run only if
      // the run's last pixel and the one after it are like the ones above.
      const bool up_may_be_longer =
          above && same(pixels[x], above[x]) &&
          (left == 0 || (x + left < width_ && same(pixels[x + left], above[x + left]) &&
                         same(pixels[x + left - 1], above[x + left - 1])));
      const int up = up_may_be_longer ? alike(pixels + x, above + x, width_ - x) : 0;
      const int nearest = std::max(up, left);
      if (nearest < kFarTry && x + 1 < width_) {
        const Copy far = earlier(runs_seen_, y, x, shortest_copy_);
        if (far.count > nearest) {
          x = copy(x, far.distance, far.count);
          continue;
        }
      }
      if (left > 0 && left >= up) {  // the nearer copy: a shorter distance code
        x = copy(x, pixel_bytes_, left);
        continue;
      }
      if (up > 0) {
        x = copy(x, row_bytes_, up);
        continue;
      }
      if (pixel_bytes_ == 3) {  // a grey pixel is one byte, too short for a copy
        const Copy colour = earlier(colours_seen_, y, x, 1);
        if (colour.count > 0) {
          x = copy(x, colour.distance, colour.count);
          continue;
        }
      }
      if (literals_from < 0) {
        flush_run();
        literals_from = x;
      }
      ++x;
    }
    if (literals_from >= 0)
      blocks_.literals(bytes + literals_from * pixel_bytes_,
                       (width_ - literals_from) * pixel_bytes_);
  }

  // The last matches, the blocks' end and the Adler-32 of every row.
  void finish(std::string& out) {
    flush_run();
    blocks_.finish();
    const std::uint32_t adler = adler_b_ << 16 | adler_a_;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(adler >> shift & 0xFF);
  }

 private:
  struct Copy {
    int count = 0;
    std::size_t distance = 0;
  };

  // The pixels from (x, y) like those at the place `seen` last saw with their key, if at least
  // `least` and within the window; the place (x, y) kept instead.
  Copy earlier(RecentPixels& seen, int y, int x, int least) {
    const RecentPixels::Place place = seen.swap(row_of(y) + x, {y, x});
    if (place.y < 0) return {};
    const std::size_t distance =
        static_cast<std::size_t>(y - place.y) * row_bytes_ + (x - place.x) * pixel_bytes_;
    if (distance > kWindow) return {};
    const int count =
        alike(row_of(y) + x, row_of(place.y) + place.x, width_ - std::max(x, place.x));
    return count >= least ? Copy{count, distance} : Copy{};
  }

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
      grey_bytes(pixels, width_, out);
    } else {
#ifdef __x86_64__
      if (__builtin_cpu_supports("ssse3"))
        rgb_bytes_ssse3(pixels, width_, out);
      else
        rgb_bytes(pixels, width_, out);
#else
      rgb_bytes(pixels, width_, out);
#endif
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

  const std::uint32_t* row_of(int y) const {
    return reinterpret_cast<const std::uint32_t*>(pixels_ + static_cast<std::size_t>(y) * stride_);
  }

  DeflateBlocks blocks_;
  const unsigned char* const pixels_;
  const int stride_;
  const int width_;
  const int pixel_bytes_;
  const std::size_t row_bytes_;
  const bool reach_above_;   // whether a match one row back is within deflate's window
  const int shortest_copy_;  // in pixels, of a copy from further back than the row above
  RecentPixels runs_seen_{2}, colours_seen_{1};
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
  PageDeflater page(out, pixels, width, stride, grey);
  for (int y = 0; y < height; ++y) page.row(y);
  page.finish(out);
}

}  // namespace calha
