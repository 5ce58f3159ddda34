// The viewer's state kept in pixels at the screen's resolution with page and scroll positions as
// plain numbers, so that the Win32 window only paints what it says; a move to another page starts
// at its top, and every change of page or status is announced through the viewer's callbacks.
#include "report/page_viewer.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "report/page_generator.h"

namespace calha {
namespace {

constexpr double kSmallestScale = 0.05;  // pixels per mm, so a tiny window still shows a page

int pixels(double mm, double scale) { return static_cast<int>(std::lround(mm * scale)); }

}  // namespace

PageViewer::PageViewer(double pixels_per_inch, int dead_space)
    : pixels_per_mm_(pixels_per_inch / 25.4), dead_space_(dead_space) {}

void PageViewer::show(PageGenerator* pages) {
  pages_ = pages;
  page_ = nullptr;
  if (pages_) page_ = pages_->page(0);
  vertical_.position = horizontal_.position = 0;
  layout();
  if (on_page_change) on_page_change();
  status_changed();
}

bool PageViewer::lay_out_next() {
  if (!pages_ || pages_->complete()) return false;
  pages_->page(pages_->pages_ready());
  // With the last page laid out, the match shown can tell of how many it is.
  if (pages_->complete() && match_ && !find_status_.empty()) find_status_ = occurrence_text();
  status_changed();
  return !pages_->complete();
}

void PageViewer::go_to(std::size_t index) {
  if (!pages_) return;
  const Page* page = pages_->page(index);
  if (!page || page == page_) return;
  page_ = page;
  find_status_.clear();
  vertical_.position = 0;
  layout();
  if (on_page_change) on_page_change();
  status_changed();
}

void PageViewer::FirstPage() { go_to(0); }

void PageViewer::PriorPage() {
  if (AbsolutePageNo() > 1) go_to(static_cast<std::size_t>(AbsolutePageNo() - 2));
}

void PageViewer::NextPage() {
  if (page_) go_to(static_cast<std::size_t>(AbsolutePageNo()));
}

void PageViewer::LastPage() {
  if (pages_) go_to(pages_->page_count() - 1);
}

void PageViewer::GotoPage(long long number) {
  if (number >= 1) go_to(static_cast<std::size_t>(number - 1));
}

std::string PageViewer::Status() const {
  if (printing_pages_ > 0) {
    return "Imprimindo a página " + std::to_string(printing_page_) + " de " +
           std::to_string(printing_pages_) + "...";
  }
  if (saving_pages_ > 0)
    return "Salvando o PDF: " + std::to_string(saving_pages_) +
           (saving_pages_ == 1 ? " página..." : " páginas...");
  if (!page_) return "...";
  if (!find_status_.empty()) return find_status_;
  const std::string page = "Página " + std::to_string(AbsolutePageNo());
  if (!pages_->complete())
    return page + " (gerando o relatório: " + std::to_string(pages_->pages_ready()) + " páginas)";
  return page + " de " + std::to_string(pages_->pages_ready());
}

FindOutcome PageViewer::find(std::string_view text, FindDirection direction) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return FindOutcome::NoText;
  if (!pages_ || !page_) return FindOutcome::NotFound;
  if (!search_ || text != searched_) {
    search_.emplace([pages = pages_](std::size_t index) { return pages->page(index); }, text);
    searched_ = std::string(text);
    match_.reset();
  }
  const auto shown = static_cast<std::size_t>(AbsolutePageNo() - 1);
  // Going on from the match while its page shows; from the top of the page shown otherwise.
  std::optional<TextMatch> from;
  if (match_ && match_->page == shown) from = match_;
  const auto found = direction == FindDirection::Next ? search_->next(shown, from)
                                                      : search_->previous(shown, from);
  if (!found) {
    match_.reset();
    find_status_ = "Texto não encontrado: \"" + excerpt(text) + "\"";
    status_changed();
    if (on_view_change) on_view_change();
    return FindOutcome::NotFound;
  }
  wrap_note_.clear();
  if (found->wrapped) {
    wrap_note_ = direction == FindDirection::Next ? "Fim do relatório: continua do início"
                                                  : "Início do relatório: continua do fim";
  }
  show_match(*found);
  return found->wrapped ? FindOutcome::Wrapped : FindOutcome::Found;
}

