// The preview window made of the library's controls, with the navigation buttons' arrows drawn by
// our own code rather than stored pictures; keys and clicks are translated into the presenter's
// terms, so all the preview's decisions stay in the tested forms/ code. It is the preview window
// the report screens open unless a test puts a stand-in in its place, so the replaceable factory
// and the shared reference to the preview now showing are defined here, beside what they make.
#include "win32/screens/preview7_window.h"

#include <windowsx.h>

#include "win32/application.h"
#include "win32/save_dialog.h"

namespace calha::win32 {
namespace {

// set_find_box_error paints the find box with this colour when the flag is on, and with the system
// window colour when it is off.
constexpr COLORREF kFindErrorColour = RGB(255, 170, 170);  // the find box of a text found nowhere

// The navigation buttons' pictures: a triangle pointing left or right, with a bar at the end it
// points to for the first and last page.
SpeedButtonWindow::Glyph arrow(bool right, bool bar) {
  // The glyph captures right and bar by value, so it can be drawn long after arrow() returns. Each
  // drawing sets the ink, and the stock DC brush and pen take that ink instead of new GDI objects.
  return [right, bar](HDC dc, const RECT& box, bool enabled) {
    const COLORREF ink = enabled ? RGB(0, 0, 128) : GetSysColor(COLOR_GRAYTEXT);
    SetDCBrushColor(dc, ink);
    SetDCPenColor(dc, ink);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(DC_BRUSH));
    HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
    // For a 12 by 12 box at the origin pointing right: middle 6, tip 10, base 4, so the triangle
    // is (10,6), (4,1), (4,11). With the bar, it spans x 10 to 12; pointing left, the bar spans 0
    // to 2.
    const int middle = (box.top + box.bottom) / 2;
    const int tip = right ? box.right - 2 : box.left + 2;
    const int base = right ? box.left + 4 : box.right - 4;
    const POINT triangle[] = {{tip, middle}, {base, box.top + 1}, {base, box.bottom - 1}};
    Polygon(dc, triangle, 3);
    if (bar) {
      const int x = right ? box.right - 2 : box.left;
      Rectangle(dc, x, box.top + 1, x + 2, box.bottom - 1);
    }
    // Selecting the saved pen and brush back leaves the DC as it was before the glyph. Stock
    // objects are never deleted.
    SelectObject(dc, pen);
    SelectObject(dc, brush);
  };
}

// Only these nine virtual keys reach the presenter by name. Every other key becomes
// PreviewKey::Other, and the presenter decides what that means.
PreviewKey preview_key(UINT key) {
  switch (key) {
    case VK_RETURN:
      return PreviewKey::Enter;
    case VK_PRIOR:
      return PreviewKey::PageUp;
    case VK_NEXT:
      return PreviewKey::PageDown;
    case VK_END:
      return PreviewKey::End;
    case VK_HOME:
      return PreviewKey::Home;
    case VK_LEFT:
      return PreviewKey::Left;
    case VK_UP:
      return PreviewKey::Up;
    case VK_RIGHT:
      return PreviewKey::Right;
    case VK_DOWN:
      return PreviewKey::Down;
    default:
      return PreviewKey::Other;
  }
}

}  // namespace

// The default factory creates the window through Application, which owns it. Because create is a
// std::function, a test can replace it. PrintForm7Window::Preview throws a message when create is
// empty.
std::function<PreviewWindow&()> PreviewWindow::create = []() -> PreviewWindow& {
  return Application->CreateForm<Preview7Window>();
};
// This is null except while PrintForm7Window::Preview or WindowsReportDestination::send shows a
// window. Both reset it through a destructor, so it is cleared even when showing throws.
PreviewWindow* CF_Preview7 = nullptr;

