// The report viewer (TppViewer's role): a scrolling page area that shows one page of a report at a
// zoom, with the dead space around it in the button-shadow colour, the page in the window colour,
// scroll bars only where the page does not fit, the mouse wheel scrolling and turning pages (with
// Ctrl zooming around the pointer), a column of page thumbnails on its left when the report asks
// for it (a click goes to the page), the match of a find marked as a highlighter marks paper, and
// printing through the print dialog (every page, the page shown or a range), and saving the
// report as a PDF.
// Its rules (moves, zooms, scrolling, status texts) are report/page_viewer's; it draws with
// GdiPainter. Generation (PrintToDevices) shows the first page as soon as it is laid out; the rest
// are laid out a few at a time while the message loop is idle, so the person can read meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/preview7.h"
#include "report/fonts/font_catalog.h"
#include "report/page_generator.h"
#include "report/page_viewer.h"
#include "win32/control.h"
#include "win32/gdi_painter.h"
#include "win32/print_dialog.h"
#include "win32/printer_device.h"

namespace calha::win32 {

class TppViewer;

// The page as it shows, with the scroll bars.
class PageArea : public Control {
 public:
  explicit PageArea(TppViewer& viewer);
  void update_scroll_bars();

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool scroll(int bar, WORD request) override;
  void paint(HDC dc, const RECT& client) override;

 private:
  TppViewer& viewer_;
};

// The pages laid out so far, small, one under the other, the current one framed.
class ThumbnailColumn : public Control {
 public:
  explicit ThumbnailColumn(TppViewer& viewer);
  // Scrolls the current page's thumbnail into sight and draws again.
  void follow();
  // The page whose thumbnail is at a point of the column, or 0.
  int page_at(POINT at) const;

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool scroll(int bar, WORD request) override;
  void paint(HDC dc, const RECT& client) override;

 private:
  int pitch() const;  // pixels from one thumbnail's top to the next
  int thumbnail_width() const;
  void update_scroll_bar();
  TppViewer& viewer_;
  int position_ = 0;
};

class TppViewer : public Control, public PreviewViewer {
 public:
  // Where the pages come from at each generation: a new generator over the bound report, or the
  // pages a report action has already started.
  using PageSource = std::function<PageGenerator&()>;
  // What printing goes to: the printer and pages a person chose, or nothing (cancelled).
  struct PrintChoice {
    std::unique_ptr<PrintTarget> target;
    int from_page = 1;
    int to_page = 0;  // 0: to the end
  };
  using PrinterChoice = std::function<std::optional<PrintChoice>(TppViewer& viewer)>;

  TppViewer(Control& parent, const GdiTextMeasurer& measurer);
  ~TppViewer() override;

  void set_source(PageSource source) { source_ = std::move(source); }
  // The print dialog unless set (the tests print to metafiles).
  PrinterChoice choose_printer;

  PageViewer& model() { return model_; }
  PageGenerator* pages() const { return pages_; }
  PrintDialog PrintDialog1;

  std::function<void()> OnPageChange;
  std::function<void()> OnStatusChange;
  std::function<void()> OnZoomChange;  // Ctrl and the mouse wheel zoomed
  // Called after each page drawn on the screen (the benchmarks' clock).
  std::function<void()> on_page_drawn;

  // PreviewViewer
  void PrintToDevices() override;
  void FirstPage() override { model_.FirstPage(); }
  void PriorPage() override { model_.PriorPage(); }
  void NextPage() override { model_.NextPage(); }
  void LastPage() override { model_.LastPage(); }
  void GotoPage(int page) override { model_.GotoPage(page); }
  void Print() override;
  int AbsolutePageNo() const override { return model_.AbsolutePageNo(); }
  std::string Status() const override { return model_.Status(); }
  void SetZoomSetting(TZoomSetting setting) override;
  void SetZoomPercentage(int percentage) override { model_.SetZoomPercentage(percentage); }
  int ZoomPercentage() const override { return model_.ZoomPercentage(); }
  TScrollBarState VertScrollBar() const override;
  TScrollBarState HorzScrollBar() const override;
  void SetVertPosition(int position) override { model_.set_vertical_position(position); }
  void SetHorzPosition(int position) override { model_.set_horizontal_position(position); }
  int ClientHeight() const override { return model_.vertical().page; }
  FindOutcome Find(const std::string& text, FindDirection direction) override {
    return model_.find(text, direction);
  }
  void EndFind() override { model_.end_find(); }
  std::string DocumentTitle() const override;
  // Lays the report out again with the PDF's own fonts (the faces the screen draws with, read
  // from the system), as the library's PDF files are, and writes it beside the file, which it
  // replaces once complete; throws FileError or FontError.
  void SavePdf(const std::string& file) override;

  // Prints the pages `from` to `to` (0: to the end) to a target, the status telling the progress.
  void print_to(PrintTarget& target, int from, int to);

  GdiPainter& painter() { return painter_; }
  const GdiTextMeasurer& measurer() const { return measurer_; }
  HWND page_handle() const { return area_->handle(); }
  ThumbnailColumn& thumbnails() { return *thumbnails_; }

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  std::optional<PrintChoice> dialog_choice();

  const GdiTextMeasurer& measurer_;
  GdiPainter painter_;
  PageViewer model_;
  PageSource source_;
  PageGenerator* pages_ = nullptr;
  std::unique_ptr<FontCatalog> pdf_fonts_;  // read at the first save, kept for the next
  // Made once the viewer's own window is there.
  std::optional<ThumbnailColumn> thumbnails_;
  std::optional<PageArea> area_;
};

}  // namespace calha::win32
