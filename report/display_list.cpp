// Appending to a page. Items are small values; the page's texts share one growing buffer.
#include "report/display_list.h"

#include <algorithm>

namespace calha {

// Reserving up front lets items and text grow in place until a page passes 256 items or 4096 bytes
// of text.
Page::Page(int number, double width, double height, std::shared_ptr<const FontTable> fonts)
    : number_(number), width_(width), height_(height), fonts_(std::move(fonts)) {
  items_.reserve(256);
  text_.reserve(4096);
}

std::string_view Page::text(const TextItem& item) const {
  return std::string_view(text_).substr(item.offset, item.size);
}

void Page::add_text(Box box, std::uint16_t font, Alignment alignment, std::string_view text) {
  // The offset is the buffer's length before the append, so the item's text is the range from
  // offset to offset plus size; both are held as 32-bit counts.
  TextItem item{box, static_cast<std::uint32_t>(text_.size()),
                static_cast<std::uint32_t>(text.size()), font, alignment};
  text_ += text;
  items_.emplace_back(item);
}

void Page::add_line(float x1, float y1, float x2, float y2, float weight) {
  items_.emplace_back(LineItem{x1, y1, x2, y2, weight});
}

void Page::add_rect(Box box, std::optional<Colour> fill, float pen_weight) {
  items_.emplace_back(RectItem{box, fill, pen_weight});
}

void Page::add_image(Box box, std::shared_ptr<const Image> image) {
  // Pictures match by pointer, not content: the same shared object used twice gets one index, in
  // first-use order.
  auto found = std::find(images_.begin(), images_.end(), image);
  if (found == images_.end()) found = images_.insert(images_.end(), std::move(image));
  items_.emplace_back(ImageItem{box, static_cast<std::uint16_t>(found - images_.begin())});
}

void Page::truncate(std::size_t count) {
  // Cutting at or past the current size keeps everything.
  if (count >= items_.size()) return;
  std::size_t text_end = text_.size();
  // Texts are appended in item order, so the lowest offset among the removed items is where text
  // used only by them begins. For example, removed texts at 120 and 150 cut the buffer to 120.
  for (std::size_t i = count; i < items_.size(); ++i) {
    if (const auto* text = std::get_if<TextItem>(&items_[i])) {
      text_end = std::min<std::size_t>(text_end, text->offset);
    }
  }
  items_.resize(count);
  text_.resize(text_end);
  // Indices follow first use, so any picture above the highest kept index was first used by a
  // removed item. Kept indices 0 and 2 leave three pictures.
  std::size_t pictures = 0;
  for (const DisplayItem& item : items_) {
    if (const auto* image = std::get_if<ImageItem>(&item)) {
      pictures = std::max<std::size_t>(pictures, image->image + 1u);
    }
  }
  images_.resize(pictures);
}

}  // namespace calha
