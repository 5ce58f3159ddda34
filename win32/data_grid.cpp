// Painting walks only the rows between the top row and the grid's bottom edge and reads their
// values in place (DataSet::value), so its cost follows the grid's size, not the data set's. The
// vertical scroll bar counts rows; positions past 32767 come from the bar's 32-bit track position.
#include "win32/data_grid.h"

#include <windowsx.h>

#include <algorithm>

#include "core/display_text.h"
#include "win32/control_host.h"
#include "win32/scroll_request.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

// Width in pixels of the row indicator strip at the left; indicator_width answers it only while
// show_indicator_ is set, and every x position is measured from there.
constexpr int kIndicatorWidth = 12;
// hit_test compares the pointer against each column's right edge with this, so for an edge at x
// 120 a press anywhere from 117 to 123 in the title band starts a resize.
constexpr int kResizeGrip = 3;  // pixels either side of a title's right edge
// Inset on both sides of title and cell text; fit_columns adds it twice to each measured width.
constexpr int kTextMargin = 3;
// fit_columns measures at most this many leading rows, so fitting a large data set costs no more
// than fitting 100 rows.
constexpr std::size_t kRowsFitted = 100;

// Turns a 0xRRGGBB value into a COLORREF, which keeps red in the low byte: 0x3366CC becomes
// RGB(0x33, 0x66, 0xCC).
COLORREF rgb(std::uint32_t rrggbb) {
  return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

CellColors colors_of(const GridStyle& style) {
  // A style with no text colour draws black text; the background is taken as given.
  return {rgb(style.text_color.value_or(0x000000)), rgb(style.background)};
}

// The hot title: the header colour lightened three quarters of the way to white.
COLORREF lighter(COLORREF c) {
  // Integer arithmetic per channel: 0 becomes (0 + 765) / 4 = 191 and 200 becomes 241.
  return RGB((GetRValue(c) + 3 * 255) / 4, (GetGValue(c) + 3 * 255) / 4,
             (GetBValue(c) + 3 * 255) / 4);
}

// Paints a solid rectangle by drawing no text with ETO_OPAQUE; the DC's background colour stays
// set to the given colour afterwards.
void fill(HDC dc, const RECT& r, COLORREF color) {
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Any alignment other than Right or Center draws left; text stays on one vertically centred line,
// '&' is drawn literally, and text that does not fit ends in an ellipsis.
UINT text_format(Alignment alignment) {
  const UINT align = alignment == Alignment::Right    ? DT_RIGHT
                     : alignment == Alignment::Center ? DT_CENTER
                                                      : DT_LEFT;
  return align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
}

}  // namespace

DataGrid::DataGrid(Control& parent, Bounds bounds) : Control(&parent) {
  set_tab_stop(true);
  create_window(window_class::kDataGrid, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL,
                WS_EX_CLIENTEDGE, bounds);
  // Applied only after create_window, because the fonts it sets are measured through measure,
  // which does nothing without a window handle.
  set_style_sheet(StyleRepository().Default);
}

// Each sheet style becomes a text and background pair in look_; the content font takes face,
// height and boldness only when the sheet names a font, and the title font is that font made bold
// in the header's text colour.
void DataGrid::set_style_sheet(const StyleSheet& sheet) {
  look_.even = colors_of(sheet.content_even);
  look_.odd = colors_of(sheet.content_odd);
  look_.selection = colors_of(sheet.selection);
  look_.inactive_selection = colors_of(sheet.inactive_selection);
  look_.header = colors_of(sheet.header);
  look_.indicator = colors_of(sheet.indicator);
  // The grid lines are always this grey, whatever the sheet says.
  look_.lines = RGB(192, 192, 192);
  ControlFont content;
  if (sheet.content.font) {
    content.name = sheet.content.font->name;
    content.height = sheet.content.font->height_px;
    content.bold = sheet.content.font->bold;
  }
  content.color = colors_of(sheet.content).text;
  title_font_ = content;
  title_font_.bold = true;
  title_font_.color = look_.header.text;
  set_color(colors_of(sheet.content).background);
  set_font(content);  // measures again through look_changed
}

void DataGrid::look_changed() {
  // Measuring comes first because update_scroll_bars divides the client height by the row and
  // title heights it sets.
  measure();
  update_scroll_bars();
  Control::look_changed();
}

void DataGrid::measure() {
  // Needs both a window and an installed host, since the title font comes from the host; otherwise
  // the previous heights stay.
  if (!handle() || !ControlHost::installed()) return;
  HDC dc = GetDC(handle());
  TEXTMETRICW metrics;
  HGDIOBJ old = SelectObject(dc, font_handle());
  GetTextMetricsW(dc, &metrics);
  // Four pixels of padding per row and five for the title band: a 16-pixel content font gives rows
  // 20 pixels high.
  row_height_ = metrics.tmHeight + 4;
  SelectObject(dc, ControlHost::installed()->font(title_font_));
  GetTextMetricsW(dc, &metrics);
  title_height_ = metrics.tmHeight + 5;
  // The DC's original font goes back in before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(handle(), dc);
}

void DataGrid::set_show_indicator(bool show) {
  show_indicator_ = show;
  // The indicator's width is part of the horizontal range, so the scroll bars are set again.
  update_scroll_bars();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::set_data_set(DataSet* data_set) {
  data_set_ = data_set;
  // Columns are made only when the grid has none and the data set is active: one per field, named
  // by the field, in field order; otherwise the existing columns are kept and only refreshed.
  if (columns_.empty() && data_set_ && data_set_->active()) {
    std::vector<GridColumn> columns;
    for (std::size_t i = 0; i < data_set_->field_count(); ++i) {
      GridColumn column;
      column.field = data_set_->column(i).name;
      columns.push_back(column);
    }
    columns_ = std::move(columns);
    // refresh has to run before fit_columns, which reads cells through the field indexes refresh
    // rebuilds.
    refresh();
    fit_columns();
    return;
  }
  refresh();
}

void DataGrid::set_columns(std::vector<GridColumn> columns) {
  // Replacing the columns invalidates the field indexes, so refresh rebuilds them.
  columns_ = std::move(columns);
  refresh();
}

std::size_t DataGrid::row_count() const {
  // A null or inactive data set counts as no rows, so every row walk and scroll range below is
  // empty then.
  return data_set_ && data_set_->active() ? data_set_->record_count() : 0;
}

std::vector<std::size_t> DataGrid::visible_columns() const {
  // Indexes into columns_ of the visible columns, in order; a "visible index" elsewhere is a
  // position in this list, rebuilt on each call.
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].visible) shown.push_back(i);
  return shown;
}

