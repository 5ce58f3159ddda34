// The PDF page operators: continuing column rules become one rule but never come out over a box
// painted after them, consecutive texts share a text object, clipped texts are clipped, and glyph
// codes that look like string delimiters are escaped.
#include "report/pdf/content_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calha {
namespace {

std::size_t count(std::string_view text, std::string_view what) {
  std::size_t found = 0;
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) {
    ++found;
  }
  return found;
}

// A 100 mm page: y = 0 mm is 283.46 pt, y = 10 mm is 255.12 pt.
TEST(ContentStream, ContinuingRulesBecomeOneRule) {
  ContentStream stream;
  stream.reset(100);
  stream.line({10, 0, 10, 4, 0.75f});
  stream.line({20, 0, 20, 4, 0.75f});
  stream.line({10, 4, 10, 10, 0.75f});
  stream.line({20, 4, 20, 10, 0.5f});  // another weight: a rule of its own
  const std::string out(stream.finish());
  EXPECT_EQ(count(out, "l S"), 3u) << out;
  EXPECT_NE(out.find("28.35 283.46 m 28.35 255.12 l S"), std::string::npos) << out;
}

TEST(ContentStream, RulesAreDrawnBeforeABoxPaintedAfterThem) {
  ContentStream stream;
  stream.reset(100);
  stream.line({10, 0, 10, 4, 0.75f});
  stream.rect({{0, 5, 50, 10}, Colour{239, 239, 239}, 0});
  stream.line({10, 4, 10, 8, 0.75f});
  const std::string out(stream.finish());
  const auto first = out.find("28.35 283.46 m 28.35 272.13 l S");
  const auto box = out.find("re f");
  const auto second = out.find("28.35 272.13 m 28.35 260.79 l S");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_LT(first, box);
  EXPECT_LT(box, second);
}

TEST(ContentStream, TextsShareATextObjectAndAClipHasItsOwn) {
  ContentStream stream;
  stream.reset(100);
  const std::vector<std::uint16_t> glyphs = {0x0028, 0x295C, 0x0D0A};
  stream.text("F1", 8, 10, 10, glyphs, std::nullopt);
  stream.text("F1", 8, 20, 10, glyphs, std::nullopt);
  stream.text("F2", 7, 20, 14, glyphs, Box{20, 11, 5, 4});
  stream.line({0, 50, 90, 50, 0.75f});
  const std::string out(stream.finish());
  EXPECT_EQ(count(out, "BT"), 2u) << out;
  EXPECT_EQ(count(out, "ET"), 2u) << out;
  EXPECT_EQ(count(out, "/F1 8 Tf"), 1u) << out;
  // The second text moves 10 mm right of the first (28.35 to 56.69 pt): relative, same baseline.
  EXPECT_NE(out.find("28.34 0 Td"), std::string::npos) << out;
  EXPECT_NE(out.find("q 56.69 240.94 14.17 11.34 re W n"), std::string::npos) << out;
  EXPECT_NE(out.find("Tj\nET\nQ"), std::string::npos) << out;
  // Bytes 28 29 5C 0D 0A inside a string are escaped; 00 stays as it is.
  EXPECT_NE(out.find(std::string("(\0\\(\\)\\\\\\r\\n) Tj", 16)), std::string::npos) << out;
}

}  // namespace
}  // namespace calha
