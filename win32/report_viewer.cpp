// The viewer as two child windows, the page area and the thumbnail column, over the platform-free
// page viewer: this code only turns messages into its calls and paints what it says, and pages
// are laid out in short timer slices so that the window keeps answering while a long report grows.
#include "win32/report_viewer.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/replacing_file.h"
#include "report/pdf/pdf_device.h"
#include "win32/application.h"
#include "win32/gdi_faces.h"
#include "win32/scroll_request.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

// The id of the timer the viewer sets on its own window while the report still has pages to lay
// out; handle_message answers only this id.
constexpr UINT_PTR kLayOutTimer = 1;
constexpr DWORD kLayOutSlice = 15;  // ms of laying out between two looks at the message queue

// Runs `done` when the scope ends, however it ends: the status goes back once printing or saving
// is over, or has failed.
template <class Done>
struct AtScopeEnd {
  Done done;
  ~AtScopeEnd() { done(); }
};
// The thumbnail column's width, and the gap kept left of, above and below each thumbnail.
constexpr int kThumbnailColumn = 150;
constexpr int kThumbnailGap = 12;

double screen_pixels_per_inch() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

TScrollBarState state(const ScrollBar& bar) { return {bar.position, bar.range, bar.increment}; }

// The find's match on the page shown, marked as a highlighter marks paper: the page's pixels
// under it are ANDed with yellow (the raster operation DPa), so white turns yellow and the text
// stays as dark as it was.
void mark_match(HDC dc, const PageViewer& model, const Page& page, const TextMeasurer& measurer) {
  // The match's page counts from 0 and a page's number from 1, so a match at index 2 is marked
  // only while page 3 shows; left and top round down, right and bottom up, so every pixel the box
  // touches is marked.
  const auto& match = model.match();
  if (!match || static_cast<int>(match->page) + 1 != page.number()) return;
  constexpr DWORD kPatternAndDestination = 0x00A000C9;
  const Box box = match_box(page, *match, measurer);
  const double scale = model.scale();
  const int left = model.page_left() + static_cast<int>(std::floor(box.left * scale));
  const int top = model.page_top() + static_cast<int>(std::floor(box.top * scale));
  const int right = model.page_left() + static_cast<int>(std::ceil(box.right() * scale));
  const int bottom = model.page_top() + static_cast<int>(std::ceil(box.bottom() * scale));
  HBRUSH yellow = CreateSolidBrush(RGB(255, 230, 0));
  HGDIOBJ before = SelectObject(dc, yellow);
  PatBlt(dc, left, top, right - left, bottom - top, kPatternAndDestination);
  SelectObject(dc, before);
  DeleteObject(yellow);
}

