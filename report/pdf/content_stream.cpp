// The page's operators written into one growing text buffer, with numbers as rounded hundredths
// printed by hand (no locale, no float formatting), and the graphics state remembered between
// operators so that a report of thousands of rows makes a small and fast page.
#include "report/pdf/content_stream.h"

#include <charconv>
#include <cmath>

namespace calha {
namespace {

// Hundredths of a PDF point (1/72 inch) in a millimetre; for example, 10 mm gives 2834.6, which is
// rounded to 2835 and printed as "28.35".
constexpr double kHundredthsPerMillimetre = 7200 / 25.4;
constexpr float kJoin = 1e-3f;  // mm: rules closer than this continue one another

// Rounds half away from zero, so 2.5 becomes 3 and -2.5 becomes -3, then truncates toward zero.
long long round_hundredths(double value) {
  return static_cast<long long>(value >= 0 ? value + 0.5 : value - 0.5);
}

}  // namespace

// Clears the remembered state so that the first width, fill and font on the new page are written
// again; a line width of -1 stands for none written yet.
void ContentStream::reset(double page_height_mm) {
  out_.clear();
  page_height_ = page_height_mm;
  line_width_ = -1;
  fill_.reset();
  font_.clear();
  size_ = 0;
  in_text_ = false;
  rules_.clear();
}

// Closes any open text object and strokes the pending vertical rules; the view points into out_,
// so it holds only until the next write or reset.
std::string_view ContentStream::finish() {
  end_text();
  draw_rules();
  return out_;
}

// "12", "12.5", "-0.25": hundredths with trailing zeros dropped.
void ContentStream::number(long long hundredths) {
  // The sign is written first so that the division and remainder work on a positive value: -25
  // prints "-0.25 " and 1250 prints "12.5 ".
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

long long ContentStream::x(double mm) const {
  return round_hundredths(mm * kHundredthsPerMillimetre);
}
// PDF measures y upward from the bottom, while pages measure down from the top; on a 297 mm page,
// 10 mm becomes 287 mm, which prints as "813.54".
long long ContentStream::y(double mm) const {
  return round_hundredths((page_height_ - mm) * kHundredthsPerMillimetre);
}
void ContentStream::point(double x_mm, double y_mm) {
  number(x(x_mm));
  number(y(y_mm));
}
void ContentStream::length(double mm) { number(x(mm)); }

void ContentStream::line_width(float points) {
  if (points == line_width_) return;
  line_width_ = points;
  number(round_hundredths(points * 100.0));
  op("w\n");
}

// Channels 0–255 are scaled to 0–1 in hundredths: 255 prints "1" and 128 prints "0.5".
void ContentStream::fill(Colour colour) {
  if (fill_ == colour) return;
  fill_ = colour;
  for (std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
    number(round_hundredths(channel * 100.0 / 255));
  }
  op("rg\n");
}

void ContentStream::end_text() {
  if (!in_text_) return;
  op("ET\n");
  in_text_ = false;
}

void ContentStream::draw_rules() {
  for (const Rule& rule : rules_) {
    line_width(rule.weight);
    point(rule.x, rule.top);
    op("m ");
    point(rule.x, rule.bottom);
    op("l S\n");
  }
  rules_.clear();
}

// A vertical line whose top meets the bottom of a gathered rule with the same x and weight
// lengthens that rule, so a column of row borders becomes one stroke; other lines are stroked at
// once.
void ContentStream::line(const LineItem& line) {
  if (line.x1 == line.x2) {
    const float top = std::min(line.y1, line.y2), bottom = std::max(line.y1, line.y2);
    for (Rule& rule : rules_) {
      if (rule.x == line.x1 && rule.weight == line.weight && std::fabs(rule.bottom - top) < kJoin) {
        rule.bottom = bottom;
        return;
      }
    }
    rules_.push_back({line.x1, top, bottom, line.weight});
    return;
  }
  end_text();
  line_width(line.weight);
  point(line.x1, line.y1);
  op("m ");
  point(line.x2, line.y2);
  op("l S\n");
}

void ContentStream::rect(const RectItem& rect) {
  if (!rect.fill && rect.pen_weight <= 0) return;
  end_text();
  if (rect.fill) {
    // The pending rules came before this fill, so they are stroked first to keep painting order.
    draw_rules();
    fill(*rect.fill);
  }
  if (rect.pen_weight > 0) line_width(rect.pen_weight);
  point(rect.box.left, rect.box.bottom());
  length(rect.box.width);
  length(rect.box.height);
  // S strokes only, B fills and strokes, and f fills only.
  op(!rect.fill ? "re S\n" : rect.pen_weight > 0 ? "re B\n" : "re f\n");
}

void ContentStream::image(const Box& box, std::string_view name) {
  end_text();
  draw_rules();
  // The cm maps the image's unit square onto the box, and q/Q confine that matrix to this image.
  op("q ");
  length(box.width);
  op("0 0 ");
  length(box.height);
  point(box.left, box.bottom());
  op("cm /");
  op(name);
  op(" Do Q\n");
}

void ContentStream::text(std::string_view font, double size, double left, double baseline,
                         std::span<const std::uint16_t> glyphs, const std::optional<Box>& clip) {
  // State set before a clip's q survives its Q.
  if (clip) end_text();
  fill(kBlack);
  if (font != font_ || size != size_) {
    font_ = font;
    size_ = size;
    op("/");
    op(font);
    op(" ");
    number(round_hundredths(size * 100));
    op("Tf\n");
  }
  if (clip) {
    op("q ");
    point(clip->left, clip->bottom());
    length(clip->width);
    length(clip->height);
    op("re W n\n");
  }
  // BT resets the text position to the origin, and text_x_/text_y_ follow the last Td, so each Td
  // writes a step: the same left and 13.54 points lower writes "0 -13.54 Td".
  if (!in_text_) {
    op("BT ");
    in_text_ = true;
    text_x_ = text_y_ = 0;
  }
  const long long at_x = x(left), at_y = y(baseline);
  number(at_x - text_x_);
  number(at_y - text_y_);
  text_x_ = at_x;
  text_y_ = at_y;
  op("Td (");
  // Each glyph goes out as two bytes, high byte first; parentheses, backslash, CR and LF are
  // escaped so the string stays whole.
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
  op(") Tj\n");
  // The clipped text closes its own text object before Q lifts the clip.
  if (clip) {
    end_text();
    op("Q\n");
  }
}

}  // namespace calha