int DataGrid::visible_column_count() const { return static_cast<int>(visible_columns().size()); }

int DataGrid::indicator_width() const { return show_indicator_ ? kIndicatorWidth : 0; }

int DataGrid::content_width() const {
  int width = 0;
  for (std::size_t i : visible_columns()) width += columns_[i].width;
  return width;
}

int DataGrid::column_left(int visible_index) const {
  // Starts after the indicator and moves left by the horizontal scroll: with a 12-pixel indicator,
  // no scroll and widths 50 and 80, column_left(2) is 142. An index past the end yields the right
  // edge of the last column.
  int left = indicator_width() - x_offset_;
  const std::vector<std::size_t> shown = visible_columns();
  for (int i = 0; i < visible_index && i < static_cast<int>(shown.size()); ++i)
    left += columns_[shown[static_cast<std::size_t>(i)]].width;
  return left;
}

int DataGrid::page_rows() const {
  RECT client;
  GetClientRect(handle(), &client);
  // Counts whole rows only; a partly shown last row is left out, and at least one row is always
  // answered.
  return std::max(1, static_cast<int>((client.bottom - title_height_) / row_height_));
}

RECT DataGrid::title_rect(int visible_column) const {
  const std::vector<std::size_t> shown = visible_columns();
  const int left = column_left(visible_column);
  // at() throws when the visible index is out of range.
  return {left, 0, left + columns_[shown.at(static_cast<std::size_t>(visible_column))].width,
          title_height_};
}

