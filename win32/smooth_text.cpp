// A run drawn `factor` times larger, white on black, on a scratch bitmap: at that size the font
// is anti-aliased and barely hinted, and the characters' places are rounded to 1/factor of a
// pixel. Each block of factor x factor pixels averages to one pixel's coverage, which GdiAlphaBlend
// lays over what the page already holds (a filled box, a rule) in the text's colour.
#include "win32/smooth_text.h"

#include <algorithm>
#include <cmath>

namespace calha::win32 {
namespace {

// An em this many pixels high and larger is drawn by GDI itself: anti-aliased by every font's
// own table, its outlines no longer bent by hinting, its places off by at most 1/64 of the em.
constexpr double kSmoothEm = 32;
constexpr int kLargestFactor = 8;

}  // namespace

int SmoothText::factor(double em_pixels) {
  if (em_pixels >= kSmoothEm) return 1;
  if (em_pixels <= kSmoothEm / kLargestFactor) return kLargestFactor;
  return static_cast<int>(std::ceil(kSmoothEm / em_pixels));
}

SmoothText::~SmoothText() {
  large_.release();
  small_.release();
}

void SmoothText::Canvas::release() {
  if (!dc) return;
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  *this = {};
}

void SmoothText::Canvas::fit(int wanted_width, int wanted_height) {
  if (wanted_width <= width && wanted_height <= height) return;
  const int new_width = std::max(wanted_width, width);
  const int new_height = std::max(wanted_height, height);
  release();
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), new_width, -new_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  dc = CreateCompatibleDC(nullptr);
  void* pixels = nullptr;
  bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap) {
    DeleteDC(dc);
    *this = {};
    return;
  }
  previous = SelectObject(dc, bitmap);
  bits = static_cast<std::uint32_t*>(pixels);
  width = new_width;
  height = new_height;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

void SmoothText::draw(HDC dc, std::wstring_view run, HFONT font, int factor, POINT origin,
                      const std::vector<INT>& steps, RECT bounds) {
  RECT visible{};
  if (GetClipBox(dc, &visible) == ERROR || !IntersectRect(&bounds, &bounds, &visible)) return;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  large_.fit(width * factor, height * factor);
  small_.fit(width, height);
  if (!large_.bits || !small_.bits) return;
  for (int row = 0; row < height * factor; ++row) {
    std::uint32_t* line = large_.bits + static_cast<std::size_t>(row) * large_.width;
    std::fill(line, line + width * factor, 0u);
  }
  // The font goes back out of the scratch context at once: its owner deletes it when it likes,
  // and a font still selected into a context cannot be deleted.
  const HGDIOBJ before = SelectObject(large_.dc, font);
  ExtTextOutW(large_.dc, origin.x - bounds.left * factor, origin.y - bounds.top * factor, 0,
              nullptr, run.data(), static_cast<UINT>(run.size()), steps.data());
  SelectObject(large_.dc, before);
  GdiFlush();

  const COLORREF colour = GetTextColor(dc);
  const unsigned red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
  const unsigned block = static_cast<unsigned>(factor * factor);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = small_.bits + static_cast<std::size_t>(y) * small_.width;
    for (int x = 0; x < width; ++x) {
      unsigned sum = 0;
      for (int dy = 0; dy < factor; ++dy) {
        const std::uint32_t* in =
            large_.bits + static_cast<std::size_t>(y * factor + dy) * large_.width + x * factor;
        for (int dx = 0; dx < factor; ++dx) sum += in[dx] >> 8 & 0xFF;
      }
      const unsigned cover = sum / block;
      // Premultiplied, as GdiAlphaBlend takes a bitmap with its own alpha.
      out[x] =
          cover << 24 | red * cover / 255 << 16 | green * cover / 255 << 8 | blue * cover / 255;
    }
  }
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, bounds.left, bounds.top, width, height, small_.dc, 0, 0, width, height, blend);
}

}  // namespace calha::win32
