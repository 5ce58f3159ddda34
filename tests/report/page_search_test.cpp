// Finding a text on the pages: hand-made pages whose texts are known, from a source that counts
// how far it was asked, so the order of matches, the wrap at either end, the occurrence numbers
// and how few pages a search lays out can all be read off.
#include "report/page_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/report_fixture.h"

namespace calha {

// Matches as the failures print them.
void PrintTo(const TextMatch& m, std::ostream* out) {
  *out << "page " << m.page << " item " << m.item << " bytes " << m.begin << "-" << m.end;
}

namespace {

const TextFont kFont{"Arial", 10, false, false};

// Pages whose text items are the given texts, one row each; asked() is the highest index the
// search asked for.
class Pages {
 public:
  explicit Pages(const std::vector<std::vector<std::string>>& texts) {
    auto fonts = std::make_shared<FontTable>(FontTable{kFont});
    for (std::size_t p = 0; p < texts.size(); ++p) {
      Page& page = pages_.emplace_back(static_cast<int>(p + 1), 297, 210, fonts);
      page.add_rect({0, 0, 297, 210}, std::nullopt, 0.5);  // items that are not text are skipped
      float top = 10;
      for (const auto& text : texts[p]) {
        page.add_text({10, top, 100, 5}, 0, Alignment::Left, text);
        top += 5;
      }
    }
  }
  PageSearch::Pages source() {
    return [this](std::size_t index) -> const Page* {
      asked_ = std::max<long>(asked_, static_cast<long>(index));
      return index < pages_.size() ? &pages_[index] : nullptr;
    };
  }
  long asked() const { return asked_; }

 private:
  std::vector<Page> pages_;
  long asked_ = -1;
};

// A match of the text item `row` (the rectangle is item 0) on page `page`.
TextMatch at(std::size_t page, std::size_t row, std::size_t begin, std::size_t end) {
  return {page, row + 1, begin, end};
}

TEST(PageSearch, CaseAndAccentsAreIgnoredAndTheMatchCoversTheOriginalBytes) {
  Pages pages({{"366183", "Mestiço", "NÃO CONFORME"}});
  const struct {
    const char* query;
    TextMatch expected;
  } cases[] = {
      {"mestico", at(0, 1, 0, 8)},  // ç is two bytes
      {"MESTIÇO", at(0, 1, 0, 8)}, {"tiço", at(0, 1, 3, 8)},
      {"nao", at(0, 2, 0, 4)},     {"61", at(0, 0, 2, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    PageSearch search(pages.source(), c.query);
    const auto found = search.next(0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->match, c.expected);
    EXPECT_FALSE(found->wrapped);
  }
}

// Matches on pages 1, 3 (two, one of them twice in one text) and 5; pages 2 and 4 have none.
std::vector<std::vector<std::string>> five_pages() {
  return {{"BR 001", "Nelore"},
          {"Angus"},
          {"Nelore", "BR 002", "BR 003 BR 004"},
          {"Braford"},
          {"br 005"}};
}

TEST(PageSearch, NextAndPreviousGoInReadingOrderAndWrapAtTheEnds) {
  Pages pages(five_pages());
  PageSearch search(pages.source(), "br ");
  const TextMatch m1 = at(0, 0, 0, 3), m2 = at(2, 1, 0, 3), m3 = at(2, 2, 0, 3),
                  m4 = at(2, 2, 7, 10), m5 = at(4, 0, 0, 3);
  const struct {
    bool forward;
    std::size_t from_page;
    std::optional<TextMatch> from;
    TextMatch expected;
    bool wrapped;
  } steps[] = {
      {true, 0, {}, m1, false},  {true, 0, m1, m2, false},  {true, 2, m2, m3, false},
      {true, 2, m3, m4, false},  {true, 2, m4, m5, false},  {true, 4, m5, m1, true},
      {false, 0, m1, m5, true},  {false, 4, m5, m4, false}, {false, 2, m3, m2, false},
      {false, 2, m2, m1, false}, {true, 1, {}, m2, false},  {true, 3, {}, m5, false},
      {false, 1, {}, m1, false}, {false, 0, {}, m5, true},  {false, 3, {}, m4, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message()
                 << (step.forward ? "next" : "previous") << " from page " << step.from_page);
    const auto found = step.forward ? search.next(step.from_page, step.from)
                                    : search.previous(step.from_page, step.from);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->match, step.expected);
    EXPECT_EQ(found->wrapped, step.wrapped);
  }
}

TEST(PageSearch, TheOnlyMatchIsFoundAgainAfterAWrap) {
  Pages pages({{"x"}, {"Cisticercose"}, {"y"}});
  PageSearch search(pages.source(), "cisticercose");
  const auto first = search.next(0);
  ASSERT_TRUE(first);
  const auto again = search.next(1, first->match);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->match, first->match);
  EXPECT_TRUE(again->wrapped);
  const auto back = search.previous(1, first->match);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->match, first->match);
  EXPECT_TRUE(back->wrapped);
}

TEST(PageSearch, PagesAreAskedForOnlyAsFarAsTheMatch) {
  const struct {
    const char* query;
    long asked;  // the last page index asked for
  } cases[] = {
      {"br 001", 0},  // on the first page: no other page is laid out
      {"br 002", 2}, {"braford", 3},
      {"br 005", 4}, {"charolês", 5},  // nowhere: every page, and the one past the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    Pages pages(five_pages());
    PageSearch search(pages.source(), c.query);
    search.next(0);
    EXPECT_EQ(pages.asked(), c.asked);
  }
}

TEST(PageSearch, OccurrencesCountFromTheFirstPageAndTheTotalOnceTheLastIsSeen) {
  Pages pages(five_pages());
  PageSearch search(pages.source(), "BR ");
  const auto third = search.next(2, at(2, 1, 0, 3));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->match, at(2, 2, 0, 3));
  EXPECT_EQ(search.occurrence(third->match), 3u);
  EXPECT_EQ(search.total(), std::nullopt);  // pages 4 and 5 are not seen yet
  const auto fifth = search.next(2, at(2, 2, 7, 10));
  ASSERT_TRUE(fifth);
  EXPECT_EQ(search.occurrence(fifth->match), 5u);
  search.next(4, fifth->match);  // round past the last page
  EXPECT_EQ(search.total(), 5u);
}

