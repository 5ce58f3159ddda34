// Each display-list item drawn by GDI calls in device pixels from the page's millimetres; text
// smaller than GDI draws evenly goes through SmoothText on screens and bitmaps, never into a
// printer's or a metafile's records; fonts are cached by face, style and pixel size (dropped all
// at once past a bound, so zooming keeps few) and solid brushes are our own, so that printers that
// spool metafiles get the right colours.
#include "win32/gdi_painter.h"

#include <algorithm>
#include <cmath>

#include "report/text_placement.h"
#include "win32/wide.h"

namespace calha::win32 {
namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;
constexpr std::size_t kMostFonts = 64;  // zooming through every size keeps no more

COLORREF colour_ref(Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

// The distance from each character to the next, in pixels at `pixels_per_mm`, from each one's
// place on the page (`left` plus the advances before it) rounded once: rounding never piles up
// along a line.
std::vector<INT> steps(const std::vector<double>& advances, double left, double pixels_per_mm) {
  std::vector<INT> dx(advances.size());
  double at = left;
  long pixel = std::lround(at * pixels_per_mm);
  for (std::size_t i = 0; i < advances.size(); ++i) {
    at += advances[i];
    const long next = std::lround(at * pixels_per_mm);
    dx[i] = static_cast<INT>(next - pixel);
    pixel = next;
  }
  return dx;
}

}  // namespace

GdiPainter::GdiPainter(const GdiTextMeasurer& measurer) : measurer_(measurer) {}

GdiPainter::~GdiPainter() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  for (auto& [colour, brush] : brushes_) DeleteObject(brush);
}

// Solid brushes of our own rather than the DC brush: metafiles, and so printers that spool them,
// do not record the DC brush's colour.
void GdiPainter::fill(HDC dc, RECT box, COLORREF colour) {
  HBRUSH& brush = brushes_[colour];
  if (!brush) brush = CreateSolidBrush(colour);
  FillRect(dc, &box, brush);
}

long GdiPainter::x(double mm) const { return origin_.x + std::lround(mm * scale_); }
long GdiPainter::y(double mm) const { return origin_.y + std::lround(mm * scale_); }

HFONT GdiPainter::font(const calha::TextFont& wanted, int em_pixels) {
  const auto key = std::make_tuple(wanted.family, wanted.bold, wanted.italic, em_pixels);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  if (fonts_.size() >= kMostFonts) {
    for (auto& [old, made] : fonts_) DeleteObject(made);
    fonts_.clear();
  }
  return fonts_[key] = GdiTextMeasurer::create_font(wanted, em_pixels);
}

void GdiPainter::paint(HDC dc, const Page& page, double pixels_per_mm, POINT origin,
                       bool thumbnail) {
  scale_ = pixels_per_mm;
  origin_ = origin;
  // A metafile answers for its reference device, a screen: it is asked what it is first.
  const DWORD kind = GetObjectType(dc);
  smooth_ =
      kind != OBJ_ENHMETADC && kind != OBJ_METADC && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY;
  const int saved = SaveDC(dc);
  fill(dc, {x(0), y(0), x(page.width()), y(page.height())}, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  for (const DisplayItem& item : page.items()) {
    if (const auto* run = std::get_if<TextItem>(&item)) {
      if (!thumbnail) {
        text(dc, page, *run);
      } else if (run->size > 0) {
        const float middle = run->box.top + 1.2f;
        fill(dc, {x(run->box.left), y(middle), x(run->box.right()), y(middle) + 1},
             RGB(150, 150, 150));
      }
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      bar(dc, line->x1, line->y1, line->x2, line->y2, line->weight, RGB(0, 0, 0));
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
      const Box& box = rect->box;
      if (rect->fill)
        fill(dc, {x(box.left), y(box.top), x(box.right()), y(box.bottom())},
             colour_ref(*rect->fill));
      if (rect->pen_weight > 0) {
        const float w = rect->pen_weight;
        bar(dc, box.left, box.top, box.right(), box.top, w, RGB(0, 0, 0));
        bar(dc, box.left, box.bottom(), box.right(), box.bottom(), w, RGB(0, 0, 0));
        bar(dc, box.left, box.top, box.left, box.bottom(), w, RGB(0, 0, 0));
        bar(dc, box.right(), box.top, box.right(), box.bottom(), w, RGB(0, 0, 0));
      }
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
      picture(dc, page, *image);
    }
  }
  RestoreDC(dc, saved);
}

// A rule: a bar as thick as its weight (at least a pixel) centred on the line; a slanted one with
// a geometric pen.
void GdiPainter::bar(HDC dc, double x1, double y1, double x2, double y2, float weight,
                     COLORREF colour) {
  const double thickness = std::max(1.0, weight * kMillimetresPerPoint * scale_);
  const double half = thickness / 2 / scale_;  // mm
  const long pixels = std::lround(thickness);
  if (y1 == y2) {
    const long top = y(y1 - half);
    fill(dc, {x(std::min(x1, x2)), top, x(std::max(x1, x2)), top + pixels}, colour);
    return;
  }
  if (x1 == x2) {
    const long left = x(x1 - half);
    fill(dc, {left, y(std::min(y1, y2)), left + pixels, y(std::max(y1, y2))}, colour);
    return;
  }
  LOGBRUSH brush{BS_SOLID, colour, 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(pixels),
                          &brush, 0, nullptr);
  HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, x(x1), y(y1), nullptr);
  LineTo(dc, x(x2), y(y2));
  SelectObject(dc, previous);
  DeleteObject(pen);
}

