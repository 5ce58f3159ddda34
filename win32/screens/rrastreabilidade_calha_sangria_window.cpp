// The report screen's window forwards and draws only: a person's edits go into the presenter's
// controls() as they are made (the date when the editor is left, as its check allows), and the
// events go to the presenter's handlers of the same names.
#include "win32/screens/rrastreabilidade_calha_sangria_window.h"

namespace calha::win32 {
namespace {

// The search button's magnifying glass: a lens and its handle.
void magnifier(HDC dc, const RECT& box, bool enabled) {
  // A pen that is selected into a context cannot be deleted, so this pen is made for each draw and
  // deleted only after the old pen is put back.
  HPEN pen = CreatePen(PS_SOLID, 2, enabled ? RGB(0, 0, 128) : GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // The null brush leaves the lens hollow, so Ellipse draws only its outline.
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // The lens fills (1,1) to (11,11) of the box and the handle runs from (9,9) to (14,14), so the
  // whole glass fits inside the 16 x 16 size given to set_glyph.
  Ellipse(dc, box.left + 1, box.top + 1, box.left + 11, box.top + 11);
  MoveToEx(dc, box.left + 9, box.top + 9, nullptr);
  LineTo(dc, box.left + 14, box.top + 14);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

// The boxes start at x 111, so the labels end at 111 - 4 = 107.
constexpr int kLabelsRight = 107;

// Puts CRLF between lines but not after the last, so {"a", "b"} gives "a\r\nb" and an empty vector
// gives "". While text is still empty no separator is added, so {"", "b"} gives "b".
std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace

// Members are built in their declaration order, so destination_ exists before ReportRelatorio_
// takes it, and view_ and ReportRelatorio_ exist before presenter_ is given them.
RRastreabilidadeCalhaSangriaWindow::RRastreabilidadeCalhaSangriaWindow(
    LookupDialog& TF_PesquisaGlobal7, Connection& connection)
    : Label1(*this, {33, 70, 0, 0}, "Linha Produção"),
      DBLookupComboBoxLinha(*this, {111, 66, 353, 21}, "ID_LINHA_PRODUCAO", "DESCRICAO"),
      Label2(*this, {40, 95, 0, 0}, "Data do Abate"),
      cxDateEditDataAbate(*this, {111, 91, 140, 21}),
      Label3(*this, {87, 120, 0, 0}, "Lote"),
      DBLookupComboBoxLote(*this, {111, 116, 353, 21}, "SEQUENCIA", "PROPRIEDADE_RURAL"),
      lblDestino(*this, {47, 142, 0, 0}, "Procedência"),
      edtDestinos(*this, {111, 142, 81, 54}, Edit::Lines::Multi),
      b_pesquisaDestino(*this, {193, 142, 23, 21}, ""),
      lblDestinos(*this, {218, 145, 0, 0}, "<Todos>"),
      rgSituacao(*this, {111, 200, 204, 81}, "Situação", {"Conforme", "Não Conforme", "Todas"}),
      ReportRelatorio_(destination_.measurer(), destination_),
      presenter_(view_, TF_PesquisaGlobal7, ReportRelatorio_, connection) {
  set_caption("Relatório de Calha de Sangria");
  set_client_size(494, 316);
  lblDestinos.set_font(ControlFont::points("MS Sans Serif", 8, true, kNavy));
  // The three right-aligned labels end where the designed font ends them, 4 pixels before their
  // boxes, whatever font stands in for it.
  for (Label* label : {&Label1, &Label2, &Label3}) label->align_right(kLabelsRight);
  // The size matches the magnifier's drawing and is centred on the button's 23 x 21 face.
  b_pesquisaDestino.set_glyph(magnifier, {16, 16});
  // The tab order puts the date first, then the line, the situation, the lot and the origin box,
  // which is not the order they stand in from top to bottom.
  cxDateEditDataAbate.set_tab_order(1);
  DBLookupComboBoxLinha.set_tab_order(2);
  rgSituacao.set_tab_order(3);
  DBLookupComboBoxLote.set_tab_order(4);
  edtDestinos.set_tab_order(5);

  // Each handler below writes its edited value straight into this object, so the presenter reads a
  // person's edits without asking the window.
  CalhaSangriaControls& controls = presenter_.controls();
  on_show = [this] { presenter_.FormShow(); };
  // A key change records only the line; the presenter acts on the line when the list closes up or
  // the box is left.
  DBLookupComboBoxLinha.on_key_change = [this, &controls](Control&) {
    controls.linha = DBLookupComboBoxLinha.key();
  };
  DBLookupComboBoxLinha.on_close_up = [this](Control&) {
    presenter_.DBLookupComboBoxLinhaCloseUp();
  };
  DBLookupComboBoxLinha.on_exit = [this](Control&) { presenter_.DBLookupComboBoxLinhaExit(); };
  // The date is stored before the exit handler runs, so the handler works on the date just
  // entered.
  cxDateEditDataAbate.on_exit = [this, &controls](Control&) {
    controls.data_abate = cxDateEditDataAbate.date();
    presenter_.cxDateEditDataAbateExit();
  };
  DBLookupComboBoxLote.on_key_change = [this, &controls](Control&) {
    controls.lote = DBLookupComboBoxLote.key();
  };
  // Every change to the text copies all of its lines, so controls.destinos always matches the box.
  edtDestinos.on_change = [this, &controls](Control&) { controls.destinos = edtDestinos.lines(); };
  b_pesquisaDestino.on_click = [this](Control&) { presenter_.b_pesquisaDestinoClick(); };
  rgSituacao.on_click = [this, &controls](Control&) {
    controls.situacao = rgSituacao.item_index();
  };
  bind(presenter_);
}

void RRastreabilidadeCalhaSangriaWindow::View::show_line_list(const DataSet& cds_LinhaProducao) {
  window_.DBLookupComboBoxLinha.set_list(cds_LinhaProducao);
}

void RRastreabilidadeCalhaSangriaWindow::View::show_lot_list(const DataSet& CDS_LoteAbate) {
  window_.DBLookupComboBoxLote.set_list(CDS_LoteAbate);
}

void RRastreabilidadeCalhaSangriaWindow::View::show_controls(const CalhaSangriaControls& controls) {
  window_.DBLookupComboBoxLinha.set_key(controls.linha);
  window_.cxDateEditDataAbate.set_date(controls.data_abate);
  window_.DBLookupComboBoxLote.set_key(controls.lote);
  window_.rgSituacao.set_item_index(controls.situacao);
  show_destinos(controls.destinos);
}

void RRastreabilidadeCalhaSangriaWindow::View::show_destinos(
    const std::vector<std::string>& lines) {
  const std::string destinos = joined_lines(lines);
  // set_text is skipped when the box already shows these lines, as happens when a person's own
  // edit, copied into controls.destinos, comes back here.
  if (window_.edtDestinos.text() != destinos) window_.edtDestinos.set_text(destinos);
}

}  // namespace calha::win32
