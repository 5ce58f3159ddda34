// The streams made by libdeflate, one compressor kept for the document.
#include <libdeflate.h>

#include <stdexcept>

#include "report/pdf/deflater.h"

namespace calha {
namespace {

// Level 1 is libdeflate's fastest level that still compresses; report content is mostly short
// repeated operators, which compress well even here.
constexpr int kLevel = 1;

libdeflate_compressor* compressor(void* state) {
  return static_cast<libdeflate_compressor*>(state);
}

}  // namespace

// A failed allocation throws here, so every other method can use the compressor without checking
// for null.
Deflater::Deflater() : state_(libdeflate_alloc_compressor(kLevel)) {
  if (!state_) throw std::runtime_error("sem memória para o compressor do PDF");
}

Deflater::~Deflater() { libdeflate_free_compressor(compressor(state_)); }

std::string_view Deflater::deflate(std::string_view bytes) {
  // The bound is the worst-case output size, so compression cannot run out of room; the buffer is
  // reused, which is why the returned view lasts only until the next call.
  out_.resize(libdeflate_zlib_compress_bound(compressor(state_), bytes.size()));
  const std::size_t size = libdeflate_zlib_compress(compressor(state_), bytes.data(), bytes.size(),
                                                    out_.data(), out_.size());
  return {out_.data(), size};
}

}  // namespace calha