// A bar with nothing to scroll is hidden, not drawn disabled.
void set_scroll_bar(HWND window, int bar, int position, int range, int page) {
  // nMax is inclusive, so a range of 1000 positions with a page of 400 gives 0..999 and a thumb
  // 400 wide; a negative page is sent as 0.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = std::max(range - 1, 0);
  info.nPage = static_cast<UINT>(std::max(page, 0));
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

TppViewer::TppViewer(Control& parent, const GdiTextMeasurer& measurer)
    : Control(&parent),
      measurer_(measurer),
      painter_(measurer),
      model_(screen_pixels_per_inch(), 30) {
  create_window(window_class::kReportViewer, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                {0, 0, 100, 100});
  set_color(GetSysColor(COLOR_BTNSHADOW));
  thumbnails_.emplace(*this);
  area_.emplace(*this);
  thumbnails_->set_bounds({0, 0, kThumbnailColumn, 100});
  thumbnails_->set_align(Align::Left);
  thumbnails_->set_visible(false);
  area_->set_align(Align::Client);
  // These callbacks use both child windows, so they are set once those exist: a page change brings
  // its thumbnail into view, a status change repaints visible thumbnails, a view change resets the
  // bars and repaints the page.
  model_.on_page_change = [this] {
    thumbnails_->follow();
    if (OnPageChange) OnPageChange();
  };
  model_.on_status_change = [this] {
    if (thumbnails_->visible()) InvalidateRect(thumbnails_->handle(), nullptr, FALSE);
    if (OnStatusChange) OnStatusChange();
  };
  model_.on_zoom_change = [this] {
    if (OnZoomChange) OnZoomChange();
  };
  model_.on_view_change = [this] {
    area_->update_scroll_bars();
    InvalidateRect(area_->handle(), nullptr, FALSE);
  };
  area_->update_scroll_bars();
}

TppViewer::~TppViewer() {
  if (handle()) KillTimer(handle(), kLayOutTimer);
}

// Each call takes the pages from source_ again; UpdateWindow paints the first page at once, and a
// zero-delay timer lays out the rest through handle_message.
void TppViewer::PrintToDevices() {
  if (!source_) return;
  pages_ = &source_();
  thumbnails_->set_visible(pages_->report().thumbnails);
  model_.show(pages_);
  UpdateWindow(area_->handle());
  if (!pages_->complete()) SetTimer(handle(), kLayOutTimer, 0, nullptr);
}

void TppViewer::SetZoomSetting(TZoomSetting setting) {
  model_.SetZoomSetting(setting == TZoomSetting::zsPageWidth ? ZoomSetting::PageWidth
                                                             : ZoomSetting::WholePage);
}

TScrollBarState TppViewer::VertScrollBar() const { return state(model_.vertical()); }

TScrollBarState TppViewer::HorzScrollBar() const { return state(model_.horizontal()); }

void TppViewer::Print() {
  if (!pages_) return;
  // choose_printer, when set, takes the place of the print dialog; an empty answer means nothing
  // is printed.
  std::optional<PrintChoice> choice = choose_printer ? choose_printer(*this) : dialog_choice();
  if (!choice) return;
  print_to(*choice->target, choice->from_page, choice->to_page);
}

std::optional<TppViewer::PrintChoice> TppViewer::dialog_choice() {
  // The range opens as 1 to the page count each time, while printer and copies come from the last
  // showing; the job takes the device context over, and Current becomes the one page shown.
  PrintDialog1.offer_current_page = true;
  PrintDialog1.pages = PrintDialog::Pages::All;
  PrintDialog1.from_page = 1;
  PrintDialog1.to_page = static_cast<int>(pages_->page_count());
  if (!PrintDialog1.execute(top_level().handle())) return std::nullopt;
  HDC printer = PrintDialog1.printer_dc();
  if (!printer) return std::nullopt;
  PrintChoice choice{std::make_unique<PrinterJob>(printer, pages_->report().name)};
  switch (PrintDialog1.pages) {
    case PrintDialog::Pages::Current:
      choice.from_page = choice.to_page = AbsolutePageNo();
      break;
    case PrintDialog::Pages::Range:
      choice.from_page = PrintDialog1.from_page;
      choice.to_page = PrintDialog1.to_page;
      break;
    case PrintDialog::Pages::All:
      break;
  }
  return choice;
}

void TppViewer::print_to(PrintTarget& target, int from, int to) {
  HourglassCursor hourglass;
  // A to of 0 or less means the last page and a from below 1 means page 1: from 3, to 0 over 10
  // pages prints 3 to 10, status 1 of 8 up to 8 of 8; with first past last nothing is drawn but
  // finish runs.
  const int last = std::min<int>(to > 0 ? to : INT_MAX, static_cast<int>(pages_->page_count()));
  const int first = std::max(from, 1);
  // The status goes back even when a page throws; a PrinterJob dropped unfinished then aborts its
  // job.
  const AtScopeEnd status_back{[this] { model_.set_printing(0, 0); }};
  PrinterDevice device(target, painter_);
  for (int number = first; number <= last; ++number) {
    model_.set_printing(number - first + 1, last - first + 1);
    device.draw_page(*pages_->page(static_cast<std::size_t>(number - 1)));
  }
  target.finish();
}

std::string TppViewer::DocumentTitle() const {
  if (!pages_) return "";
  const Report& report = pages_->report();
  return report.title.empty() ? report.name : report.title;
}

void TppViewer::SavePdf(const std::string& file) {
  if (!pages_) throw std::runtime_error("Não há relatório para salvar.");
  HourglassCursor hourglass;
  // The font catalog is made on the first save and kept for later ones.
  if (!pdf_fonts_) pdf_fonts_ = std::make_unique<FontCatalog>(std::make_unique<GdiFaces>());
  ReplacingFile out(file);
  const AtScopeEnd status_back{[this] { model_.set_saving(0); }};
  // The report is generated afresh with the PDF's fonts but the same print time as on screen;
  // commit is reached only when write_pdf returned, so a throw skips it.
  PageGenerator document(pages_->report(), *pdf_fonts_, pages_->printed_at());
  write_pdf(
      document, *pdf_fonts_, [&out](std::string_view bytes) { out.write(bytes); },
      [this](std::size_t written) { model_.set_saving(static_cast<int>(written)); });
  out.commit();
}

LRESULT TppViewer::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == kLayOutTimer) {
    // At least one page is laid out per tick, as the elapsed time starts at zero; the unsigned
    // subtraction stays right across the tick count wrapping; once lay_out_next says no more, the
    // timer stops.
    const DWORD start = GetTickCount();
    bool more = true;
    while (more && GetTickCount() - start < kLayOutSlice) more = model_.lay_out_next();
    if (!more) KillTimer(handle(), kLayOutTimer);
    return 0;
  }
  return Control::handle_message(message, wparam, lparam);
}