Preview7Window::Preview7Window() {
  set_caption("Visualização");
  set_client_size(941, 658);
  maximized = true;
  // Attaching PopupMenu1 to the form makes its shortcuts work anywhere in the window, as well as
  // in the context menu.
  set_popup_menu(&PopupMenu1);
  ToolBar1.set_align(Align::Top);
  Panel1.set_align(Align::Bottom);
  ppViewer1.set_align(Align::Client);
  L_Status.set_font(ControlFont::points("MS Sans Serif", 8, true));
  for (SpeedButtonWindow* button : {&B_Sair, &B_Imprime, &B_SalvarPdf, &B_Localiza})
    button->set_font(ControlFont::points("MS Sans Serif", 8, true, kNavy));
  B_Sair.set_hint("Fechar a janela");
  B_Imprime.set_hint("Imprimir o relatório");
  B_SalvarPdf.set_hint("Salvar o relatório em PDF (Ctrl+S)");
  B_Localiza.set_hint("Localizar um texto no relatório (Ctrl+F)");
  ToolBar1.add(B_Sair);
  ToolBar1.add(B_Imprime);
  ToolBar1.add(B_SalvarPdf);
  ToolBar1.add(ToolButton7);
  ToolBar1.add(Panel4);
  ToolBar1.add(ToolButton8);
  ToolBar1.add(B_Localiza);
  ToolBar1.add(Panel5);
  Panel5.set_bevel(BevelCut::None, BevelCut::Lowered);
  // The find box stays hidden until show_find_box makes it visible.
  Panel5.set_visible(false);
  Label5.set_font(ControlFont::points("MS Sans Serif", 8, false, kNavy));
  E_Localiza.set_hint("Texto a localizar: Enter ou F3 a próxima ocorrência, Shift+F3 a anterior");
  E_Localiza.set_popup_menu(&PopupMenu2);
  Panel2.set_bevel(BevelCut::None, BevelCut::Lowered);
  Panel3.set_bevel(BevelCut::None, BevelCut::Lowered);
  Label2.set_font(ControlFont::points("MS Sans Serif", 8, false, kNavy));
  Label3.set_font(ControlFont::points("MS Sans Serif", 8, false, kNavy));
  // Each row gives a navigation button its hint and a 12 by 12 arrow. For example, SpeedButton3
  // (false, true) is a left triangle with a bar at its left end, meaning the first page.
  const struct {
    SpeedButtonWindow& button;
    const char* hint;
    bool right, bar;
  } navigation[] = {{SpeedButton3, "Primeira página", false, true},
                    {SpeedButton4, "Página anterior", false, false},
                    {SpeedButton5, "Próxima página", true, false},
                    {SpeedButton6, "Última página", true, true}};
  for (const auto& [button, hint, right, bar] : navigation) {
    button.set_hint(hint);
    button.set_glyph(arrow(right, bar), {12, 12});
  }
  NumEdit1.set_font({"MS Sans Serif", 13, true});
  NumEdit1.SetAlignment(TAlignment::taCenter);
  NumEdit1.SetDecimals(0);
  NumEdit1.SetShowSeparator(true);
  NumEdit1.SetValue(1);
  NumEdit1.set_hint("Ir para a página ...");
  // Tab order 0 makes the page box the first stop in its group when focus moves by Tab.
  NumEdit1.set_tab_order(0);
  AdrockComboBox1.set_hint("Zoom");
  AdrockComboBox1.set_items(calha::TCF_Preview7::zoom_items());

  // Every event only calls the presenter. The one exception is the page box's key, which is first
  // translated by NumEdit1KeyDown.
  on_show = [this] { presenter_.FormShow(); };
  ppViewer1.OnPageChange = [this] { presenter_.ppViewer1PageChange(); };
  ppViewer1.OnStatusChange = [this] { presenter_.ppViewer1StatusChange(); };
  ppViewer1.OnZoomChange = [this] { presenter_.ppViewer1ZoomChange(); };
  B_Sair.on_click = [this](Control&) { presenter_.B_SairClick(); };
  B_Imprime.on_click = [this](Control&) { presenter_.B_ImprimeClick(); };
  SpeedButton3.on_click = [this](Control&) { presenter_.SpeedButton3Click(); };
  SpeedButton4.on_click = [this](Control&) { presenter_.SpeedButton4Click(); };
  SpeedButton5.on_click = [this](Control&) { presenter_.SpeedButton5Click(); };
  SpeedButton6.on_click = [this](Control&) { presenter_.SpeedButton6Click(); };
  NumEdit1.on_enter = [this](Control&) { presenter_.NumEdit1Enter(); };
  NumEdit1.on_exit = [this](Control&) { presenter_.NumEdit1Exit(); };
  NumEdit1.on_key_down = [this](Control&, Shortcut& key) { NumEdit1KeyDown(key); };
  AdrockComboBox1.on_change = [this](Control&) { presenter_.AdrockComboBox1Change(); };
  // The Imprime and Sair menu items click the buttons, so menu and mouse go through the same
  // handler.
  Imprime1.on_click = [this](MenuItem&) { B_Imprime.click(); };
  B_SalvarPdf.on_click = [this](Control&) { presenter_.B_SalvarPdfClick(); };
  SalvarPdf1.on_click = [this](MenuItem&) { presenter_.SalvarPdf1Click(); };
  Irparapgina1.on_click = [this](MenuItem&) { presenter_.Irparapgina1Click(); };
  Zoom1.on_click = [this](MenuItem&) { presenter_.Zoom1Click(); };
  Sair1.on_click = [this](MenuItem&) { B_Sair.click(); };
  B_Localiza.on_click = [this](Control&) { presenter_.B_LocalizaClick(); };
  Localizar1.on_click = [this](MenuItem&) { presenter_.Localizar1Click(); };
  ProximaOcorrencia1.on_click = [this](MenuItem&) { presenter_.ProximaOcorrencia1Click(); };
  OcorrenciaAnterior1.on_click = [this](MenuItem&) { presenter_.OcorrenciaAnterior1Click(); };
  E_Localiza.on_change = [this](Control&) { presenter_.E_LocalizaChange(); };
  // The find box's menu items pass as Enter, Shift+Enter and Esc to E_LocalizaKeyDown. Keys and
  // menu therefore share one path in the presenter.
  LocalizaProxima1.on_click = [this](MenuItem&) {
    presenter_.E_LocalizaKeyDown(FindBoxKey::Enter, {});
  };
  LocalizaAnterior1.on_click = [this](MenuItem&) {
    presenter_.E_LocalizaKeyDown(FindBoxKey::Enter, {.shift = true});
  };
  LocalizaFecha1.on_click = [this](MenuItem&) {
    presenter_.E_LocalizaKeyDown(FindBoxKey::Escape, {});
  };
}

