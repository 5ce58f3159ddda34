// One memory device context and one font per face at a 2048-pixel em, whose advances are scaled
// to the size asked for: the widths are then the same at every device resolution, which is what
// lets the screen and the printer draw the same layout.
#include "win32/gdi_text_measurer.h"

#include <stdexcept>

#include "win32/wide.h"

namespace calha::win32 {
namespace {

constexpr int kReferenceEm = 2048;  // pixels: TrueType's own grid, no hinting left to see
constexpr double kMillimetresPerPoint = 25.4 / 72;

double em_millimetres(const calha::TextFont& font) { return font.size * kMillimetresPerPoint; }

}  // namespace

GdiTextMeasurer::GdiTextMeasurer() : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) throw std::runtime_error("Não foi possível medir os textos do relatório.");
  SetMapMode(dc_, MM_TEXT);
}

GdiTextMeasurer::~GdiTextMeasurer() {
  for (auto& [key, face] : faces_) DeleteObject(face.font);
  DeleteDC(dc_);
}

HFONT GdiTextMeasurer::create_font(const calha::TextFont& font, int em_pixels) {
  LOGFONTW log{};
  log.lfHeight = -em_pixels;
  log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = font.italic;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  log.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring name = widen(font.family).substr(0, LF_FACESIZE - 1);
  name.copy(log.lfFaceName, name.size());
  return CreateFontIndirectW(&log);
}

const GdiTextMeasurer::Face& GdiTextMeasurer::face(const calha::TextFont& font) const {
  Face& made = faces_[{font.family, font.bold, font.italic}];
  if (made.font) return made;
  made.font = create_font(font, kReferenceEm);
  SelectObject(dc_, made.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  made.ascent = static_cast<double>(metrics.tmAscent) / kReferenceEm;
  made.descent = static_cast<double>(metrics.tmDescent) / kReferenceEm;
  return made;
}

std::vector<double> GdiTextMeasurer::advances(const calha::TextFont& font,
                                              std::wstring_view text) const {
  std::vector<double> widths(text.size());
  if (text.empty()) return widths;
  SelectObject(dc_, face(font).font);
  std::vector<INT> ends(text.size());
  SIZE size{};
  GetTextExtentExPointW(dc_, text.data(), static_cast<int>(text.size()), 0, nullptr, ends.data(),
                        &size);
  const double scale = em_millimetres(font) / kReferenceEm;
  int previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    widths[i] = (ends[i] - previous) * scale;
    previous = ends[i];
  }
  return widths;
}

double GdiTextMeasurer::text_width(const calha::TextFont& font, std::string_view utf8) const {
  if (utf8.empty()) return 0;
  const std::wstring text = widen(utf8);
  SelectObject(dc_, face(font).font);
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size.cx * em_millimetres(font) / kReferenceEm;
}

FontMetrics GdiTextMeasurer::metrics(const calha::TextFont& font) const {
  const Face& made = face(font);
  return {made.ascent * em_millimetres(font), made.descent * em_millimetres(font)};
}

}  // namespace calha::win32