// The match's page shows, scrolled (when the match is out of sight) so the match's text stands a
// third of the way down the visible part.
void PageViewer::show_match(const PageSearch::Found& found) {
  match_ = found.match;
  go_to(found.match.page);
  const auto& item = std::get<TextItem>(page_->items()[found.match.item]);
  const double at = scale();
  const int top = dead_space_ + pixels(item.box.top, at);
  const int bottom = dead_space_ + pixels(item.box.bottom(), at);
  if (top < vertical_.position || bottom > vertical_.position + client_height_)
    vertical_.position = std::clamp(top - client_height_ / 3, 0, vertical_.max_position());
  const int left = dead_space_ + pixels(item.box.left, at);
  const int right = dead_space_ + pixels(item.box.right(), at);
  if (left < horizontal_.position || right > horizontal_.position + client_width_)
    horizontal_.position = std::clamp(left - dead_space_, 0, horizontal_.max_position());
  find_status_ = occurrence_text();
  status_changed();
  if (on_view_change) on_view_change();
}

std::string PageViewer::occurrence_text() {
  std::string text = "Ocorrência " + std::to_string(search_->occurrence(*match_));
  // The total is known once every page is laid out; until then the status tells the number alone.
  if (pages_->complete()) text += " de " + std::to_string(search_->count());
  if (!wrap_note_.empty()) text += " — " + wrap_note_;
  return text;
}

void PageViewer::end_find() {
  search_.reset();
  searched_.clear();
  match_.reset();
  find_status_.clear();
  status_changed();
  if (on_view_change) on_view_change();
}

void PageViewer::set_printing(int page, int pages) {
  printing_page_ = page;
  printing_pages_ = pages;
  status_changed();
}

void PageViewer::set_saving(int pages_written) {
  saving_pages_ = pages_written;
  status_changed();
}

void PageViewer::status_changed() {
  if (on_status_change) on_status_change();
}

void PageViewer::SetZoomSetting(ZoomSetting setting) {
  zoom_ = setting;
  layout();
}

void PageViewer::SetZoomPercentage(int percentage) {
  percentage_ = std::max(1, percentage);
  zoom_ = ZoomSetting::Percentage;
  layout();
}

double PageViewer::scale() const {
  if (!page_) return pixels_per_mm_;
  const double width = (fit_width_ - 2.0 * dead_space_) / page_->width();
  const double height = (fit_height_ - 2.0 * dead_space_) / page_->height();
  switch (zoom_) {
    case ZoomSetting::PageWidth:
      return std::max(kSmallestScale, width);
    case ZoomSetting::WholePage:
      return std::max(kSmallestScale, std::min(width, height));
    case ZoomSetting::Percentage:
      break;
  }
  return pixels_per_mm_ * percentage_ / 100;
}

void PageViewer::set_client_size(int width, int height, int vertical_bar, int horizontal_bar) {
  area_width_ = width;
  area_height_ = height;
  vertical_bar_ = vertical_bar;
  horizontal_bar_ = horizontal_bar;
  layout();
}

