#include "win32/report_viewer.h"

#include <algorithm>
#include <climits>

#include "win32/application.h"
#include "win32/form.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

constexpr UINT_PTR kLayOutTimer = 1;
constexpr DWORD kLayOutSlice = 15;  // ms of laying out between two looks at the message queue

double screen_pixels_per_inch() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

TScrollBarState state(const ScrollBar& bar) { return {bar.position, bar.range, bar.increment}; }

}  // namespace

TppViewer::TppViewer(Control& parent, const GdiTextMeasurer& measurer)
    : Control(&parent),
      measurer_(measurer),
      painter_(measurer),
      model_(screen_pixels_per_inch(), 30) {
  create_window(window_class::kReportViewer, L"",
                WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 100, 100});
  set_color(GetSysColor(COLOR_BTNSHADOW));
  model_.on_page_change = [this] {
    if (OnPageChange) OnPageChange();
  };
  model_.on_status_change = [this] {
    if (OnStatusChange) OnStatusChange();
  };
  model_.on_view_change = [this] {
    update_scroll_bars();
    InvalidateRect(handle(), nullptr, FALSE);
  };
  update_scroll_bars();
}

TppViewer::~TppViewer() {
  if (handle()) KillTimer(handle(), kLayOutTimer);
}

void TppViewer::PrintToDevices() {
  if (!source_) return;
  pages_ = &source_();
  model_.show(pages_);
  UpdateWindow(handle());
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
  std::optional<PrintChoice> choice = choose_printer ? choose_printer(*this) : dialog_choice();
  if (!choice) return;
  print_to(*choice->target, choice->from_page, choice->to_page);
}

std::optional<TppViewer::PrintChoice> TppViewer::dialog_choice() {
  PrintDialog1.page_range = false;
  PrintDialog1.from_page = 1;
  PrintDialog1.to_page = static_cast<int>(pages_->page_count());
  if (!PrintDialog1.execute(form().handle())) return std::nullopt;
  HDC printer = PrintDialog1.printer_dc();
  if (!printer) return std::nullopt;
  PrintChoice choice{std::make_unique<PrinterJob>(printer, pages_->report().name)};
  if (PrintDialog1.page_range) {
    choice.from_page = PrintDialog1.from_page;
    choice.to_page = PrintDialog1.to_page;
  }
  return choice;
}

void TppViewer::print_to(PrintTarget& target, int from, int to) {
  HourglassCursor hourglass;
  const int last = std::min<int>(to > 0 ? to : INT_MAX, static_cast<int>(pages_->page_count()));
  const int first = std::max(from, 1);
  struct StatusBack {
    PageViewer& model;
    ~StatusBack() { model.set_printing(0, 0); }
  } status_back{model_};
  PrinterDevice device(target, painter_);
  for (int number = first; number <= last; ++number) {
    model_.set_printing(number - first + 1, last - first + 1);
    device.draw_page(*pages_->page(static_cast<std::size_t>(number - 1)));
  }
  target.finish();
}

void TppViewer::update_scroll_bars() {
  if (!handle()) return;
  for (const auto& [bar, scroll] :
       {std::pair{SB_VERT, &model_.vertical()}, std::pair{SB_HORZ, &model_.horizontal()}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = std::max(scroll->range - 1, 0);
    info.nPage = static_cast<UINT>(std::max(scroll->page, 0));
    info.nPos = scroll->position;
    SetScrollInfo(handle(), bar, &info, TRUE);
  }
}

void TppViewer::scroll(int bar, WORD request) {
  const ScrollBar& scroll = bar == SB_VERT ? model_.vertical() : model_.horizontal();
  int position = scroll.position;
  switch (request) {
    case SB_LINEUP:
      position -= scroll.increment;
      break;
    case SB_LINEDOWN:
      position += scroll.increment;
      break;
    case SB_PAGEUP:
      position -= scroll.page;
      break;
    case SB_PAGEDOWN:
      position += scroll.page;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = scroll.max_position();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(handle(), bar, &info);
      position = info.nTrackPos;
      break;
    }
    default:
      return;
  }
  if (bar == SB_VERT)
    model_.set_vertical_position(position);
  else
    model_.set_horizontal_position(position);
}

LRESULT TppViewer::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      model_.set_client_size(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_VSCROLL:
      scroll(SB_VERT, LOWORD(wparam));
      return 0;
    case WM_HSCROLL:
      scroll(SB_HORZ, LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      model_.set_vertical_position(model_.vertical().position -
                                   3 * notches * model_.vertical().increment);
      return 0;
    }
    case WM_TIMER:
      if (wparam != kLayOutTimer) break;
      {
        const DWORD start = GetTickCount();
        bool more = true;
        while (more && GetTickCount() - start < kLayOutSlice) more = model_.lay_out_next();
        if (!more) KillTimer(handle(), kLayOutTimer);
      }
      return 0;
  }
  return Control::handle_message(message, wparam, lparam);
}

void TppViewer::paint(HDC dc, const RECT&) {
  const Page* page = model_.page();
  if (!page) return;
  painter_.paint(dc, *page, model_.scale(), {model_.page_left(), model_.page_top()});
  if (on_page_drawn) on_page_drawn();
}

}  // namespace calha::win32
