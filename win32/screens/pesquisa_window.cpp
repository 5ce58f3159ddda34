// The person's edits go into the presenter's controls() as they happen and the presenter's
// handlers run; what the presenter changes comes back through show_controls(). Writing a control
// from show_controls() runs its event too, which only writes back the same value.
#include "win32/screens/pesquisa_window.h"

#include "lookup/pesquisa_global7.h"
#include "lookup/pesquisa_global7_report.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The dialogs' own icon, drawn by code: a magnifying glass. The same shapes go black into the
// mask (where the icon covers the screen) and in colour into the picture.
HICON magnifier_icon() {
  // The screen DC is only used to make a picture bitmap of the screen's format and is released
  // once both bitmaps exist. The mask is a one-bit bitmap.
  constexpr int kSize = 32;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, kSize, kSize);
  HBITMAP mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
  ReleaseDC(nullptr, screen);
  // The same shapes are drawn into both bitmaps, so the mask and the picture line up pixel for
  // pixel.
  const auto draw = [&](HBITMAP target, DWORD background, COLORREF glass, COLORREF ring,
                        COLORREF handle) {
    HGDIOBJ old_bitmap = SelectObject(dc, target);
    PatBlt(dc, 0, 0, kSize, kSize, background);
    // The handle is drawn first, so the ring and glass drawn next overlap its inner end.
    HPEN handle_pen = CreatePen(PS_SOLID, 6, handle);
    HGDIOBJ old_pen = SelectObject(dc, handle_pen);
    MoveToEx(dc, 19, 19, nullptr);
    LineTo(dc, 28, 28);
    HPEN ring_pen = CreatePen(PS_SOLID, 3, ring);
    HBRUSH glass_brush = CreateSolidBrush(glass);
    SelectObject(dc, ring_pen);
    HGDIOBJ old_brush = SelectObject(dc, glass_brush);
    // Ellipse outlines with the selected ring pen and fills with the selected glass brush.
    Ellipse(dc, 2, 2, 23, 23);
    // The original objects are selected back before the pens and brush are deleted, so no object
    // is deleted while it is still selected into the DC.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_bitmap);
    DeleteObject(glass_brush);
    DeleteObject(ring_pen);
    DeleteObject(handle_pen);
  };
  // In the mask, white marks where the screen shows through and black marks where the icon covers
  // it.
  draw(mask, WHITENESS, RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0));
  // The picture's background is black: where the mask is white, the screen is combined with black
  // and shows through unchanged.
  draw(picture, BLACKNESS, RGB(200, 225, 255), kNavy, RGB(128, 64, 0));
  DeleteDC(dc);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask;
  info.hbmColor = picture;
  // CreateIconIndirect copies the bitmaps, so both are deleted right after. The icon may be null,
  // which the constructor checks before using it.
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(picture);
  return icon;
}

}  // namespace

// The tool-bar strips and the search panel all take the dialog's width. The search panel starts at
// 37, under the 37-pixel tool-bar strip.
template <class View>
PesquisaWindow<View>::PesquisaWindow(int width, int height, int search_panel_height)
    : Panel_ToolBar(*this, {0, 0, width, 37}),
      Panel_TopToolBar(Panel_ToolBar, {0, 0, width, 5}),
      ToolBar2(Panel_ToolBar, {0, 5, width, 30}),
      Bevel_Panel(Panel_ToolBar, {0, 34, width, 3}),
      B_OK(ToolBar2, {0, 0, 65, 26}, "&OK"),
      B_Cancela(ToolBar2, {0, 0, 65, 26}, "&Cancela"),
      Panel2(ToolBar2, {0, 0, 1, 26}),
      B_Localiza(ToolBar2, {0, 0, 70, 26}, "&Localizar"),
      Panel1(*this, {0, 37, width, search_panel_height}),
      Pesquisar1("&Localizar", {VK_F3}),
      N1("-"),
      OK1("OK", {VK_RETURN}),
      Cancela1("Cancela", {VK_ESCAPE}),
      PopupMenu1{&Pesquisar1, &N1, &OK1, &Cancela1},
      Localizar1("Localizar", {VK_RETURN}),
      PopupMenu2{&Localizar1},
      icon_(magnifier_icon()) {
  set_caption("Pesquisa ");
  if (icon_) set_icon(icon_);
  set_font(ControlFont::points("MS Sans Serif", 8));
  set_client_size(width, height);
  set_border_icons(false, false);
  designed_position = POINT{209, 128};
  set_popup_menu(&PopupMenu1);
  Panel_ToolBar.set_color(kWhite);
  Panel_TopToolBar.set_color(kWhite);
  ToolBar2.set_color(kWhite);
  Panel_ToolBar.set_align(Align::Top);
  Panel_TopToolBar.set_align(Align::Top);
  ToolBar2.set_align(Align::Top);
  Bevel_Panel.set_align(Align::Bottom);
  Panel1.set_align(Align::Top);
  for (SpeedButtonWindow* button : {&B_OK, &B_Cancela, &B_Localiza})
    button->set_font(ControlFont::points("MS Sans Serif", 8, true, kNavy));
  B_Localiza.set_hint("Localiza um registro");
  // B_Localiza stays disabled until show_controls enables it from the presenter's
  // localizar_habilitado.
  B_Localiza.set_enabled(false);
  // The order of these add calls is the order of the buttons on the tool bar.
  ToolBar2.add(B_OK);
  ToolBar2.add(B_Cancela);
  ToolBar2.add(ToolButton2);
  ToolBar2.add(Panel2);
  ToolBar2.add(B_Localiza);
}