PageArea::PageArea(TppViewer& viewer) : Control(&viewer), viewer_(viewer) {
  create_window(window_class::kReportPage, L"",
                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, 0,
                {0, 0, 100, 100});
}

void PageArea::update_scroll_bars() {
  if (!handle()) return;
  const ScrollBar& vertical = viewer_.model().vertical();
  const ScrollBar& horizontal = viewer_.model().horizontal();
  set_scroll_bar(handle(), SB_VERT, vertical.position, vertical.range, vertical.page);
  set_scroll_bar(handle(), SB_HORZ, horizontal.position, horizontal.range, horizontal.page);
}

bool PageArea::scroll(int bar, WORD request) {
  PageViewer& model = viewer_.model();
  const ScrollBar& scroll = bar == SB_VERT ? model.vertical() : model.horizontal();
  const int position = scrolled_position(handle(), bar, request, scroll.position, scroll.increment,
                                         scroll.page, scroll.max_position());
  if (bar == SB_VERT)
    model.set_vertical_position(position);
  else
    model.set_horizontal_position(position);
  return true;
}

LRESULT PageArea::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  PageViewer& model = viewer_.model();
  switch (message) {
    case WM_SIZE: {
      // The whole area, bars or not (the page area has no border): the model decides the bars.
      RECT whole;
      GetWindowRect(handle(), &whole);
      model.set_client_size(whole.right - whole.left, whole.bottom - whole.top,
                            GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // One notch of 120 counts as 1, and a smaller delta counts as 0 by integer division; the
      // model gets the point in the area's own coordinates and whether Ctrl is held.
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};  // on the screen
      ScreenToClient(handle(), &at);
      model.wheel(GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA,
                  (GET_KEYSTATE_WPARAM(wparam) & MK_CONTROL) != 0, at.x, at.y);
      return 0;
    }
  }
  return Control::handle_message(message, wparam, lparam);
}

void PageArea::paint(HDC dc, const RECT&) {
  // The page is drawn at the model's scale and offset, the find's match marked over it, and
  // on_page_drawn told after.
  const Page* page = viewer_.model().page();
  if (!page) return;
  const PageViewer& model = viewer_.model();
  viewer_.painter().paint(dc, *page, model.scale(), {model.page_left(), model.page_top()});
  mark_match(dc, model, *page, viewer_.measurer());
  if (viewer_.on_page_drawn) viewer_.on_page_drawn();
}

ThumbnailColumn::ThumbnailColumn(TppViewer& viewer) : Control(&viewer), viewer_(viewer) {
  create_window(window_class::kReportThumbnails, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL, 0,
                {0, 0, kThumbnailColumn, 100});
}

// Room is kept for the column's bar, shown or not, so the thumbnails keep their width.
int ThumbnailColumn::thumbnail_width() const {
  return kThumbnailColumn - 2 * kThumbnailGap - GetSystemMetrics(SM_CXVSCROLL);
}

// The thumbnail's height follows the page's proportions, plus the gap: width 109 and a 210 by 297
// page give 154 + 12 = 166; with no page it is 1, so divisions by it stay defined.
int ThumbnailColumn::pitch() const {
  const Page* page = viewer_.model().page();
  if (!page) return 1;
  return static_cast<int>(thumbnail_width() * page->height() / page->width()) + kThumbnailGap;
}