// The scrolling area is the page and the dead space around it; positions keep within it. The bars
// are found from the whole area: a bar taken leaves less room, which may call for the other one.
// A bar once taken stays (but the vertical one at page width, when the narrowed page fits), so
// this settles, and the same area always gives the same bars.
void PageViewer::layout() {
  client_width_ = fit_width_ = area_width_;
  client_height_ = fit_height_ = area_height_;
  bool down = false, across = false;
  while (page_) {
    const double fitting = scale();
    const bool taller = pixels(page_->height(), fitting) + 2 * dead_space_ > client_height_;
    const bool wider = pixels(page_->width(), fitting) + 2 * dead_space_ > client_width_;
    if (taller && !down) {
      down = true;
      client_width_ = area_width_ - vertical_bar_;
      if (zoom_ == ZoomSetting::PageWidth) {
        fit_width_ = client_width_;
        if (pixels(page_->height(), scale()) + 2 * dead_space_ <= client_height_) {
          down = false;
          client_width_ = area_width_;
        }
      }
    } else if (wider && !across) {
      across = true;
      client_height_ = area_height_ - horizontal_bar_;
    } else {
      break;
    }
  }
  const double at = scale();
  const int width = page_ ? pixels(page_->width(), at) : 0;
  const int height = page_ ? pixels(page_->height(), at) : 0;
  horizontal_.range = page_ ? width + 2 * dead_space_ : 0;
  vertical_.range = page_ ? height + 2 * dead_space_ : 0;
  horizontal_.page = client_width_;
  vertical_.page = client_height_;
  horizontal_.increment = std::max(8, width / 40);
  vertical_.increment = std::max(8, height / 40);
  horizontal_.position = std::clamp(horizontal_.position, 0, horizontal_.max_position());
  vertical_.position = std::clamp(vertical_.position, 0, vertical_.max_position());
  if (on_view_change) on_view_change();
}

void PageViewer::set_vertical_position(int position) {
  vertical_.position = std::clamp(position, 0, vertical_.max_position());
  if (on_view_change) on_view_change();
}

void PageViewer::set_horizontal_position(int position) {
  horizontal_.position = std::clamp(position, 0, horizontal_.max_position());
  if (on_view_change) on_view_change();
}

void PageViewer::wheel(int notches, bool ctrl, int x, int y) {
  if (!page_ || notches == 0) return;
  if (ctrl) return wheel_zoom(notches, x, y);
  const int position = vertical_.position;
  if (notches < 0 && position == vertical_.max_position()) {
    const Page* shown = page_;
    NextPage();  // at the top of the next page, if there is one
    if (page_ != shown) return;
  }
  if (notches > 0 && position == 0 && AbsolutePageNo() > 1) {
    PriorPage();
    set_vertical_position(vertical_.max_position());  // the bottom of the previous page
    return;
  }
  set_vertical_position(position - 3 * notches * vertical_.increment);
}

// The percentage the page shows at, whatever the setting, is the start of the step.
void PageViewer::wheel_zoom(int notches, int x, int y) {
  const double before = scale();
  const double percentage = before / pixels_per_mm_ * 100;
  int chosen = percentage_;
  if (notches > 0) {
    chosen = kWheelZooms[std::size(kWheelZooms) - 1];
    for (int zoom : kWheelZooms)
      if (zoom > percentage + 0.5) {
        chosen = zoom;
        break;
      }
  } else {
    chosen = kWheelZooms[0];
    for (int zoom : kWheelZooms)
      if (zoom < percentage - 0.5) chosen = zoom;
  }
  // The point of the page under the pointer, mm.
  const double page_x = (x - page_left()) / before;
  const double page_y = (y - page_top()) / before;
  percentage_ = chosen;
  zoom_ = ZoomSetting::Percentage;
  layout();
  const double after = scale();
  horizontal_.position = std::clamp(static_cast<int>(std::lround(dead_space_ + page_x * after - x)),
                                    0, horizontal_.max_position());
  vertical_.position = std::clamp(static_cast<int>(std::lround(dead_space_ + page_y * after - y)),
                                  0, vertical_.max_position());
  if (on_view_change) on_view_change();
  if (on_zoom_change) on_zoom_change();
}

// A page narrower or lower than the visible part is centred in it.
int PageViewer::page_left() const {
  if (horizontal_.range <= client_width_)
    return (client_width_ - horizontal_.range) / 2 + dead_space_;
  return dead_space_ - horizontal_.position;
}

int PageViewer::page_top() const {
  if (vertical_.range <= client_height_)
    return (client_height_ - vertical_.range) / 2 + dead_space_;
  return dead_space_ - vertical_.position;
}

}  // namespace calha
