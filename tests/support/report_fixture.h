// Small reports built in code: rows in memory as a pipeline, a measurer whose every character is
// the same width, and ways to read a page's texts back.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "core/value.h"
#include "report/data_pipeline.h"
#include "report/display_list.h"
#include "report/text_measurer.h"

namespace calha::test {

class RowPipeline : public DataPipeline {
 public:
  RowPipeline(std::vector<std::string> fields, std::vector<std::vector<Value>> rows)
      : fields_(std::move(fields)), rows(std::move(rows)) {}

  std::size_t record_count() const override { return rows.size(); }
  std::optional<std::size_t> field_index(std::string_view name) const override {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (iequals_ascii(fields_[i], name)) return i;
    }
    return std::nullopt;
  }
  const Value& value(std::size_t record, std::size_t field) const override {
    return rows.at(record).at(field);
  }
  void go_to(std::size_t record) override { current = record; }

  const Value& current_value(std::string_view name) const {
    return rows[current][*field_index(name)];
  }

  std::vector<std::string> fields_;
  std::vector<std::vector<Value>> rows;
  std::size_t current = 0;
};

// Every character is size / 5 mm wide (or size times the factor given); a line is size * 0.4 mm
// high (ascent 0.3, descent 0.1).
class FixedMeasurer : public TextMeasurer {
 public:
  explicit FixedMeasurer(double per_point = 0.2) : per_point_(per_point) {}
  double text_width(const TextFont& font, std::string_view utf8) const override {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size();) {
      next_code_point(utf8, i);
      ++characters;
    }
    return static_cast<double>(characters) * font.size * per_point_;
  }
  FontMetrics metrics(const TextFont& font) const override {
    return {font.size * 0.3, font.size * 0.1};
  }

 private:
  double per_point_;
};

// About Arial's average character (mm per point): every fixed label of the bleeding-trough layout
// fits its box, as it does in print, where size / 5 would cut the title.
constexpr double kArialWidthPerPoint = 1.0 / 6;

struct PlacedText {
  std::string text;
  Box box;
  Alignment alignment;
};

inline std::vector<PlacedText> texts(const Page& page) {
  std::vector<PlacedText> found;
  for (const DisplayItem& item : page.items()) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      found.push_back({std::string(page.text(*text)), text->box, text->alignment});
    }
  }
  return found;
}

inline std::vector<PlacedText> texts_starting(const Page& page, std::string_view prefix) {
  std::vector<PlacedText> found;
  for (PlacedText& text : texts(page)) {
    if (text.text.starts_with(prefix)) found.push_back(std::move(text));
  }
  return found;
}

inline std::optional<PlacedText> find_text(const Page& page, std::string_view wanted) {
  for (PlacedText& text : texts(page)) {
    if (text.text == wanted) return text;
  }
  return std::nullopt;
}

template <class Item>
std::vector<Item> items_of(const Page& page) {
  std::vector<Item> found;
  for (const DisplayItem& item : page.items()) {
    if (const auto* wanted = std::get_if<Item>(&item)) found.push_back(*wanted);
  }
  return found;
}

}  // namespace calha::test