void GdiPainter::text(HDC dc, const Page& page, const TextItem& item) {
  const std::wstring run = widen(page.text(item));
  if (run.empty()) return;
  const calha::TextFont& wanted = page.font(item.font);
  const std::vector<double> advances = measurer_.advances(wanted, run);
  double width = 0;
  for (double advance : advances) width += advance;
  const FontMetrics metrics = measurer_.metrics(wanted);
  const TextPlacement placed = place_text(item, width, metrics.ascent, metrics.line_height());
  const double em = wanted.size * kMillimetresPerPoint * scale_;
  RECT clip{};
  if (placed.clip) {
    const Box& cut = *placed.clip;
    clip = {x(cut.left), y(cut.top), x(cut.right()), y(cut.bottom())};
  }
  const int factor = smooth_ ? SmoothText::factor(em) : 1;
  if (factor > 1) {
    // What the run may cover: its box on the baseline, widened for the characters that reach
    // past their advances (italics, a "j").
    const long reach = static_cast<long>(std::ceil(em / 2));
    RECT bounds{x(placed.left) - reach, y(placed.baseline - metrics.ascent) - 1,
                x(placed.left + width) + reach, y(placed.baseline + metrics.descent) + 2};
    if (placed.clip) IntersectRect(&bounds, &bounds, &clip);
    const double fine = scale_ * factor;
    smooth_text_.draw(
        dc, run, font(wanted, static_cast<int>(std::lround(em * factor))), factor,
        {origin_.x * factor + std::lround(placed.left * fine), y(placed.baseline) * factor},
        steps(advances, placed.left, fine), bounds);
    return;
  }
  SelectObject(dc, font(wanted, std::max(1, static_cast<int>(std::lround(em)))));
  const std::vector<INT> dx = steps(advances, placed.left, scale_);
  ExtTextOutW(dc, x(placed.left), y(placed.baseline), placed.clip ? ETO_CLIPPED : 0,
              placed.clip ? &clip : nullptr, run.data(), static_cast<UINT>(run.size()), dx.data());
}

void GdiPainter::picture(HDC dc, const Page& page, const ImageItem& item) {
  const auto& shared = page.images()[item.image];
  const Image& image = *shared;
  if (image.width <= 0 || image.height <= 0) return;
  Picture& entry = pictures_[shared.get()];
  if (entry.on_white.empty()) {
    entry.image = shared;
    entry.on_white.reserve(image.pixels.size());
    for (std::uint32_t pixel : image.pixels) {
      const std::uint32_t alpha = pixel >> 24;
      const auto channel = [&](int shift) {
        const std::uint32_t value = pixel >> shift & 0xFF;
        return (value * alpha + 255 * (255 - alpha)) / 255 << shift;
      };
      entry.on_white.push_back(channel(16) | channel(8) | channel(0));
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const Box& box = item.box;
  const long left = x(box.left), top = y(box.top);
  StretchDIBits(dc, left, top, x(box.right()) - left, y(box.bottom()) - top, 0, 0, image.width,
                image.height, entry.on_white.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace calha::win32
