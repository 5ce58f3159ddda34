// Small text on the screen, drawn evenly: GDI draws a font a few pixels high with its outlines
// snapped to whole pixels (and, where the font's own table asks, without anti-aliasing), so
// letters stand unevenly and bold barely differs from regular. A run is drawn instead several times
// larger on a scratch bitmap, each character at its place to a fraction of a pixel, and averaged
// down to how much of each screen pixel it covers, which is then laid over the page.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace calha::win32 {

class SmoothText {
 public:
  SmoothText() = default;
  ~SmoothText();
  SmoothText(const SmoothText&) = delete;
  SmoothText& operator=(const SmoothText&) = delete;

  // How many times larger a run of an em `em_pixels` high is drawn; 1 when the device draws a
  // font that size well itself.
  static int factor(double em_pixels);

  // Draws `run` in the device context's text colour and `font`, whose em is `factor` times the
  // size wanted. `origin` is the first character's place on its baseline and `steps` each one's
  // distance to the next, in 1/`factor` device pixels; nothing is drawn outside `bounds` (device
  // pixels).
  void draw(HDC dc, std::wstring_view run, HFONT font, int factor, POINT origin,
            const std::vector<INT>& steps, RECT bounds);

 private:
  // A 32-bit bitmap selected into a memory device context, grown as runs need.
  struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    void fit(int wanted_width, int wanted_height);
    void release();
  };

  Canvas large_;  // the run drawn `factor` times larger, white on black
  Canvas small_;  // its coverage at the device's pixels, in the text colour
};

}  // namespace calha::win32
