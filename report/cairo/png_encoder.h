// A page's pixels as PNG bytes, encoded for speed: report pages are flat colour (white paper,
// black text, grey rules), where filtering each row buys nothing and deflate's fastest level
// compresses as well as slower ones; a page with grey pixels only is written as 8-bit greyscale,
// a third of the bytes to compress. Decoded, the picture is the surface's pixel for pixel.
#pragma once

#include <string>

namespace calha {

// `pixels` as cairo keeps a CAIRO_FORMAT_RGB24 surface: rows `stride` bytes apart, each pixel a
// native 32-bit 0x??RRGGBB. The pixels are the encoder's scratch: the PNG's rows, shorter, are
// made in their place (no second page in memory), so they are gone afterwards.
std::string encode_png(unsigned char* pixels, int width, int height, int stride);

}  // namespace calha