RECT DataGrid::cell_rect(std::size_t row, int visible_column) const {
  RECT r = title_rect(visible_column);
  // Rows above top_row_ get negative tops; the cell is placed relative to the first row shown.
  r.top = title_height_ + (static_cast<int>(row) - static_cast<int>(top_row_)) * row_height_;
  r.bottom = r.top + row_height_;
  return r;
}

std::string DataGrid::cell_text(std::size_t row, std::size_t column) const {
  // column indexes columns_, not the visible list; a column whose field was not found draws as
  // empty text.
  const auto& field = field_indexes_[column];
  if (!field) return {};
  return display_text(data_set_->value(row, *field));
}

void DataGrid::refresh() {
  field_indexes_.clear();
  // One entry per column, in columns_ order, empty when the data set is missing or inactive or has
  // no such field.
  for (const GridColumn& c : columns_)
    field_indexes_.push_back(data_set_ && data_set_->active() ? data_set_->field_index(c.field)
                                                              : std::nullopt);
  // Keeps the selected column inside the visible list: with three visible columns a selection of 5
  // becomes 2, and with none it becomes 0.
  selected_column_ = std::clamp(selected_column_, 0, std::max(0, visible_column_count() - 1));
  const std::size_t rows = row_count();
  // An empty data set puts the top row back to 0.
  if (top_row_ >= rows) top_row_ = rows ? rows - 1 : 0;
  update_scroll_bars();
  ensure_visible();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::fit_columns() {
  if (!handle()) return;
  HDC dc = GetDC(handle());
  // Titles are measured in the bold title font and cells, from the font switch below, in the
  // content font.
  HGDIOBJ old = SelectObject(dc, ControlHost::installed()->font(title_font_));
  const auto text_width = [&](const std::string& text) {
    const std::wstring wide = widen(text);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  };
  std::vector<int> widths;
  // A column with no title shows its field name, as paint_titles does.
  for (const GridColumn& c : columns_) widths.push_back(text_width(c.title.value_or(c.field)));
  SelectObject(dc, font_handle());
  const std::size_t rows = std::min(row_count(), kRowsFitted);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].check_box) {
      // Check box cells are not measured; such a column is at least 16 pixels before padding.
      widths[c] = std::max(widths[c], 16);
      continue;
    }
    for (std::size_t r = 0; r < rows; ++r)
      widths[c] = std::max(widths[c], text_width(cell_text(r, c)));
  }
  SelectObject(dc, old);
  ReleaseDC(handle(), dc);
  for (std::size_t c = 0; c < columns_.size(); ++c)
    columns_[c].width =
        std::max(columns_[c].min_width, std::clamp(widths[c] + 2 * kTextMargin + 4, 24, 400));
  update_scroll_bars();
  InvalidateRect(handle(), nullptr, FALSE);
}

