#include "report/pdf/content_stream.h"

#include <charconv>
#include <cmath>

namespace calha {
namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

}  // namespace

void ContentStream::reset(double page_height_mm) {
  out_.clear();
  page_height_ = page_height_mm;
  line_width_ = -1;
  fill_.reset();
  font_.clear();
  size_ = 0;
}

// Hundredths of a point, trailing zeros dropped: "12", "12.5", "-0.25".
void ContentStream::number(double points) {
  long long hundredths = std::llround(points * 100);
  if (hundredths < 0) {
    out_ += '-';
    hundredths = -hundredths;
  }
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr);
  const int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    out_ += '.';
    out_ += static_cast<char>('0' + fraction / 10);
    if (fraction % 10) out_ += static_cast<char>('0' + fraction % 10);
  }
  out_ += ' ';
}

void ContentStream::x(double mm) { number(mm * kPointsPerMillimetre); }
void ContentStream::y(double mm) { number((page_height_ - mm) * kPointsPerMillimetre); }
void ContentStream::length(double mm) { number(mm * kPointsPerMillimetre); }

void ContentStream::line_width(float points) {
  if (points == line_width_) return;
  line_width_ = points;
  number(points);
  op("w\n");
}

void ContentStream::fill(Colour colour) {
  if (fill_ == colour) return;
  fill_ = colour;
  for (std::uint8_t channel : {colour.red, colour.green, colour.blue}) number(channel / 255.0);
  op("rg\n");
}

void ContentStream::line(const LineItem& line) {
  line_width(line.weight);
  x(line.x1);
  y(line.y1);
  op("m ");
  x(line.x2);
  y(line.y2);
  op("l S\n");
}

void ContentStream::rect(const RectItem& rect) {
  if (!rect.fill && rect.pen_weight <= 0) return;
  if (rect.fill) fill(*rect.fill);
  if (rect.pen_weight > 0) line_width(rect.pen_weight);
  x(rect.box.left);
  y(rect.box.bottom());
  length(rect.box.width);
  length(rect.box.height);
  op(!rect.fill ? "re S\n" : rect.pen_weight > 0 ? "re B\n" : "re f\n");
}

void ContentStream::image(const Box& box, std::string_view name) {
  op("q ");
  length(box.width);
  op("0 0 ");
  length(box.height);
  x(box.left);
  y(box.bottom());
  op("cm /");
  op(name);
  op(" Do Q\n");
}

void ContentStream::text(std::string_view font, double size, double left, double baseline,
                         std::span<const std::uint16_t> glyphs, const std::optional<Box>& clip) {
  // State set before the clip's q survives its Q.
  fill(kBlack);
  if (font != font_ || size != size_) {
    font_ = font;
    size_ = size;
    op("/");
    op(font);
    op(" ");
    number(size);
    op("Tf\n");
  }
  if (clip) {
    op("q ");
    x(clip->left);
    y(clip->bottom());
    length(clip->width);
    length(clip->height);
    op("re W n\n");
  }
  op("BT ");
  x(left);
  y(baseline);
  op("Td (");
  for (std::uint16_t glyph : glyphs) {
    for (const char byte : {static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF)}) {
      switch (byte) {
        case '(':
        case ')':
        case '\\':
          out_ += '\\';
          out_ += byte;
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\n':
          out_ += "\\n";
          break;
        default:
          out_ += byte;
      }
    }
  }
  op(") Tj ET\n");
  if (clip) op("Q\n");
}

}  // namespace calha