void Preview7Window::show_find_box() {
  Panel5.set_visible(true);
  // Selecting all the text means the next search typed replaces the previous one.
  set_active_control(&E_Localiza);
  E_Localiza.select_all();
}

void Preview7Window::set_find_box_error(bool error) {
  E_Localiza.set_color(error ? kFindErrorColour : GetSysColor(COLOR_WINDOW));
  // Invalidating with erase set repaints the new background at once, rather than at the edit's
  // next change.
  InvalidateRect(E_Localiza.handle(), nullptr, TRUE);
}

std::optional<std::string> Preview7Window::ask_pdf_file(const std::string& proposed) {
  // The dialog is owned by this window's handle, so it stays in front of the preview.
  return SaveDialog{"Salvar PDF", "Documento PDF", "pdf"}.execute(handle(), proposed);
}

// The wheel's message goes to the focused control (the page box, mostly) and up its parents to
// this window: over the page, the page takes it.
LRESULT Preview7Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MOUSEWHEEL) {
    // The wheel message carries screen coordinates, and GetWindowRect also gives screen
    // coordinates, so the point and the page compare directly.
    const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    RECT page;
    GetWindowRect(ppViewer1.page_handle(), &page);
    if (PtInRect(&page, at)) return SendMessageW(ppViewer1.page_handle(), message, wparam, lparam);
  }
  return PreviewWindow::handle_message(message, wparam, lparam);
}

void Preview7Window::NumEdit1KeyDown(const Shortcut& key) {
  // The modifiers are passed in the order ctrl, shift, alt.
  presenter_.NumEdit1KeyDown(preview_key(key.key), {key.ctrl, key.shift, key.alt});
}

// Drawn at once: while a job prints, no message is handled until it ends.
void Preview7Window::set_status(const std::string& caption) {
  L_Status.set_caption(caption);
  // UpdateWindow paints the label before returning, instead of waiting for a WM_PAINT from the
  // queue.
  UpdateWindow(L_Status.handle());
}

void Preview7Window::Execute(Report& report) {
  // The viewer calls this source at each generation. Each call replaces generated_ with a new
  // generator stamped with the current time. The report is captured by reference, so it must
  // outlive the modal showing.
  ppViewer1.set_source([this, &report]() -> PageGenerator& {
    generated_ = std::make_unique<PageGenerator>(report, measurer, DateTime::now());
    return *generated_;
  });
  show_modal();
}

void Preview7Window::Execute(PageGenerator& pages) {
  // The caller owns these pages, and they must stay valid until show_modal returns.
  // WindowsReportDestination::send keeps them alive for its whole call.
  ppViewer1.set_source([&pages]() -> PageGenerator& { return pages; });
  show_modal();
}

}  // namespace calha::win32
