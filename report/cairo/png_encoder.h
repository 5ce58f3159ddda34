// A page's pixels as PNG bytes, encoded for speed: report pages are flat colour (white paper,
// black text, grey rules), whose rows flat_deflate compresses straight from the pixels without a
// row filter; a page with grey pixels only is written as 8-bit greyscale, a third of the bytes.
// Decoded, the picture is the surface's pixel for pixel.
#pragma once

#include <string>

namespace calha {

// `pixels` as cairo keeps a CAIRO_FORMAT_RGB24 surface: rows `stride` bytes apart, each pixel a
// native 32-bit 0x??RRGGBB. The pixels are only read.
std::string encode_png(const unsigned char* pixels, int width, int height, int stride);

}  // namespace calha
