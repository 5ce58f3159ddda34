// TCF_Preview7, the report preview window, as behaviour without a window: the report generated
// once per showing on the first focus of the page box, the page box following the viewer's page,
// going to the page typed (its value converted as the platform converts, a fraction or a number
// past 2147483647 failing with the conversion error), the page box's keys, the zoom list, the
// buttons and the context menu; and find, which the window adds to them: Ctrl+F and "Localizar"
// show the find box, Enter or F3 there (F3 anywhere) goes to the next match, Shift+F3 (or
// Shift+Enter) to the previous one, a text found nowhere turns the box to the error colour, Esc
// closes the box and gives the page box the focus; Ctrl and the mouse wheel zoom, the zoom list
// following; the zoom last chosen comes back at the next showing in the same session; and
// "Salvar PDF" (Ctrl+S) asks where, proposing a name made of the report's title, and writes the
// report there as a PDF.
//
// The window (win32/) implements PreviewView and the report viewer implements PreviewViewer; the
// window calls the handlers below from its controls' events. Everything runs on the GUI thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/format_settings.h"
#include "report/page_search.h"

namespace calha {

enum class TZoomSetting { zsPageWidth, zsWholePage };

// One scroll bar of the viewer's scrolling area.
struct TScrollBarState {
  int Position = 0;
  int Range = 0;
  int Increment = 0;
};

// What the window uses of the report viewer (TppViewer).
class PreviewViewer {
 public:
  virtual ~PreviewViewer() = default;
  // Generates the bound report into the viewer's devices (PrintToDevices of its report).
  virtual void PrintToDevices() = 0;
  virtual void FirstPage() = 0;
  virtual void PriorPage() = 0;
  virtual void NextPage() = 0;
  virtual void LastPage() = 0;
  virtual void GotoPage(int page) = 0;
  virtual void Print() = 0;
  virtual int AbsolutePageNo() const = 0;
  virtual std::string Status() const = 0;
  virtual void SetZoomSetting(TZoomSetting setting) = 0;
  virtual void SetZoomPercentage(int percentage) = 0;
  virtual int ZoomPercentage() const = 0;
  virtual TScrollBarState VertScrollBar() const = 0;
  virtual TScrollBarState HorzScrollBar() const = 0;
  // Setting a position is bounded by the scroll bar itself.
  virtual void SetVertPosition(int position) = 0;
  virtual void SetHorzPosition(int position) = 0;
  virtual int ClientHeight() const = 0;
  // The next or previous place of the text on the pages, shown with its page (PageViewer::find);
  // EndFind takes the match's mark away.
  virtual FindOutcome Find(const std::string& text, FindDirection direction) = 0;
  virtual void EndFind() = 0;
  // The bound report's title (what its file says of itself), and the report as a PDF file, written
  // by the same engine and writer as the library's files; throws when the file cannot be written.
  virtual std::string DocumentTitle() const = 0;
  virtual void SavePdf(const std::string& file) = 0;
};

// What the presenter needs of the window's other controls.
class PreviewView {
 public:
  virtual ~PreviewView() = default;
  // NumEdit1: its value, and setting it (unfocused, it paints it centred with separators).
  virtual double page_box_value() const = 0;
  virtual void set_page_box_value(double value) = 0;
  virtual void focus_page_box() = 0;
  virtual void select_page_box_text() = 0;
  // AdrockComboBox1: its text, and choosing an item without its change handler.
  virtual std::string zoom_text() const = 0;
  virtual void set_zoom_index(int index) = 0;
  virtual void focus_zoom_box() = 0;
  virtual void set_status(const std::string& caption) = 0;  // L_Status
  virtual void close() = 0;
  // E_Localiza, the find box of the tool bar: shown (if hidden) and focused with its text
  // selected, hidden, its text, and the error colour on or off.
  virtual void show_find_box() = 0;
  virtual void hide_find_box() = 0;
  virtual std::string find_text() const = 0;
  virtual void set_find_box_error(bool error) = 0;
  // The system's save dialog for a PDF, proposing the name: the file chosen, or none.
  virtual std::optional<std::string> ask_pdf_file(const std::string& proposed) = 0;
};

// Keys of NumEdit1KeyDown (virtual key codes) and its shift state.
enum class PreviewKey { Enter, PageUp, PageDown, End, Home, Left, Up, Right, Down, Other };
// Keys of E_LocalizaKeyDown.
enum class FindBoxKey { Enter, Escape, F3, Other };
struct ShiftState {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool only_ctrl() const { return ctrl && !shift && !alt; }
};

// What the previews of a session remember from one showing to the next.
struct PreviewMemory {
  int zoom_index = 0;  // of zoom_items()
  static PreviewMemory& session();
};

class TCF_Preview7 {
 public:
  TCF_Preview7(PreviewView& view, PreviewViewer& viewer,
               const FormatSettings& settings = FormatSettings::process(),
               PreviewMemory& memory = PreviewMemory::session());

  // The zoom list in its order (the percentages past 150 % are the wheel's, added to the list).
  static const std::vector<std::string>& zoom_items();

  bool Executed() const { return Executed_; }

  void FormShow();
  void NumEdit1Enter();
  void NumEdit1Exit();
  void NumEdit1KeyDown(PreviewKey key, ShiftState shift);
  void AdrockComboBox1Change();
  void ppViewer1PageChange();
  void ppViewer1StatusChange();
  void ppViewer1ZoomChange();  // Ctrl and the wheel zoomed
  void SpeedButton3Click() { viewer_.FirstPage(); }
  void SpeedButton4Click() { viewer_.PriorPage(); }
  void SpeedButton5Click() { viewer_.NextPage(); }
  void SpeedButton6Click() { viewer_.LastPage(); }
  void B_ImprimeClick() { viewer_.Print(); }
  void B_SairClick() { view_.close(); }
  void Irparapgina1Click();
  void Zoom1Click() { view_.focus_zoom_box(); }

  void B_LocalizaClick() { view_.show_find_box(); }
  void Localizar1Click() { view_.show_find_box(); }                   // Ctrl+F
  void ProximaOcorrencia1Click() { find(FindDirection::Next); }       // F3
  void OcorrenciaAnterior1Click() { find(FindDirection::Previous); }  // Shift+F3
  void E_LocalizaKeyDown(FindBoxKey key, ShiftState shift);
  void E_LocalizaChange() { view_.set_find_box_error(false); }

  void B_SalvarPdfClick();
  void SalvarPdf1Click() { B_SalvarPdfClick(); }  // Ctrl+S

 private:
  void find(FindDirection direction);
  bool apply_zoom(const std::string& item);

  PreviewView& view_;
  PreviewViewer& viewer_;
  const FormatSettings& settings_;
  PreviewMemory& memory_;
  bool Executed_ = false;
};

// The general float-to-text conversion, a number as people read it everywhere in the library
// (core/display_text.h: 15 significant digits, the locale's decimal separator), and the strict
// text-to-integer conversion, which fails with "'x' não é um valor
// inteiro válido" for anything but an optional sign and digits within 32 bits.
// The file name the save dialog proposes for a report's title: the title with "-" for each
// character a Windows file name cannot hold (\ / : * ? " < > | and control characters), without
// the spaces and dots Windows drops at its end, and ".pdf"; "Relatório.pdf" for no title.
std::string proposed_pdf_name(const std::string& title);

std::string FloatToStr(double value, const FormatSettings& settings);
int StrToInt(const std::string& text);

}  // namespace calha
