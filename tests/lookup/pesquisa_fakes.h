// Fake windows for the lookup dialogs' presenters. While the dialog is up (show_modal) a scripted
// person acts through the window: each act runs one handler the way the application object does,
// keeping the error display's text of a failure and swallowing a silent abort. When the script
// ends with the dialog still up, the person presses Esc and the window notes that it had stayed
// open. One log keeps, in order, what the presenter asked of the window.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/error_display.h"
#include "lookup/pesquisa_global7.h"
#include "lookup/pesquisa_global7_report.h"
#include "tests/reports/calha/report_query_fixture.h"

namespace calha::test {

using Texts = std::vector<std::string>;

template <typename View>
struct FakePesquisaWindow : View {
  PesquisaDialog* dialog = nullptr;
  std::function<void()> person;  // none: the person presses Esc at once
  Texts log;
  Texts errors;  // what the error display showed
  std::optional<PesquisaControls> shown_controls;
  bool up = false;
  bool ended = false;
  int uses = 0;
  bool stayed_open = false;  // the last use: the script ended and the dialog was still up
  bool hourglass = false;

  // One handler as the application object runs it.
  void act(const std::function<void()>& handler) {
    try {
      handler();
    } catch (...) {
      if (const auto text = error_display_text(std::current_exception())) {
        errors.push_back(*text);
        log.push_back("error " + *text);
      } else {
        log.push_back("silent abort");
      }
    }
  }
  // The person types into the search box.
  void type(const std::string& text) {
    dialog->controls().texto = text;
    act([&] { dialog->Word_SearchChange(); });
  }

  void show_modal() override {
    ++uses;
    up = true;
    ended = false;
    stayed_open = false;
    log.push_back("shown");
    if (person) person();
    if (!ended) {
      stayed_open = true;
      act([&] { dialog->Cancela1Click(); });
    }
    up = false;
  }
  void end_modal() override {
    if (up) ended = true;
  }
  void show_search_panel(bool shown) override {
    log.push_back(shown ? "search panel" : "no search panel");
  }
  void show_controls(const PesquisaControls& controls) override { shown_controls = controls; }
  void show_list(const DataSet& list) override {
    log.push_back(list.active() ? "list " + std::to_string(list.record_count()) : "list closed");
  }
  void focus_search_box() override { log.push_back("focus search box"); }
  void focus_grid() override { log.push_back("focus grid"); }
  void set_hourglass(bool on) override {
    hourglass = on;
    log.push_back(on ? "hourglass" : "default cursor");
  }

  // The log's entries that start with the prefix.
  Texts logged(const std::string& prefix) const {
    Texts found;
    for (const std::string& entry : log)
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    return found;
  }
};

struct FakeSingleWindow : FakePesquisaWindow<PesquisaGlobal7View> {
  std::vector<bool> grid_columns;
  void show_grid_columns(const std::vector<bool>& visible) override { grid_columns = visible; }
};

struct FakeReportWindow : FakePesquisaWindow<PesquisaGlobal7ReportView> {
  std::optional<bool> selection_panel;
  std::optional<SituacaoControls> situation;
  std::optional<GradeReport> grid;
  Texts messages;
  void show_selection_panel(bool shown) override { selection_panel = shown; }
  void show_situation(const SituacaoControls& s) override { situation = s; }
  void show_grid(const GradeReport& g) override { grid = g; }
  void show_message(const std::string& text) override {
    messages.push_back(text);
    log.push_back("message");
  }
};

// A dialog over its fake window on a connection.
template <typename Dialog, typename Window>
struct DialogUnderTest {
  explicit DialogUnderTest(Connection& connection) : dialog(window, connection) {
    window.dialog = &dialog;
  }
  Window window;
  Dialog dialog;
};

using SingleDialog = DialogUnderTest<TF_PesquisaGlobal7, FakeSingleWindow>;
using ReportDialog = DialogUnderTest<TF_PesquisaGlobal7Report, FakeReportWindow>;

}  // namespace calha::test