// The 1-based page under a point, or 0 off the thumbnails' x span, in the gap below one, or past
// the pages ready: pitch 166 at position 0 makes y 100 page 1 and y 170 the gap (158 of 166).
int ThumbnailColumn::page_at(POINT at) const {
  const PageGenerator* pages = viewer_.pages();
  if (!pages || at.x < kThumbnailGap || at.x > kThumbnailGap + thumbnail_width()) return 0;
  const int y = at.y + position_ - kThumbnailGap;
  if (y < 0 || y % pitch() >= pitch() - kThumbnailGap) return 0;
  const int page = y / pitch() + 1;
  return page <= static_cast<int>(pages->pages_ready()) ? page : 0;
}

void ThumbnailColumn::update_scroll_bar() {
  const PageGenerator* pages = viewer_.pages();
  // The range is every ready thumbnail plus the top gap; position_ is clamped so the column never
  // scrolls past its end.
  const int range = pages ? static_cast<int>(pages->pages_ready()) * pitch() + kThumbnailGap : 0;
  const int height = bounds().height;
  position_ = std::clamp(position_, 0, std::max(range - height, 0));
  set_scroll_bar(handle(), SB_VERT, position_, range, height);
}

// Scrolls just enough to show the current page's thumbnail: up to its top when above the view, or
// down until the gap below it shows when below.
void ThumbnailColumn::follow() {
  if (!visible()) return;
  const int top = (viewer_.AbsolutePageNo() - 1) * pitch();
  const int height = bounds().height;
  if (top < position_) position_ = top;
  if (top + pitch() + kThumbnailGap > position_ + height)
    position_ = top + pitch() + kThumbnailGap - height;
  update_scroll_bar();
  InvalidateRect(handle(), nullptr, FALSE);
}

LRESULT ThumbnailColumn::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (const int page = page_at({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}))
        viewer_.GotoPage(page);
      return 0;
    // Half a pitch per notch, upward when the delta is positive; update_scroll_bar clamps the
    // result.
    case WM_MOUSEWHEEL:
      position_ -= GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA * pitch() / 2;
      update_scroll_bar();
      InvalidateRect(handle(), nullptr, FALSE);
      return 0;
  }
  return Control::handle_message(message, wparam, lparam);
}

// A line is a quarter pitch and a page the column's height; no maximum is passed, as
// update_scroll_bar clamps after.
bool ThumbnailColumn::scroll(int bar, WORD request) {
  if (bar != SB_VERT) return false;
  position_ = scrolled_position(handle(), SB_VERT, request, position_, pitch() / 4, bounds().height,
                                INT_MAX);
  update_scroll_bar();
  InvalidateRect(handle(), nullptr, FALSE);
  return true;
}

// Only the thumbnails in sight are drawn, from the pages laid out so far.
void ThumbnailColumn::paint(HDC dc, const RECT& client) {
  PageGenerator* pages = viewer_.pages();
  if (!pages) return;
  // The bar is refreshed first so its range counts the pages laid out so far; drawing starts at
  // the thumbnail under the scroll position.
  update_scroll_bar();
  const int ready = static_cast<int>(pages->pages_ready());
  const int first = position_ / pitch();
  for (int index = first; index < ready; ++index) {
    const int top = kThumbnailGap + index * pitch() - position_;
    if (top > client.bottom) break;
    const Page& page = *pages->page(static_cast<std::size_t>(index));
    // The current page's thumbnail gets a navy frame 3 pixels wider on each side, filled before
    // the thumbnail is drawn over its middle.
    if (index + 1 == viewer_.AbsolutePageNo()) {
      const RECT frame{kThumbnailGap - 3, top - 3, kThumbnailGap + thumbnail_width() + 3,
                       top + pitch() - kThumbnailGap + 3};
      HBRUSH navy = CreateSolidBrush(kNavy);
      FillRect(dc, &frame, navy);
      DeleteObject(navy);
    }
    viewer_.painter().paint(dc, page, thumbnail_width() / page.width(), {kThumbnailGap, top}, true);
  }
}

}  // namespace calha::win32
