// The preview window's handlers over a view and a viewer interface, so that every key, zoom and
// page behaviour is tested without Win32; scrolling past the top or bottom of a page turns the
// page, as a person reading the report expects.
#include "forms/preview7.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "core/display_text.h"

namespace calha {

PreviewMemory& PreviewMemory::session() {
  // One function-local instance for the process, shared by every preview built with the default
  // memory argument.
  static PreviewMemory memory;
  return memory;
}

TCF_Preview7::TCF_Preview7(PreviewView& view, PreviewViewer& viewer, const FormatSettings& settings,
                           PreviewMemory& memory)
    : view_(view), viewer_(viewer), settings_(settings), memory_(memory) {}

const std::vector<std::string>& TCF_Preview7::zoom_items() {
  // The order is load-bearing: apply_zoom treats indexes 0 to 2 as modes, parses the rest with
  // stoi, and PreviewMemory::zoom_index is an index into this list.
  static const std::vector<std::string> items{"Largura da Página",
                                              "Página Inteira",
                                              "Tamanho Normal",
                                              "10%",
                                              "25%",
                                              "50%",
                                              "75%",
                                              "100%",
                                              "150%",
                                              "200%",
                                              "300%",
                                              "400%"};
  return items;
}

// The viewer's stored zoom is page width already: the list only shows it, unless another zoom was
// chosen at an earlier showing.
void TCF_Preview7::FormShow() {
  // Reset so that the first focus of the page box in this showing generates the report again.
  Executed_ = false;
  view_.set_zoom_index(memory_.zoom_index);
  if (memory_.zoom_index != 0) apply_zoom(zoom_items()[memory_.zoom_index]);
}

void TCF_Preview7::NumEdit1Enter() {
  if (Executed_) return;
  // If PrintToDevices throws, Executed_ stays false: the next focus tries again, and
  // B_SalvarPdfClick does nothing meanwhile.
  viewer_.PrintToDevices();
  Executed_ = true;
}

void TCF_Preview7::NumEdit1Exit() {
  // The page number goes through text: 3.0 gives "3" and page 3, while 2.5 gives a text with the
  // decimal separator, which StrToInt refuses with its conversion error.
  viewer_.GotoPage(StrToInt(FloatToStr(view_.page_box_value(), settings_)));
}

void TCF_Preview7::NumEdit1KeyDown(PreviewKey key, ShiftState shift) {
  const TScrollBarState vertical = viewer_.VertScrollBar();
  const TScrollBarState horizontal = viewer_.HorzScrollBar();
  // The last position at which the page's end shows: a Range of 1200 with a ClientHeight of 400
  // gives 800.
  const int bottom = vertical.Range - viewer_.ClientHeight();
  switch (key) {
    case PreviewKey::Enter:
      NumEdit1Exit();
      break;
    case PreviewKey::PageUp:
      if (vertical.Position != 0) {
        viewer_.SetVertPosition(vertical.Position - 10 * vertical.Increment);
      } else {
        viewer_.PriorPage();
        // The scroll bar is read again after PriorPage because its Range is now the earlier
        // page's, so that page opens at its bottom.
        viewer_.SetVertPosition(viewer_.VertScrollBar().Range - viewer_.ClientHeight());
      }
      break;
    case PreviewKey::PageDown:
      // The page turns only at exactly `bottom`; otherwise the position moves ten increments,
      // bounded by the scroll bar.
      if (vertical.Position == bottom) {
        viewer_.NextPage();
        viewer_.SetVertPosition(0);
      } else {
        viewer_.SetVertPosition(vertical.Position + 10 * vertical.Increment);
      }
      break;
    case PreviewKey::End:
      // Only Ctrl alone jumps to the last page; Ctrl+Shift, for example, scrolls to the bottom
      // instead.
      if (shift.only_ctrl())
        viewer_.LastPage();
      else
        viewer_.SetVertPosition(bottom);
      break;
    case PreviewKey::Home:
      if (shift.only_ctrl())
        viewer_.FirstPage();
      else
        viewer_.SetVertPosition(0);
      break;
    case PreviewKey::Left:
      viewer_.SetHorzPosition(horizontal.Position - horizontal.Increment);
      break;
    case PreviewKey::Right:
      viewer_.SetHorzPosition(horizontal.Position + horizontal.Increment);
      break;
    case PreviewKey::Up:
      viewer_.SetVertPosition(vertical.Position - vertical.Increment);
      break;
    case PreviewKey::Down:
      viewer_.SetVertPosition(vertical.Position + vertical.Increment);
      break;
    case PreviewKey::Other:
      break;
  }
}

void TCF_Preview7::AdrockComboBox1Change() {
  // A text that matches no item is ignored, but the focus still returns to the page box.
  apply_zoom(view_.zoom_text());
  view_.focus_page_box();
}

// A text matching no item changes nothing.
bool TCF_Preview7::apply_zoom(const std::string& text) {
  const auto& items = zoom_items();
  const auto found = std::find(items.begin(), items.end(), text);
  if (found == items.end()) return false;
  const auto index = found - items.begin();
  if (index == 0) {
    viewer_.SetZoomSetting(TZoomSetting::zsPageWidth);
  } else if (index == 1) {
    viewer_.SetZoomSetting(TZoomSetting::zsWholePage);
  } else if (index == 2) {
    viewer_.SetZoomPercentage(100);
  } else {
    // stoi reads the leading digits, so "150%" gives 150.
    viewer_.SetZoomPercentage(std::stoi(text));
  }
  // Remembered only when an item matched, for the next FormShow.
  memory_.zoom_index = static_cast<int>(index);
  return true;
}

void TCF_Preview7::ppViewer1ZoomChange() {
  // A wheel zoom such as 125 gives "125%", which is not an item, so the list and the memory keep
  // their last choice; 150 selects index 8.
  const std::string item = std::to_string(viewer_.ZoomPercentage()) + "%";
  const auto& items = zoom_items();
  const auto found = std::find(items.begin(), items.end(), item);
  if (found == items.end()) return;
  memory_.zoom_index = static_cast<int>(found - items.begin());
  view_.set_zoom_index(memory_.zoom_index);
}

void TCF_Preview7::ppViewer1PageChange() { view_.set_page_box_value(viewer_.AbsolutePageNo()); }

void TCF_Preview7::ppViewer1StatusChange() { view_.set_status(viewer_.Status()); }

void TCF_Preview7::Irparapgina1Click() {
  view_.focus_page_box();
  view_.select_page_box_text();
}

void TCF_Preview7::E_LocalizaKeyDown(FindBoxKey key, ShiftState shift) {
  // Only Shift alone searches backwards; Ctrl+Shift+Enter searches forwards.
  const bool back = shift.shift && !shift.ctrl && !shift.alt;
  switch (key) {
    case FindBoxKey::Enter:
    case FindBoxKey::F3:
      find(back ? FindDirection::Previous : FindDirection::Next);
      break;
    case FindBoxKey::Escape:
      // Esc hides the box, clears the error colour, removes the match's mark through EndFind and
      // returns the focus to the page box.
      view_.hide_find_box();
      view_.set_find_box_error(false);
      viewer_.EndFind();
      view_.focus_page_box();
      break;
    case FindBoxKey::Other:
      break;
  }
}

// With nothing to look for yet, F3 shows the find box instead.
void TCF_Preview7::find(FindDirection direction) {
  const FindOutcome outcome = viewer_.Find(view_.find_text(), direction);
  if (outcome == FindOutcome::NoText) view_.show_find_box();
  // The error colour is set only for NotFound, and cleared by any other outcome.
  view_.set_find_box_error(outcome == FindOutcome::NotFound);
}

// Before the report has been generated (its generation failed) there is nothing to save: no
// dialog, and no word of a file saved.
void TCF_Preview7::B_SalvarPdfClick() {
  if (!Executed_) return;
  const std::optional<std::string> file =
      view_.ask_pdf_file(proposed_pdf_name(viewer_.DocumentTitle()));
  // A cancelled dialog saves nothing and leaves the status alone; if SavePdf throws, the status is
  // not set either.
  if (!file) return;
  viewer_.SavePdf(*file);
  view_.set_status("Relatório salvo em " + *file);
}

std::string proposed_pdf_name(const std::string& title) {
  std::string name;
  for (const char c : title) {
    // Control bytes, DEL and the nine characters Windows refuses become '-'; UTF-8 bytes from 0x80
    // up pass unchanged. "A/B: x." gives "A-B- x.", then the trimming below.
    const bool forbidden = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                           std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    name += forbidden ? '-' : c;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  // A title that trims to nothing, such as "...", proposes "Relatório.pdf".
  return (name.empty() ? "Relatório" : name) + ".pdf";
}

std::string FloatToStr(double value, const FormatSettings& settings) {
  return display_text(Value::float64(value), settings);
}

int StrToInt(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // A single leading '+' is skipped before from_chars, which would not accept it.
  if (first != last && *first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Refuses an empty text and a lone "-". Below, `end != last` refuses trailing text such as
  // "12a", `error` refuses "2147483648", and a '-' after a skipped '+' ("+-5") fails.
  const bool digits_only = first != last && (*first != '-' || first + 1 != last);
  if (!digits_only || error != std::errc() || end != last ||
      (first != text.data() && *first == '-'))
    throw std::invalid_argument("'" + text + "' não é um valor inteiro válido");
  return value;
}

}  // namespace calha
