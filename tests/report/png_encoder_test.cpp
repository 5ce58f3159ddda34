// The page encoder against libpng's reading (through cairo): every picture decodes to the surface
// it was made from, pixel for pixel, whether written as colour or as greyscale, at the sizes where
// the rows made in the pixels' place could overrun the pixels not yet read.
#include "report/cairo/png_encoder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace calha {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

std::uint32_t pixel_at(cairo_surface_t* surface, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(surface) +
                             static_cast<std::size_t>(y) * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

Surface decoded(const std::string& png) {
  struct Reading {
    std::string_view rest;
  } reading{png};
  return Surface(cairo_image_surface_create_from_png_stream(
                     [](void* closure, unsigned char* data, unsigned int length) {
                       auto& left = static_cast<Reading*>(closure)->rest;
                       if (left.size() < length) return CAIRO_STATUS_READ_ERROR;
                       std::memcpy(data, left.data(), length);
                       left.remove_prefix(length);
                       return CAIRO_STATUS_SUCCESS;
                     },
                     &reading),
                 cairo_surface_destroy);
}

TEST(PngEncoder, EveryPictureDecodesToItsPixelsAsColourOrAsGreyscale) {
  enum class Fill { Grey, Colour, OneColouredPixelLast, OneColouredPixelFirst };
  const struct {
    int width, height;
    Fill fill;
    int colour_type;  // 0 greyscale, 2 colour
  } cases[] = {
      {1, 1, Fill::Grey, 0},
      {1, 1, Fill::Colour, 2},
      {1, 5, Fill::Colour, 2},  // one pixel a row: each row only just shorter than its pixels
      {2, 3, Fill::Colour, 2},
      {333, 41, Fill::Colour, 2},
      {333, 41, Fill::Grey, 0},
      {64, 9, Fill::OneColouredPixelLast, 2},
      {64, 9, Fill::OneColouredPixelFirst, 2},
  };
  std::mt19937 random(11);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " fill " +
                 std::to_string(static_cast<int>(c.fill)));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, c.width, c.height),
                    cairo_surface_destroy);
    std::vector<std::uint32_t> expected;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < c.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t level = random() & 0xFF;
        std::uint32_t pixel = level * 0x010101;
        if (c.fill == Fill::Colour) pixel = random() & 0xFFFFFF;
        const bool last = y == c.height - 1 && x == c.width - 1, first = x == 0 && y == 0;
        if ((c.fill == Fill::OneColouredPixelLast && last) ||
            (c.fill == Fill::OneColouredPixelFirst && first))
          pixel ^= 0x000100;
        row[x] = pixel | 0xFF000000;
        expected.push_back(pixel);
      }
    }
    cairo_surface_mark_dirty(surface.get());
    const std::string png = encode_png(data, c.width, c.height, stride);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], c.colour_type);
    const Surface back = decoded(png);
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(back.get()), c.width);
    ASSERT_EQ(cairo_image_surface_get_height(back.get()), c.height);
    std::size_t differing = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        differing +=
            pixel_at(back.get(), x, y) != expected[static_cast<std::size_t>(y) * c.width + x];
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
}  // namespace calha
