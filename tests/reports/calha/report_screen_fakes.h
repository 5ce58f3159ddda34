// Test doubles around the report screen's presenter: a window that records what it was told to
// show and lets the focus leave a date box being typed in, a lookup dialog that answers as a person
// would, and a report output that reads the rows, the origin text and each lot footer's reasons
// the way the layout will. One log keeps the order of everything they saw.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lookup/lookup_dialog.h"
#include "reports/calha/calha_sangria_view.h"
#include "reports/calha/report_output.h"
#include "reports/calha/rrastreabilidade_calha_sangria.h"
#include "tests/reports/calha/report_query_fixture.h"

namespace calha::test {

using Texts = std::vector<std::string>;

struct FakeScreenWindow : CalhaSangriaView {
  TF_RRastreabilidade_CalhaSangria* screen = nullptr;
  Texts* log = nullptr;
  // A date being typed in the date box, which has the focus: taken over when the focus leaves.
  std::optional<std::optional<DateTime>> typing_date;
  Texts lines_listed;                         // DESCRICAO of the line box
  std::vector<std::int64_t> lots_listed;      // SEQUENCIA of the lot box
  std::optional<CalhaSangriaControls> shown;  // by show_controls
  std::optional<std::vector<std::string>> destinos_shown;

  void leave_active_control() override {
    if (!typing_date) return;
    screen->controls().data_abate = *typing_date;
    typing_date.reset();
    screen->cxDateEditDataAbateExit();
  }
  void show_line_list(const DataSet& list) override {
    DataSet copy = list;
    lines_listed = column_texts(copy, "DESCRICAO");
  }
  void show_lot_list(const DataSet& list) override {
    DataSet copy = list;
    lots_listed = column_numbers(copy, "SEQUENCIA");
    log->push_back("lots " + std::to_string(lots_listed.size()));
  }
  void show_controls(const CalhaSangriaControls& controls) override { shown = controls; }
  void show_destinos(const std::vector<std::string>& destinos) override {
    destinos_shown = destinos;
  }
};

struct FakeLookup : LookupDialog {
  struct Call {
    std::string sql;
    int result_field, default_field, default_operator;
    pgStyle style;
    std::string order_field;
  };
  std::vector<Call> calls;
  std::function<Value(const std::string& sql)> person;  // none: the person cancels

  Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
             pgStyle Style, const std::string& OrderField) override {
    calls.push_back({SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField});
    return person ? person(SQL) : Value::null();
  }
};

// The rows as "BRINCO|…" texts of the chosen columns, and per lot (in print order) its reasons as
// "MOTIVO|QTDE", sorted: the reason query has no order of its own.
struct FakeReportOutput : ReportOutput {
  Texts columns = {"BRINCO"};
  Texts* log = nullptr;
  std::vector<DeviceType> devices;
  Texts rows;
  std::string lista;
  std::vector<std::pair<std::int64_t, Texts>> legendas;

  void print(DeviceType device, TF_RRastreabilidade_CalhaSangria& screen) override {
    log->push_back(device == DeviceType::Screen ? "Screen" : "Printer");
    devices.push_back(device);
    lista = screen.listaProcedenciaFiltro();
    DataSet& relatorio = screen.cds_Relatorio();
    rows = row_texts(relatorio, columns);
    legendas.clear();
    for (relatorio.first(); !relatorio.eof(); relatorio.next()) {
      const Value& lot = relatorio.field("ID_LOTE_ABATE");
      if (!legendas.empty() && legendas.back().first == lot.as_int64()) continue;
      Texts reasons = row_texts(screen.refresh_legenda(lot), {"MOTIVO", "QTDE"});
      std::sort(reasons.begin(), reasons.end());
      legendas.emplace_back(lot.as_int64(), reasons);
    }
  }
};

// The screen over the three doubles, on a connection of a small plant database.
struct ScreenUnderTest {
  explicit ScreenUnderTest(Connection& connection) : screen(window, lookup, output, connection) {
    window.screen = &screen;
    window.log = &log;
    output.log = &log;
  }
  Texts log;
  FakeScreenWindow window;
  FakeLookup lookup;
  FakeReportOutput output;
  TF_RRastreabilidade_CalhaSangria screen;
};

}  // namespace calha::test
