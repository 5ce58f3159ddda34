// The streams made by zlib's one-call compression; zlib keeps no state between streams.
#include <zlib.h>

#include <stdexcept>

#include "report/pdf/deflater.h"

namespace calha {

Deflater::Deflater() : state_(nullptr) {}

Deflater::~Deflater() = default;

std::string_view Deflater::deflate(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  out_.resize(size);
  const int result = compress2(reinterpret_cast<Bytef*>(out_.data()), &size,
                               reinterpret_cast<const Bytef*>(bytes.data()),
                               static_cast<uLong>(bytes.size()), Z_BEST_SPEED);
  if (result != Z_OK) throw std::runtime_error("sem memória para o compressor do PDF");
  return {out_.data(), size};
}

}  // namespace calha
