// One laid-out page: drawing items in millimetres from the paper's top-left corner, y downwards,
// in drawing order. Texts live in one buffer per page and fonts in one table per run, so a page of
// a few hundred items costs a few allocations, and a device draws it without knowing the layout.
// A text item keeps its box and alignment: each device places the glyphs with its own metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/image.h"
#include "report/colour.h"
#include "report/text_font.h"

namespace calha {

enum class Alignment : std::uint8_t { Left, Right, Centre };

struct Box {
  float left = 0, top = 0, width = 0, height = 0;
  float right() const { return left + width; }
  float bottom() const { return top + height; }
};

struct TextItem {
  Box box;  // the text's top-left is the box's; wider text is clipped to the box
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint16_t font = 0;
  Alignment alignment = Alignment::Left;
};

struct LineItem {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float weight = 0;  // points
};

struct RectItem {
  Box box;
  std::optional<Colour> fill;
  float pen_weight = 0;  // points of a black outline; 0 draws none
};

struct ImageItem {
  Box box;  // where the picture is drawn, stretched to it
  std::uint16_t image = 0;
};

using DisplayItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;
using FontTable = std::vector<TextFont>;

class Page {
 public:
  Page(int number, double width, double height, std::shared_ptr<const FontTable> fonts);

  int number() const { return number_; }  // 1-based
  double width() const { return width_; }
  double height() const { return height_; }
  const std::vector<DisplayItem>& items() const { return items_; }
  std::string_view text(const TextItem& item) const;
  const FontTable& fonts() const { return *fonts_; }
  const TextFont& font(std::uint16_t id) const { return (*fonts_)[id]; }
  // Pictures by item index; the same picture on several pages is the same object.
  const std::vector<std::shared_ptr<const Image>>& images() const { return images_; }

  void add_text(Box box, std::uint16_t font, Alignment alignment, std::string_view text);
  void add_line(float x1, float y1, float x2, float y2, float weight);
  void add_rect(Box box, std::optional<Colour> fill, float pen_weight);
  void add_image(Box box, std::shared_ptr<const Image> image);
  // Takes back every item from `count` on, with their texts and the pictures only they showed:
  // the page generator lays a few bands out again on the next page.
  void truncate(std::size_t count);

 private:
  int number_;
  double width_, height_;
  std::shared_ptr<const FontTable> fonts_;
  std::vector<DisplayItem> items_;
  std::string text_;
  std::vector<std::shared_ptr<const Image>> images_;
};

}  // namespace calha
