// The zlib stream of a page's PNG rows (each its filter byte, 0, then the pixels' bytes) made
// straight from the page's 32-bit pixels, for flat colour: a row like the one above is a run of
// matches one row back; within a row the runs of pixels like the one above or the one to the left,
// and pixels seen a little earlier, are matches too; only the rest are sent as literals.
#pragma once

#include <string>

namespace calha {

// Appends to `out` the zlib stream of the rows of `pixels`, kept as cairo keeps a
// CAIRO_FORMAT_RGB24 surface (rows `stride` bytes apart, each pixel a native 32-bit 0x??RRGGBB,
// the top byte unused): 3 bytes a pixel (red, green, blue), or 1 when `grey` (the blue byte, the
// caller having seen that every pixel is grey).
void append_flat_zlib(std::string& out, const unsigned char* pixels, int width, int height,
                      int stride, bool grey);

}  // namespace calha