// Scales the visible columns so together they fill the client width right of the indicator,
// keeping their proportions, then scrolls back to the left edge.
void DataGrid::spread_columns() {
  if (!handle()) return;
  const std::vector<std::size_t> shown = visible_columns();
  const int total = content_width();
  if (shown.empty() || total <= 0) return;
  RECT client;
  GetClientRect(handle(), &client);
  int room = static_cast<int>(client.right) - indicator_width();
  int left = total;
  for (std::size_t i : shown) {  // each takes its share of the room that the ones before left
    GridColumn& c = columns_[i];
    // With room 300 and widths 50 and 100, the first gets MulDiv(50, 300, 150) = 100, leaving room
    // 200 for the remaining 100, so the second gets 200; a min_width may push the total past the
    // room.
    const int width = std::max(c.min_width, MulDiv(c.width, room, left));
    left -= c.width;
    room -= width;
    c.width = width;
  }
  x_offset_ = 0;
  update_scroll_bars();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::update_scroll_bars() {
  if (!handle()) return;
  RECT client;
  GetClientRect(handle(), &client);
  SCROLLINFO vertical{};
  vertical.cbSize = sizeof vertical;
  vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  vertical.nMin = 0;
  // The vertical bar counts rows and pages by whole visible rows; an empty grid gives a maximum of
  // -1.
  vertical.nMax = static_cast<int>(row_count()) - 1;
  vertical.nPage = static_cast<UINT>(page_rows());
  vertical.nPos = static_cast<int>(top_row_);
  SetScrollInfo(handle(), SB_VERT, &vertical, TRUE);
  SCROLLINFO horizontal{};
  horizontal.cbSize = sizeof horizontal;
  horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  horizontal.nMin = 0;
  // The horizontal bar counts pixels of the full width, indicator included, with the client width
  // as its page.
  horizontal.nMax = indicator_width() + content_width() - 1;
  horizontal.nPage = static_cast<UINT>(std::max<LONG>(client.right, 0));
  horizontal.nPos = x_offset_;
  SetScrollInfo(handle(), SB_HORZ, &horizontal, TRUE);
}

void DataGrid::scroll_to(std::size_t top_row) {
  const std::size_t rows = row_count();
  const std::size_t page = static_cast<std::size_t>(page_rows());
  // The top row stops where the last page is full: 50 rows with a 10-row page allow tops up to 40,
  // and fewer rows than a page keep the top at 0.
  const std::size_t last_top = rows > page ? rows - page : 0;
  top_row_ = std::min(top_row, last_top);
  update_scroll_bars();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::scroll_horizontally(int offset) {
  RECT client;
  GetClientRect(handle(), &client);
  // The offset can reach the full width less the client width: 500 pixels shown in 300 scroll at
  // most 200.
  const int widest =
      std::max(0, indicator_width() + content_width() - static_cast<int>(client.right));
  x_offset_ = std::clamp(offset, 0, widest);
  update_scroll_bars();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::ensure_visible() {
  if (!handle()) return;
  if (const std::size_t rows = row_count(); rows > 0) {
    // The selected row is the data set's current record, not a field of the grid.
    const std::size_t row = data_set_->rec_no();
    const auto page = static_cast<std::size_t>(page_rows());
    // A row above the top becomes the top; one below the page becomes the last row shown: top 0,
    // page 10 and record 15 scroll to top 6.
    if (row < top_row_)
      scroll_to(row);
    else if (row >= top_row_ + page)
      scroll_to(row + 1 - page);
  }
  const std::vector<std::size_t> shown = visible_columns();
  if (shown.empty()) return;
  RECT client;
  GetClientRect(handle(), &client);
  // Adding back x_offset_ gives the column's left edge in unscrolled content coordinates, which is
  // what the offset is compared against.
  const int left = column_left(selected_column_) + x_offset_;
  const int right = left + columns_[shown[static_cast<std::size_t>(selected_column_)]].width;
  const int view = client.right - indicator_width();
  // A column hidden at its left is scrolled to its left edge; otherwise one cut off on the right
  // is scrolled until its right edge meets the view's.
  if (left - indicator_width() < x_offset_)
    scroll_horizontally(left - indicator_width());
  else if (right - indicator_width() > x_offset_ + view)
    scroll_horizontally(right - indicator_width() - view);
}

void DataGrid::select_row(std::size_t row) {
  // Rows past the end are ignored; moving the data set's record is what moves the highlight.
  if (row >= row_count()) return;
  data_set_->go_to(row);
  ensure_visible();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::move_row(std::ptrdiff_t delta) {
  const std::size_t rows = row_count();
  if (rows == 0) return;
  // Clamped to the data: record 2 moved by -10 lands on 0, which is how Ctrl+Home and Ctrl+End
  // reach the ends by passing the whole row count.
  const auto target =
      std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(data_set_->rec_no()) + delta, 0,
                                 static_cast<std::ptrdiff_t>(rows) - 1);
  select_row(static_cast<std::size_t>(target));
}

void DataGrid::select_column(int visible_index) {
  const int count = visible_column_count();
  if (count == 0) return;
  // No visible columns leave the selection as it is.
  selected_column_ = std::clamp(visible_index, 0, count - 1);
  ensure_visible();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::toggle_check(std::size_t row, std::size_t column) {
  const auto& field = field_indexes_[column];
  // Nothing happens on a read-only grid, a column without a check box, or a column whose field was
  // not found.
  if (read_only || !columns_[column].check_box || !field) return;
  data_set_->go_to(row);
  const Value& now = data_set_->value(row, *field);
  // Only a value of exactly 1 counts as ticked, so null, 0 or 2 all become 1.
  const bool ticked = !now.is_null() && now.as_double() == 1.0;
  data_set_->edit();
  const int next = ticked ? 0 : 1;
  // The new value keeps the field's kind: a double stays a double, anything else is written as a
  // 32-bit integer.
  data_set_->set_field(columns_[column].field, now.kind() == Value::Kind::Double
                                                   ? Value::float64(next)
                                                   : Value::int32(next));
  data_set_->post();
  InvalidateRect(handle(), nullptr, FALSE);
}

void DataGrid::resize_to(int x) {
  GridColumn& c = columns_[visible_columns()[static_cast<std::size_t>(resizing_)]];
  // Keeps the grabbed point's distance from the right edge: left 100, grab 2 and the pointer at
  // 178 give a width of 80, never below min_width.
  c.width = std::max(c.min_width, x + resize_grab_ - column_left(resizing_));
  update_scroll_bars();
  InvalidateRect(handle(), nullptr, FALSE);
}

DataGrid::Hit DataGrid::hit_test(POINT at) const {
  Hit hit;
  const std::vector<std::size_t> shown = visible_columns();
  int left = indicator_width() - x_offset_;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    const int right = left + columns_[shown[static_cast<std::size_t>(i)]].width;
    // When grips of neighbouring columns overlap, the later column wins, since the loop keeps
    // overwriting.
    if (at.y < title_height_ && std::abs(at.x - right) <= kResizeGrip) hit.resize_column = i;
    if (at.x >= left && at.x < right) hit.column = i;
    left = right;
  }
  if (at.y < title_height_) {
    // In the title band a point past the last column is Empty.
    hit.part = hit.column >= 0 ? Part::Title : Part::Empty;
    return hit;
  }
  // Title 21, rows 20 and top row 5: y 65 maps to row 5 + 44 / 20 = 7.
  const std::size_t row = top_row_ + static_cast<std::size_t>((at.y - title_height_) / row_height_);
  // A point below the last row returns the hit with no row set.
  if (row >= row_count()) return hit;
  hit.row = row;
  // The indicator wins over a column scrolled beneath it.
  if (at.x < indicator_width())
    hit.part = Part::Indicator;
  else if (hit.column >= 0)
    hit.part = Part::Cell;
  return hit;
}

// Asks the dialog manager to pass arrow keys and characters through, so key_down and character see
// them rather than the dialog.
UINT DataGrid::dialog_code() const { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void DataGrid::focus_changed() {
  InvalidateRect(handle(), nullptr, FALSE);  // the selection's colour follows the focus
}

void DataGrid::resized() {
  update_scroll_bars();
  // The page size changed, so the top row is clamped again to keep the last page full.
  scroll_to(top_row_);
}

bool DataGrid::key_down(UINT key) {
  // The Ctrl state is read at the time the key message is handled.
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_UP:
      move_row(-1);
      return true;
    case VK_DOWN:
      move_row(1);
      return true;
    case VK_PRIOR:
      // Page keys move the current record by the number of whole rows shown.
      move_row(-page_rows());
      return true;
    case VK_NEXT:
      move_row(page_rows());
      return true;
    case VK_LEFT:
      select_column(selected_column_ - 1);
      return true;
    case VK_RIGHT:
      select_column(selected_column_ + 1);
      return true;
    case VK_HOME:
      if (ctrl)
        move_row(-static_cast<std::ptrdiff_t>(row_count()));
      else
        select_column(0);
      return true;
    case VK_END:
      if (ctrl)
        move_row(static_cast<std::ptrdiff_t>(row_count()));
      else
        select_column(visible_column_count() - 1);
      return true;
    case VK_SPACE: {
      const std::vector<std::size_t> shown = visible_columns();
      // Space toggles the check box of the current record in the selected column; toggle_check
      // ignores other columns.
      if (row_count() && !shown.empty())
        toggle_check(data_set_->rec_no(), shown[static_cast<std::size_t>(selected_column_)]);
      return true;
    }
  }
  return false;
}

bool DataGrid::character(WPARAM) { return true; }  // nothing is typed into a grid

bool DataGrid::mouse_wheel(int notches) {
  // Three rows per notch, a positive count scrolling up; clamped at 0 before it becomes unsigned.
  const auto top = static_cast<std::ptrdiff_t>(top_row_) - 3 * notches;
  scroll_to(static_cast<std::size_t>(std::max<std::ptrdiff_t>(top, 0)));
  return true;
}

bool DataGrid::scroll(int bar, WORD request) {
  if (bar == SB_VERT) {
    // Vertical scrolling works in rows, one per line step and page_rows per page.
    const int top = scrolled_position(handle(), SB_VERT, request, static_cast<int>(top_row_), 1,
                                      page_rows(), static_cast<int>(row_count()));
    scroll_to(static_cast<std::size_t>(std::max(top, 0)));
  } else {
    RECT client;
    GetClientRect(handle(), &client);
    // Horizontal scrolling works in pixels, 16 per line step and the client width per page;
    // scroll_horizontally clamps the result.
    scroll_horizontally(scrolled_position(handle(), SB_HORZ, request, x_offset_, 16,
                                          static_cast<int>(client.right),
                                          indicator_width() + content_width()));
  }
  return true;
}

bool DataGrid::client_cursor() {
  POINT mouse;
  GetCursorPos(&mouse);
  ScreenToClient(handle(), &mouse);
  // The sizing cursor shows while a resize runs or over a grip; false lets the normal cursor be
  // set.
  if (resizing_ < 0 && hit_test(mouse).resize_column < 0) return false;
  SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
  return true;
}

bool DataGrid::mouse_down(POINT at) {
  // Focus comes first, so the selection is painted in its focused colours.
  set_focus();
  const Hit hit = hit_test(at);
  // A grip takes precedence over the title it borders.
  if (hit.resize_column >= 0) {
    resizing_ = hit.resize_column;
    resize_grab_ = static_cast<int>(title_rect(resizing_).right - at.x);
    // Capture keeps the moves and the release coming when the pointer leaves the grid.
    SetCapture(handle());
    return true;
  }
  if (hit.part == Part::Title) {
    pressed_title_ = hit.column;
    SetCapture(handle());
    return true;
  }
  if (hit.part == Part::Cell || hit.part == Part::Indicator) {
    select_row(hit.row);
    if (hit.part == Part::Cell) {
      select_column(hit.column);
      // A cell click also selects the column and then toggles a check box cell, so one click ticks
      // it.
      toggle_check(hit.row, visible_columns()[static_cast<std::size_t>(hit.column)]);
    }
  }
  return true;
}

bool DataGrid::mouse_move(POINT at) {
  if (resizing_ >= 0) {
    resize_to(at.x);
    return true;
  }
  const Hit hit = hit_test(at);
  // A title is hot only while the pointer is on it and not on a grip; repainting happens only when
  // the hot title changes.
  const int hot = hit.part == Part::Title && hit.resize_column < 0 ? hit.column : -1;
  if (hot != hot_title_) {
    hot_title_ = hot;
    InvalidateRect(handle(), nullptr, FALSE);
  }
  // Leave tracking is requested once per entry, so mouse_leave can clear the hot title.
  if (!tracking_leave_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = handle();
    tracking_leave_ = TrackMouseEvent(&track) != 0;
  }
  return true;
}

bool DataGrid::mouse_leave() {
  // Cleared so the next move asks for leave tracking again.
  tracking_leave_ = false;
  if (hot_title_ >= 0) {
    hot_title_ = -1;
    InvalidateRect(handle(), nullptr, FALSE);
  }
  return true;
}

bool DataGrid::mouse_up(POINT at) {
  if (resizing_ >= 0) resize_to(at.x);  // where the button is let go, moved to or not
  const int pressed = pressed_title_;
  // Both states are reset before the click handler runs, so it sees a grid at rest.
  resizing_ = pressed_title_ = -1;
  if (GetCapture() == handle()) ReleaseCapture();
  const Hit hit = hit_test(at);
  // A title click fires only when the button is released on the same title it was pressed on.
  if (pressed >= 0 && hit.part == Part::Title && hit.column == pressed && on_title_click)
    on_title_click(*this, columns_[visible_columns()[static_cast<std::size_t>(pressed)]]);
  return true;
}

bool DataGrid::capture_lost() {
  // Losing capture drops a resize or press without a final width or a click.
  resizing_ = pressed_title_ = -1;
  return true;
}

bool DataGrid::double_click(POINT at) {
  const Hit hit = hit_test(at);
  if (hit.part == Part::Cell || hit.part == Part::Indicator) {
    select_row(hit.row);
    // The second click of a double click also toggles, so a double click on a check box flips it
    // twice.
    if (hit.part == Part::Cell)  // a check box takes every click, as the system's does
      toggle_check(hit.row, visible_columns()[static_cast<std::size_t>(hit.column)]);
    if (on_dbl_click) on_dbl_click(*this);
  }
  return true;
}

void DataGrid::paint(HDC dc, const RECT& client) {
  const std::vector<std::size_t> shown = visible_columns();
  // Rows are painted first and the title band over them last.
  paint_rows(dc, client, shown);
  paint_titles(dc, client, shown);
}

void DataGrid::paint_titles(HDC dc, const RECT& client, const std::vector<std::size_t>& shown) {
  HGDIOBJ old = SelectObject(dc, ControlHost::installed()->font(title_font_));
  SetTextColor(dc, look_.header.text);
  RECT corner{0, 0, indicator_width(), title_height_};
  if (show_indicator_) {
    fill(dc, corner, look_.indicator.background);
    DrawEdge(dc, &corner, BDR_RAISEDINNER, BF_RECT);
  }
  int left = indicator_width() - x_offset_;
  // Stops at the first column that starts at or past the client's right edge.
  for (int i = 0; i < static_cast<int>(shown.size()) && left < client.right; ++i) {
    const GridColumn& c = columns_[shown[static_cast<std::size_t>(i)]];
    RECT cell{left, 0, left + c.width, title_height_};
    left = cell.right;
    // Columns scrolled wholly beneath the indicator are skipped.
    if (cell.right <= indicator_width()) continue;
    fill(dc, cell, i == hot_title_ ? lighter(look_.header.background) : look_.header.background);
    DrawEdge(dc, &cell, pressed_title_ == i ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    if (i == hot_title_) {  // and underlined in the selection's colour
      const RECT bar{cell.left + 1, cell.bottom - 3, cell.right - 1, cell.bottom - 1};
      fill(dc, bar, look_.selection.background);
    }
    const std::wstring title = widen(c.title.value_or(c.field));
    RECT text = cell;
    InflateRect(&text, -kTextMargin, 0);
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              text_format(c.title_alignment));
  }
  if (left < client.right) {
    // The band right of the last column is filled with the header colour.
    RECT rest{left, 0, client.right, title_height_};
    fill(dc, rest, look_.header.background);
  }
  SelectObject(dc, old);
}

void DataGrid::paint_rows(HDC dc, const RECT& client, const std::vector<std::size_t>& shown) {
  const std::size_t rows = row_count();
  // The selection uses its inactive colours while the grid has no focus.
  const bool focused = this->focused();
  const std::size_t current = rows ? data_set_->rec_no() : 0;
  HPEN line_pen = CreatePen(PS_SOLID, 1, look_.lines);
  HGDIOBJ old_pen = SelectObject(dc, line_pen);
  int y = title_height_;
  // Walks only from top_row_ until the data or the client area ends.
  for (std::size_t row = top_row_; row < rows && y < client.bottom; ++row, y += row_height_) {
    const bool selected = row == current;
    int left = indicator_width() - x_offset_;
    for (int i = 0; i < static_cast<int>(shown.size()) && left < client.right; ++i) {
      const std::size_t column = shown[static_cast<std::size_t>(i)];
      const GridColumn& c = columns_[column];
      RECT cell{left, y, left + c.width, y + row_height_};
      left = cell.right;
      if (cell.right <= indicator_width()) continue;
      CellColors colors = selected ? (focused ? look_.selection : look_.inactive_selection)
                                   : (row % 2 == 0 ? look_.even : look_.odd);
      // The handler may change the colours of this one cell before it is filled.
      if (on_custom_draw_cell) on_custom_draw_cell({row, column, selected}, colors);
      fill(dc, cell, colors.background);
      if (c.check_box) {
        const auto& field = field_indexes_[column];
        const bool ticked = field && !data_set_->value(row, *field).is_null() &&
                            data_set_->value(row, *field).as_double() == 1.0;
        // The box is centred in the cell, 13 pixels or the row height less 4 if smaller.
        const int size = std::min(13, row_height_ - 4);
        RECT box{(cell.left + cell.right - size) / 2, (cell.top + cell.bottom - size) / 2, 0, 0};
        box.right = box.left + size;
        box.bottom = box.top + size;
        DrawFrameControl(dc, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | DFCS_FLAT | (ticked ? DFCS_CHECKED : 0));
      } else {
        const std::wstring text = widen(cell_text(row, column));
        RECT inner = cell;
        InflateRect(&inner, -kTextMargin, 0);
        SetTextColor(dc, colors.text);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inner,
                  text_format(c.alignment));
      }
      MoveToEx(dc, cell.right - 1, cell.top, nullptr);  // column line
      LineTo(dc, cell.right - 1, cell.bottom);
      // The focused record's selected column gets a frame in its text colour.
      if (selected && focused && i == selected_column_) {  // the selected column's cell
        RECT mark{cell.left + 1, cell.top + 1, cell.right - 2, cell.bottom - 2};
        HBRUSH pen = CreateSolidBrush(colors.text);
        FrameRect(dc, &mark, pen);
        DeleteObject(pen);
      }
    }
    MoveToEx(dc, indicator_width(), y + row_height_ - 1, nullptr);  // row line
    // The row line ends at the last column drawn or the client edge, whichever is nearer.
    LineTo(dc, std::min<int>(left, client.right), y + row_height_ - 1);
    // The indicator is drawn after the row's cells, so it covers any cell scrolled beneath it.
    if (show_indicator_) {
      RECT indicator{0, y, kIndicatorWidth, y + row_height_};
      fill(dc, indicator, look_.indicator.background);
      DrawEdge(dc, &indicator, BDR_RAISEDINNER, BF_RECT);
      if (selected) {  // a small triangle pointing at the row
        const int middle = y + row_height_ / 2;
        // For a 20-pixel row at y 21 the middle is 31, giving a triangle from (3, 27) and (3, 35)
        // to (7, 31).
        const POINT arrow[] = {{3, middle - 4}, {3, middle + 4}, {7, middle}};
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        HGDIOBJ old_brush = SelectObject(dc, black);
        HGDIOBJ arrow_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
        Polygon(dc, arrow, 3);
        // The grid's line pen goes back in for the rows still to be painted.
        SelectObject(dc, arrow_pen);
        SelectObject(dc, old_brush);
      }
    }
  }
  SelectObject(dc, old_pen);
  DeleteObject(line_pen);
}

}  // namespace calha::win32