template <class View>
PesquisaWindow<View>::~PesquisaWindow() {
  // The icon is detached from the window before it is destroyed, so the window never holds a
  // destroyed icon.
  if (!icon_) return;
  set_icon(nullptr);
  DestroyIcon(icon_);
}

template <class View>
void PesquisaWindow<View>::attach(PesquisaDialog& dialog, const SearchPanelControls& search,
                                  DataGrid& grid) {
  // The event handlers and handle_message all go through dialog_, search_ and grid_, so attach
  // must run before any event arrives.
  dialog_ = &dialog;
  search_.emplace(search);
  grid_ = &grid;

  B_OK.on_click = [this](Control&) { dialog_->B_OK.Click(); };
  B_Cancela.on_click = [this](Control&) { dialog_->B_Cancela.Click(); };
  B_Localiza.on_click = [this](Control&) { dialog_->B_Localiza.Click(); };
  Pesquisar1.on_click = [this](MenuItem&) { dialog_->Pesquisar1Click(); };
  OK1.on_click = [this](MenuItem&) { dialog_->OK1Click(); };
  Cancela1.on_click = [this](MenuItem&) { dialog_->Cancela1Click(); };
  Localizar1.on_click = [this](MenuItem&) { dialog_->Localizar1Click(); };

  // The operator list is fixed: it is filled once here, while show_controls only changes the
  // selected index.
  search.ComboBox2.set_items(std::vector<std::string>(kOperadores.begin(), kOperadores.end()));
  search.ComboBox1.on_change = [this](Control&) {
    dialog_->controls().coluna = search_->ComboBox1.item_index();
  };
  search.ComboBox2.on_change = [this](Control&) {
    dialog_->controls().operador = search_->ComboBox2.item_index();
  };
  search.Word_Search.set_popup_menu(&PopupMenu2);
  // The new text is stored before Word_SearchChange runs, so the presenter's handler sees it.
  search.Word_Search.on_change = [this](Control&) {
    dialog_->controls().texto = search_->Word_Search.text();
    dialog_->Word_SearchChange();
  };
  const struct {
    RadioButton& radio;
    Caixa caixa;
  } radios[] = {{search.RadioMaiuscula, Caixa::Maiusculas},
                {search.RadioMinuscula, Caixa::Minusculas},
                {search.RadioIdentico, Caixa::Identico}};
  for (const auto& [radio, caixa] : radios) {
    radio.set_font(ControlFont::points("Tahoma", 7, true));
    // A case choice only records the choice; no presenter handler runs until a search does.
    radio.on_click = [this, caixa](Control&) { dialog_->controls().caixa = caixa; };
  }
  search.RadioMaiuscula.set_checked(true);

  grid.set_popup_menu(&PopupMenu1);
  // The grid is bound to the presenter's list here, so show_list only needs to refresh it.
  grid.set_data_set(&dialog.cdsMain());
}

template <class View>
void PesquisaWindow<View>::show_modal() {
  Form::show_modal();
}

template <class View>
void PesquisaWindow<View>::end_modal() {
  // The result is always mrOk. How the use ended (confirmed or cancelled) is kept by the
  // presenter, not in the modal result.
  if (modal()) set_modal_result(mrOk);  // the presenter keeps how the use ended
}

template <class View>
void PesquisaWindow<View>::show_search_panel(bool shown) {
  B_Localiza.set_visible(shown);
  Panel1.set_visible(shown);
  Pesquisar1.enabled = shown;
}

template <class View>
void PesquisaWindow<View>::show_controls(const PesquisaControls& controls) {
  SearchPanelControls& search = *search_;
  // The column list is replaced only when it differs, and the text only when it differs. An
  // unchanged box therefore raises no change event, which would run Word_SearchChange again.
  if (search.ComboBox1.items() != controls.colunas) search.ComboBox1.set_items(controls.colunas);
  search.ComboBox1.set_item_index(controls.coluna);
  search.ComboBox2.set_item_index(controls.operador);
  if (search.Word_Search.text() != controls.texto) search.Word_Search.set_text(controls.texto);
  switch (controls.caixa) {
    case Caixa::Maiusculas:
      search.RadioMaiuscula.set_checked(true);
      break;
    case Caixa::Minusculas:
      search.RadioMinuscula.set_checked(true);
      break;
    case Caixa::Identico:
      search.RadioIdentico.set_checked(true);
      break;
  }
  B_Localiza.set_enabled(controls.localizar_habilitado);
}

template <class View>
void PesquisaWindow<View>::show_list(const DataSet&) {
  grid_->refresh();
}

template <class View>
void PesquisaWindow<View>::focus_search_box() {
  // All the text is selected, so the next keystroke replaces the old search.
  set_active_control(&search_->Word_Search);
  search_->Word_Search.select_all();
}

template <class View>
void PesquisaWindow<View>::focus_grid() {
  set_active_control(grid_);
}

template <class View>
void PesquisaWindow<View>::set_hourglass(bool on) {
  // The hourglass lasts as long as the object held in hourglass_: it is made on and destroyed off.
  if (on)
    hourglass_.emplace();
  else
    hourglass_.reset();
}

template <class View>
LRESULT PesquisaWindow<View>::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_CLOSE does not reach Form, so the close box does not close the window by itself. The
  // presenter's CloseClick ends the use as a cancel.
  if (message == WM_CLOSE) {  // the close box: cancelled
    dialog_->CloseClick();
    return 0;
  }
  return Form::handle_message(message, wparam, lparam);
}

// The template's members are defined in this file, so only these two views can be used with it.
template class PesquisaWindow<PesquisaGlobal7View>;
template class PesquisaWindow<PesquisaGlobal7ReportView>;

}  // namespace calha::win32
