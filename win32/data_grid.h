// A data grid over a cached data set: bold titles that light up under the mouse and report a
// click, an optional row indicator, column and row lines, columns a person can widen or narrow by
// dragging a title's edge, hidden columns, a selected row (the data set's current row) and a
// selected column moved by keys and clicks, a double-click event, a hook that colours each cell,
// and an optional editable check-box column. It draws only the rows that show, so a data set of any
// size scrolls at once; its look comes from a style sheet, Main_StyleRepository's Default unless
// set otherwise.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/data_set.h"
#include "session/style_repository.h"
#include "win32/control.h"

namespace calha::win32 {

enum class Alignment { Left, Right, Center };

struct GridColumn {
  std::string field;                 // the data set's field it shows
  std::optional<std::string> title;  // none: the field's name
  int width = 64;
  bool visible = true;
  Alignment alignment = Alignment::Left;
  Alignment title_alignment = Alignment::Left;
  // Shows 1 as ticked and 0 as unticked; a person ticks it when the grid is not read-only.
  bool check_box = false;
  int min_width = 8;  // a person's drag and the fitting stop there
};

// The cell the colour hook is asked about.
struct GridCell {
  std::size_t row;     // the data set's row
  std::size_t column;  // index into columns()
  bool selected;       // the row is the selected row
};

struct CellColors {
  COLORREF text;
  COLORREF background;
};

class DataGrid : public Control {
 public:
  DataGrid(Control& parent, Bounds bounds);

  // Binds the grid to a data set (null: shows nothing); without columns of its own the grid
  // makes one per field, fitted to titles and contents.
  void set_data_set(DataSet* data_set);
  DataSet* data_set() const { return data_set_; }
  const std::vector<GridColumn>& columns() const { return columns_; }
  void set_columns(std::vector<GridColumn> columns);
  GridColumn& column(std::size_t index) { return columns_.at(index); }
  // Each visible column as wide as its title and the texts of the first rows.
  void fit_columns();
  // The visible columns widened or narrowed in proportion so that together they fill the grid's
  // width (none narrower than its minimum).
  void spread_columns();
  // Shows the data set as it is now: after it was reopened, closed or moved by code.
  void refresh();

  // The selected column, counting the visible columns from 0.
  int selected_column() const { return selected_column_; }
  void select_column(int visible_index);
  int visible_column_count() const;
  // The selected row is the data set's current row.
  void select_row(std::size_t row);
  std::size_t top_row() const { return top_row_; }
  // Rows that fit whole in the grid.
  int page_rows() const;
  // Where a cell of a visible column is drawn now, in client coordinates (row counts from the
  // data set's first row; a row above the top row lies above the client area).
  RECT cell_rect(std::size_t row, int visible_column) const;
  // Where a visible column's title is drawn now.
  RECT title_rect(int visible_column) const;

  bool read_only = true;
  void set_show_indicator(bool show);
  void set_style_sheet(const StyleSheet& sheet);

  Event on_dbl_click;
  std::function<void(DataGrid& sender, GridColumn& column)> on_title_click;
  std::function<void(const GridCell& cell, CellColors& colors)> on_custom_draw_cell;

 protected:
  UINT dialog_code() const override;
  void focus_changed() override;
  void resized() override;
  bool key_down(UINT key) override;
  bool character(WPARAM character) override;
  bool mouse_wheel(int notches) override;
  bool scroll(int bar, WORD request) override;
  bool client_cursor() override;
  bool mouse_down(POINT at) override;
  bool mouse_up(POINT at) override;
  bool double_click(POINT at) override;
  bool mouse_move(POINT at) override;
  bool mouse_leave() override;
  bool capture_lost() override;
  void paint(HDC dc, const RECT& client) override;
  void look_changed() override;

 private:
  struct Look {
    CellColors even, odd, selection, inactive_selection, header, indicator;
    COLORREF lines;
  };
  enum class Part { Title, Indicator, Cell, Empty };
  struct Hit {
    Part part = Part::Empty;
    std::size_t row = 0;
    int column = -1;         // visible index
    int resize_column = -1;  // the title edge under the mouse (visible index)
  };

  std::size_t row_count() const;
  std::vector<std::size_t> visible_columns() const;  // indexes into columns_
  int indicator_width() const;
  int content_width() const;
  int column_left(int visible_index) const;  // in client coordinates
  Hit hit_test(POINT at) const;
  void measure();
  void update_scroll_bars();
  void scroll_to(std::size_t top_row);
  void scroll_horizontally(int offset);
  void ensure_visible();
  void move_row(std::ptrdiff_t delta);
  void toggle_check(std::size_t row, std::size_t column);
  // The edge of the column being resized follows the mouse to x.
  void resize_to(int x);
  std::string cell_text(std::size_t row, std::size_t column) const;
  void paint_titles(HDC dc, const RECT& client, const std::vector<std::size_t>& shown);
  void paint_rows(HDC dc, const RECT& client, const std::vector<std::size_t>& shown);

  DataSet* data_set_ = nullptr;
  std::vector<GridColumn> columns_;
  std::vector<std::optional<std::size_t>> field_indexes_;  // per column, in the data set
  Look look_{};
  ControlFont title_font_;
  bool show_indicator_ = true;
  int row_height_ = 18;
  int title_height_ = 19;
  std::size_t top_row_ = 0;
  int x_offset_ = 0;
  int selected_column_ = 0;
  int hot_title_ = -1;
  int pressed_title_ = -1;
  int resizing_ = -1;    // the column being widened, visible index
  int resize_grab_ = 0;  // where on the edge the mouse took it
  bool tracking_leave_ = false;
};

}  // namespace calha::win32