TEST(PageSearch, NothingFoundAndNothingSought) {
  Pages pages(five_pages());
  PageSearch nowhere(pages.source(), "hereford");
  EXPECT_EQ(nowhere.next(0), std::nullopt);
  EXPECT_EQ(nowhere.previous(2), std::nullopt);
  EXPECT_EQ(nowhere.total(), 0u);

  Pages untouched(five_pages());
  PageSearch empty(untouched.source(), "");
  EXPECT_EQ(empty.next(0), std::nullopt);
  EXPECT_EQ(empty.previous(0), std::nullopt);
  EXPECT_EQ(untouched.asked(), -1);
}

// Every character of the fixture's measurer is size / 5 = 2 mm wide, a line 4 mm high with its
// baseline 3 mm down: the highlight sits under the matched characters, clipped to the box.
TEST(PageSearch, TheMatchIsDrawnUnderItsCharacters) {
  auto fonts = std::make_shared<FontTable>(FontTable{kFont});
  Page page(1, 297, 210, fonts);
  page.add_text({10, 20, 40, 5}, 0, Alignment::Left, "ab Mestiço");    // 20 mm of 40
  page.add_text({10, 30, 40, 5}, 0, Alignment::Right, "ab Mestiço");   // ends at 50
  page.add_text({10, 40, 40, 5}, 0, Alignment::Centre, "ab Mestiço");  // starts at 20
  page.add_text({10, 50, 10, 5}, 0, Alignment::Left, "ab Mestiço");    // cut at 20
  const struct {
    std::size_t item;
    std::size_t begin, end;
    Box expected;
  } cases[] = {
      {0, 3, 11, {16, 20, 14, 4}},  // "Mestiço": 7 characters from the 4th
      {1, 3, 11, {36, 30, 14, 4}}, {2, 3, 11, {26, 40, 14, 4}},
      {3, 3, 11, {16, 50, 4, 4}},  // only its first two characters show
      {3, 0, 2, {10, 50, 4, 4}},
  };
  test::FixedMeasurer measurer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const Box box = match_box(page, {0, c.item, c.begin, c.end}, measurer);
    EXPECT_FLOAT_EQ(box.left, c.expected.left);
    EXPECT_FLOAT_EQ(box.top, c.expected.top);
    EXPECT_FLOAT_EQ(box.width, c.expected.width);
    EXPECT_FLOAT_EQ(box.height, c.expected.height);
  }
}

}  // namespace
}  // namespace calha
