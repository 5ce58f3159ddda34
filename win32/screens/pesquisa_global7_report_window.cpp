// The situation boxes tell the presenter of a person's click only: their state set from the
// presenter runs nothing here, since the presenter runs the box's search itself. The selection
// buttons' glyphs are drawn by code: two ticked boxes, two empty ones, and one of each with
// arrows between them.
#include "win32/screens/pesquisa_global7_report_window.h"

#include <initializer_list>
#include <vector>

#include "core/display_text.h"

namespace calha::win32 {
namespace {

// A check box of the glyphs, 11 pixels square, at that point of the glyph's box.
void glyph_box(HDC dc, const RECT& box, int x, int y, bool ticked, bool enabled) {
  // The box is placed x and y pixels in from the glyph box's top left corner, so every glyph is
  // laid out relative to whatever rectangle the button gives it.
  RECT r{box.left + x, box.top + y, box.left + x + 11, box.top + y + 11};
  // A disabled button gets DFCS_INACTIVE, which draws the box greyed. The tick comes from
  // DFCS_CHECKED alone.
  DrawFrameControl(
      dc, &r, DFC_BUTTON,
      DFCS_BUTTONCHECK | DFCS_FLAT | (ticked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

// The returned glyph keeps `ticked` by value, so one function serves both the select-all and
// clear-all buttons. The second box sits 10 pixels right and down, so the pair runs diagonally
// across the glyph.
SpeedButtonWindow::Glyph two_boxes(bool ticked) {
  return [ticked](HDC dc, const RECT& box, bool enabled) {
    glyph_box(dc, box, 2, 2, ticked, enabled);
    glyph_box(dc, box, 12, 12, ticked, enabled);
  };
}

// One ticked box, one empty one, and two arrows turning each into the other.
void invert_glyph(HDC dc, const RECT& box, bool enabled) {
  // The ticked box is at the top left and the empty one at the bottom right, the corners the
  // arrows below run between.
  glyph_box(dc, box, 2, 2, true, enabled);
  glyph_box(dc, box, 12, 12, false, enabled);
  // The arrows are navy while enabled and take the system's grey-text colour while disabled,
  // matching the greyed boxes. The old pen is put back before this pen is deleted.
  HPEN pen = CreatePen(PS_SOLID, 1, enabled ? RGB(0, 0, 128) : GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  // The points are given relative to the glyph box and shifted by its origin here, so Polyline
  // draws in the button's own coordinates.
  const auto line = [&](std::initializer_list<POINT> points) {
    std::vector<POINT> at;
    for (POINT p : points) at.push_back({box.left + p.x, box.top + p.y});
    Polyline(dc, at.data(), static_cast<int>(at.size()));
  };
  line({{15, 4}, {20, 4}, {20, 10}});  // right and down, to the empty box
  line({{18, 8}, {20, 10}, {23, 7}});
  line({{10, 21}, {5, 21}, {5, 15}});  // left and up, to the ticked box
  line({{2, 17}, {5, 14}, {8, 17}});
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Turns the presenter's platform-free colour into the GDI form the grid's cell colours take.
COLORREF colorref(Rgb c) { return RGB(c.r, c.g, c.b); }

}  // namespace

PesquisaGlobal7ReportWindow::PesquisaGlobal7ReportWindow(Connection& connection)
    : PesquisaWindow(526, 380, 57),
      Panel3(Panel1, {439, 0, 87, 57}),
      RadioMaiuscula(Panel3, {8, 4, 78, 16}, "&Maiúsculas"),
      RadioMinuscula(Panel3, {8, 20, 78, 16}, "Mi&núsculas"),
      RadioIdentico(Panel3, {8, 36, 78, 16}, "&Idêntico"),
      Panel4(Panel1, {0, 0, 439, 57}),
      Panel5(Panel4, {0, 0, 439, 35}),
      ComboBox1(Panel5, {2, 8, 145, 21}),
      ComboBox2(Panel5, {152, 8, 81, 21}),
      Word_Search(Panel5, {237, 7, 196, 21}),
      pnlAtivo(Panel4, {0, 35, 439, 22}),
      chkAtivos(pnlAtivo, {15, 3, 120, 17}, "Ativos"),
      chkInativos(pnlAtivo, {152, 3, 120, 17}, "Inativos"),
      pnlMultiplasSelecao(*this, {0, 355, 526, 25}),
      b_SelecionarTodos(pnlMultiplasSelecao, {3, -1, 28, 27}, ""),
      b_DesmarcarTodos(pnlMultiplasSelecao, {31, -1, 28, 27}, ""),
      b_InverterSelecao(pnlMultiplasSelecao, {59, -1, 28, 27}, ""),
      cxGrid1(*this, {0, 94, 526, 261}),
      presenter_(*this, connection) {
  Panel4.set_tab_order(0);  // the search box's row before the case choices
  Panel5.set_align(Align::Top);
  pnlAtivo.set_align(Align::Client);
  pnlMultiplasSelecao.set_align(Align::Bottom);
  cxGrid1.set_align(Align::Client);
  // Without this the grid would be read-only and the tick column could not be changed.
  cxGrid1.read_only = false;  // the tick column; the data columns are never edited
  cxGrid1.set_show_indicator(false);
  chkAtivos.set_checked(true);
  // A click copies the box's new state into the presenter and then runs its handler, both through
  // situation_clicked.
  chkAtivos.on_click = [this](Control&) {
    situation_clicked(chkAtivos, &SituacaoControls::ativos,
                      &calha::TF_PesquisaGlobal7Report::chkAtivosClick);
  };
  chkInativos.on_click = [this](Control&) {
    situation_clicked(chkInativos, &SituacaoControls::inativos,
                      &calha::TF_PesquisaGlobal7Report::chkInativosClick);
  };
  // Pairs each selection button with its glyph, hint and presenter handler, so the loop below
  // wires all three the same way.
  const struct {
    SpeedButtonWindow& button;
    SpeedButtonWindow::Glyph glyph;
    const char* hint;
    void (calha::TF_PesquisaGlobal7Report::*handler)();
  } buttons[] = {
      {b_SelecionarTodos, two_boxes(true), "Selecionar Todos",
       &calha::TF_PesquisaGlobal7Report::b_SelecionarTodosClick},
      {b_DesmarcarTodos, two_boxes(false), "Desmarcar Todos",
       &calha::TF_PesquisaGlobal7Report::b_DesmarcarTodosClick},
      {b_InverterSelecao, invert_glyph, "Inverter Seleção",
       &calha::TF_PesquisaGlobal7Report::b_InverterSelecaoClick},
  };
  for (const auto& [button, glyph, hint, handler] : buttons) {
    button.set_glyph(glyph, {25, 25});
    button.set_hint(hint);
    // The handler is copied into the lambda through an init-capture, because a C++17 lambda cannot
    // capture a structured binding directly.
    button.on_click = [this, handler = handler](Control&) { (presenter_.*handler)(); };
  }
  cxGrid1.on_dbl_click = [this](Control&) { presenter_.cxGrid1DBTableView1DblClick(); };
  cxGrid1.on_custom_draw_cell = [this](const GridCell& cell, CellColors& colors) {
    custom_draw_cell(cell, colors);
  };
  // The presenter is declared after the controls, so the controls exist by the time attach binds
  // the shared search panel and the grid to it.
  attach(presenter_,
         {ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico},
         cxGrid1);
  set_active_control(&Word_Search);
}

void PesquisaGlobal7ReportWindow::situation_clicked(
    CheckBox& box, bool SituacaoControls::*state,
    void (calha::TF_PesquisaGlobal7Report::*handler)()) {
  // While show_situation is writing the boxes from the presenter, a click event raised by
  // set_checked is ignored. Otherwise the presenter's own state would be written back and its
  // search run a second time.
  if (showing_situation_) return;
  // The state is stored before the handler runs, so the handler reads the box's new value.
  presenter_.situacao().*state = box.checked();
  (presenter_.*handler)();
}

void PesquisaGlobal7ReportWindow::show_selection_panel(bool shown) {
  pnlMultiplasSelecao.set_visible(shown);
}

void PesquisaGlobal7ReportWindow::show_situation(const SituacaoControls& situacao) {
  // The flag brackets the writes so that situation_clicked ignores them. It is reset at the end,
  // so later clicks by the person get through.
  showing_situation_ = true;
  pnlAtivo.set_visible(situacao.visivel);
  chkAtivos.set_checked(situacao.ativos);
  chkInativos.set_checked(situacao.inativos);
  showing_situation_ = false;
}

void PesquisaGlobal7ReportWindow::show_grid(const GradeReport& grade) {
  std::vector<GridColumn> columns;
  for (std::size_t i = 0; i < grade.colunas.size(); ++i) {
    const ColunaGrade& coluna = grade.colunas[i];
    GridColumn column;
    column.field = coluna.campo;
    column.title = coluna.titulo;
    column.visible = coluna.visivel;
    column.title_alignment = Alignment::Center;
    // Only the column at kSelecionado is shown as check boxes, 41 pixels wide and centred. The
    // other columns keep their default width and alignment.
    column.check_box = i == GradeReport::kSelecionado;
    if (column.check_box) {
      column.width = 41;
      column.alignment = Alignment::Center;
    }
    // Column 1 is kept at least 50 pixels wide.
    if (i == 1) column.min_width = 50;
    columns.push_back(std::move(column));
  }
  cxGrid1.set_columns(std::move(columns));
  // Columns are first fitted to their contents, then spread across the grid only when the grade
  // asks for automatic width.
  cxGrid1.fit_columns();
  if (grade.largura_automatica) cxGrid1.spread_columns();
}

void PesquisaGlobal7ReportWindow::show_message(const std::string& text) {
  Application->message_box(text, "Informação", MB_OK | MB_ICONINFORMATION);
}

void PesquisaGlobal7ReportWindow::custom_draw_cell(const GridCell& cell, CellColors& colors) {
  const DataSet& list = presenter_.cdsMain();
  // The grid column at kAtivo names the field, and that field is looked up in the data set by
  // name. If the data set has no such field, the presenter gets an empty text.
  const std::optional<std::size_t> ativo =
      list.field_index(cxGrid1.columns().at(GradeReport::kAtivo).field);
  const std::string shown = ativo ? display_text(list.value(cell.row, *ativo)) : std::string();
  // The presenter picks the colours from whether the row is selected and from the row's active
  // value. The background is replaced only when it returns one, so otherwise the grid's own
  // background stays.
  const DesenhoCelula desenho = presenter_.cxGrid1DBTableView1CustomDrawCell(cell.selected, shown);
  colors.text = colorref(desenho.texto);
  if (desenho.fundo) colors.background = colorref(*desenho.fundo);
}

}  // namespace calha::win32
