// What a preview's viewer decides, without a window: which page shows, how large (page width,
// whole page or a percentage of the paper's size), where the page sits in the scrolling area with
// the dead space around it, the scroll bars' position, range and step, and the status text. Pages
// come from the generator lazily: going to page n lays out up to n; the rest are laid out a page at
// a time while the person reads (lay_out_next), and the status says how far that has come.
//
// Rules: GotoPage with a number outside the report does not move and raises no page change; a
// move to the page already shown raises none either. Every move starts at the top of the new page.
//
// Find (report/page_search): the next or previous place of a text, case and accents ignored, from
// the match shown or else from the top of the page shown, going round past either end; the page
// of the match shows, scrolled so the match is in sight, and the status tells which occurrence it
// is. A text found nowhere moves nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "report/display_list.h"
#include "report/page_search.h"

namespace calha {

class PageGenerator;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

// One scroll bar: positions run from 0 to range minus the visible part; the bar shows while
// there is anything to scroll.
struct ScrollBar {
  int position = 0;
  int range = 0;      // the whole area, pixels
  int page = 0;       // the visible part, pixels
  int increment = 0;  // one step (an arrow key)
  int max_position() const { return range > page ? range - page : 0; }
};

class PageViewer {
 public:
  // `pixels_per_inch` of the screen (100 % shows the paper's size); `dead_space` pixels around the
  // page.
  explicit PageViewer(double pixels_per_inch = 96, int dead_space = 30);

  // Shows the first page of these pages (null: none); raises a page change.
  void show(PageGenerator* pages);
  bool empty() const { return page_ == nullptr; }
  const Page* page() const { return page_; }
  // Lays out one more page, if any is left; answers whether any is still left.
  bool lay_out_next();

  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  void GotoPage(long long number);
  int AbsolutePageNo() const { return page_ ? page_->number() : 0; }
  std::string Status() const;
  // While a print job runs, the status tells its progress; (0, 0) ends it.
  void set_printing(int page, int pages);
  // While the report is written to a PDF, the status tells the pages written so far; 0 ends it.
  void set_saving(int pages_written);

  FindOutcome find(std::string_view text, FindDirection direction);
  // The match the page shows, while the find goes on.
  const std::optional<TextMatch>& match() const { return match_; }
  // The find is over: no match is marked, and the status tells the pages again.
  void end_find();

  ZoomSetting zoom_setting() const { return zoom_; }
  void SetZoomSetting(ZoomSetting setting);
  int ZoomPercentage() const { return percentage_; }
  void SetZoomPercentage(int percentage);
  // Pixels per millimetre of the page as shown.
  double scale() const;

  // The page area's size with no scroll bar, and the room a vertical bar takes across and a
  // horizontal one down: a bar shows only where the page at its zoom does not fit beside the
  // others (at page width, a page that fits once narrowed beside a vertical bar shows so, without
  // one), and the visible part is what the bars leave.
  void set_client_size(int width, int height, int vertical_bar = 0, int horizontal_bar = 0);
  const ScrollBar& vertical() const { return vertical_; }
  const ScrollBar& horizontal() const { return horizontal_; }
  void set_vertical_position(int position);
  void set_horizontal_position(int position);
  // The mouse wheel over the page, `notches` away from the person (up) or toward (negative, down)
  // at a point of the visible part: three steps a notch, and at the top or bottom of the page on
  // to the previous or next page, as Page Up and Page Down go; with Ctrl a zoom step in (up) or
  // out (kWheelZooms), the point of the page under the pointer kept where it is.
  void wheel(int notches, bool ctrl, int x, int y);
  static constexpr int kWheelZooms[] = {25, 50, 75, 100, 150, 200, 300, 400};
  // Where the page's top-left corner is in the visible part, pixels.
  int page_left() const;
  int page_top() const;
  int dead_space() const { return dead_space_; }

  std::function<void()> on_page_change;
  std::function<void()> on_status_change;
  std::function<void()> on_view_change;  // the page, zoom or scrolling moved: draw again
  std::function<void()> on_zoom_change;  // the wheel changed the zoom

 private:
  void go_to(std::size_t index);
  void layout();
  void status_changed();
  void show_match(const PageSearch::Found& found);
  void wheel_zoom(int notches, int x, int y);
  std::string occurrence_text();

  double pixels_per_mm_;
  int dead_space_;
  PageGenerator* pages_ = nullptr;
  const Page* page_ = nullptr;
  ZoomSetting zoom_ = ZoomSetting::PageWidth;
  int percentage_ = 100;
  int area_width_ = 0;  // the page area, no bar taken
  int area_height_ = 0;
  int vertical_bar_ = 0;
  int horizontal_bar_ = 0;
  int client_width_ = 0;  // the visible part: the area less the bars shown
  int client_height_ = 0;
  int fit_width_ = 0;  // what page width and whole page fit the page into
  int fit_height_ = 0;
  ScrollBar vertical_;
  ScrollBar horizontal_;
  int printing_page_ = 0;
  int printing_pages_ = 0;
  int saving_pages_ = 0;
  std::optional<PageSearch> search_;
  std::string searched_;  // the text search_ looks for, as typed
  std::optional<TextMatch> match_;
  std::string find_status_;  // the status while a match shows
  std::string wrap_note_;    // the status's note after going round an end
};

}  // namespace calha
