// The zlib streams of a PDF (FlateDecode), at a fast level: a report is mostly short texts and
// rules, which compress well at any level. Natively libdeflate makes them, faster than zlib at
// the same ratio; on Windows zlib from Debian's mingw packages, linked into the library.
#pragma once

#include <string_view>
#include <vector>

namespace calha {

class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The bytes as one zlib stream, valid until the next call.
  std::string_view deflate(std::string_view bytes);

 private:
  void* state_;
  std::vector<char> out_;
};

}  // namespace calha
