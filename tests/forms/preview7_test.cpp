// The preview window's behaviour with a fake window and a fake viewer that records what it was
// asked: generation once per showing, the page box following the viewer, going to the page typed
// and the conversion errors, every key of the page box, the zoom list, the menu's items, and the
// find box's keys and shortcuts, and saving the PDF.
#include "forms/preview7.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace calha {
namespace {

// A fake viewer. Each command appends its name and any argument to calls, so a test can compare
// the exact order of commands. Each query returns a field that the test sets beforehand.
struct FakeViewer : PreviewViewer {
  void PrintToDevices() override { calls.push_back("PrintToDevices"); }
  void FirstPage() override { calls.push_back("FirstPage"); }
  void PriorPage() override {
    calls.push_back("PriorPage");
    // Paging back changes the range to 900, so the "Page Up at the top" case can show that the new
    // position is taken from the previous page. That page's range of 900 minus the client height
    // of 400 gives 500.
    vertical.Range = 900;  // the previous page's own height
  }
  void NextPage() override { calls.push_back("NextPage"); }
  void LastPage() override { calls.push_back("LastPage"); }
  void GotoPage(int page) override { calls.push_back("GotoPage " + std::to_string(page)); }
  void Print() override { calls.push_back("Print"); }
  int AbsolutePageNo() const override { return page; }
  // A fixed text that the status-line test expects to see copied unchanged into the window.
  std::string Status() const override { return "Página 7 de 9"; }
  void SetZoomSetting(TZoomSetting s) override {
    calls.push_back(s == TZoomSetting::zsPageWidth ? "zsPageWidth" : "zsWholePage");
  }
  void SetZoomPercentage(int p) override { calls.push_back("Zoom " + std::to_string(p)); }
  int ZoomPercentage() const override { return zoom_percentage; }
  TScrollBarState VertScrollBar() const override { return vertical; }
  TScrollBarState HorzScrollBar() const override { return horizontal; }
  void SetVertPosition(int p) override { calls.push_back("V " + std::to_string(p)); }
  void SetHorzPosition(int p) override { calls.push_back("H " + std::to_string(p)); }
  int ClientHeight() const override { return 400; }
  // The outcome depends only on the text: an empty text gives NoText, "hereford" gives NotFound,
  // and anything else gives Found. Every call is recorded, including a call with an empty text.
  FindOutcome Find(const std::string& text, FindDirection direction) override {
    calls.push_back((direction == FindDirection::Next ? "Find next " : "Find previous ") + text);
    return text.empty()         ? FindOutcome::NoText
           : text == "hereford" ? FindOutcome::NotFound
                                : FindOutcome::Found;
  }
  void EndFind() override { calls.push_back("EndFind"); }
  std::string DocumentTitle() const override { return title; }
  void SavePdf(const std::string& file) override {
    // The exception is thrown before anything is recorded, so a failed save leaves no SavePdf
    // entry in calls.
    if (file.find("somente-leitura") != std::string::npos)
      throw std::runtime_error("não foi possível criar " + file + ": permissão negada");
    calls.push_back("SavePdf " + file);
  }

  std::string title = "Relatório";
  std::vector<std::string> calls;
  int page = 7;
  int zoom_percentage = 100;
  // These are the numbers behind the key cases: a vertical position of 100 with a range of 1000,
  // and a horizontal position of 50.
  TScrollBarState vertical{100, 1000, 12};
  TScrollBarState horizontal{50, 800, 9};
};

// A fake window. The page box value, the zoom text, the find text and the chosen file are plain
// fields that a test sets. Actions are recorded in order in calls. The status and find_error
// fields hold the last value written.
struct FakeWindow : PreviewView {
  double page_box_value() const override { return value; }
  void set_page_box_value(double v) override { value = v; }
  void focus_page_box() override { calls.push_back("focus page box"); }
  void select_page_box_text() override { calls.push_back("select"); }
  std::string zoom_text() const override { return zoom; }
  void set_zoom_index(int index) override {
    calls.push_back("zoom index " + std::to_string(index));
  }
  void focus_zoom_box() override { calls.push_back("focus zoom box"); }
  void set_status(const std::string& caption) override { status = caption; }
  void close() override { calls.push_back("close"); }
  void show_find_box() override { calls.push_back("show find box"); }
  void hide_find_box() override { calls.push_back("hide find box"); }
  std::string find_text() const override { return find; }
  void set_find_box_error(bool error) override { find_error = error; }
  std::optional<std::string> ask_pdf_file(const std::string& proposed) override {
    calls.push_back("ask " + proposed);
    // An empty chosen_file returns nothing, which the saving test treats as the user cancelling.
    return chosen_file;
  }

  std::optional<std::string> chosen_file;
  double value = 1;
  std::string find;
  bool find_error = false;
  std::string zoom;
  // The status starts as "..." so a test can tell that nothing wrote to the status line.
  std::string status = "...";
  std::vector<std::string> calls;
};

// These default settings give the Brazilian decimal comma, seen in the conversion error '3,5'
// below.
const FormatSettings kBrazilian{};  // whatever the machine's own

struct Preview : ::testing::Test {
  FakeWindow window;
  FakeViewer viewer;
  // The zoom test builds a second preview over this same memory to check that the last zoom is
  // restored. It builds a third over a new memory to check the default.
  PreviewMemory memory;  // this test's session
  // Members are initialised in declaration order, so the window, viewer and memory already exist
  // when the preview is constructed from them.
  TCF_Preview7 preview{window, viewer, kBrazilian, memory};
};

TEST_F(Preview, GeneratesOncePerShowingOnTheFirstFocusOfThePageBox) {
  preview.FormShow();
  // Showing the form only selects list index 0, page width. It must not run the zoom handler, so
  // the viewer gets no call.
  EXPECT_EQ(window.calls, std::vector<std::string>{"zoom index 0"}) << "no zoom handler";
  EXPECT_TRUE(viewer.calls.empty()) << "showing alone generates nothing";
  // The first focus of the page box generates the report through PrintToDevices. Executed stays
  // true until the next FormShow clears it, so leaving the box and coming back does not generate
  // the report again.
  preview.NumEdit1Enter();
  EXPECT_TRUE(preview.Executed());
  preview.NumEdit1Exit();
  preview.NumEdit1Enter();  // focus away and back
  EXPECT_EQ(std::count(viewer.calls.begin(), viewer.calls.end(), "PrintToDevices"), 1);
  preview.FormShow();  // showing again
  EXPECT_FALSE(preview.Executed());
  preview.NumEdit1Enter();
  EXPECT_EQ(std::count(viewer.calls.begin(), viewer.calls.end(), "PrintToDevices"), 2);
}

TEST_F(Preview, AFailedGenerationIsTriedAgainAtTheNextFocus) {
  struct Failing : FakeViewer {
    void PrintToDevices() override {
      ++tries;
      if (tries == 1) throw std::runtime_error("Falha ao gerar o relatório");
    }
    int tries = 0;
  } failing;
  // This preview is built from only the window and the failing viewer; the remaining arguments
  // take their default values.
  TCF_Preview7 failing_preview(window, failing);
  // The generation failure passes out of the focus handler. Executed stays false, so the next
  // focus tries again, and that second attempt succeeds.
  EXPECT_THROW(failing_preview.NumEdit1Enter(), std::runtime_error);
  EXPECT_FALSE(failing_preview.Executed());
  failing_preview.NumEdit1Enter();
  EXPECT_TRUE(failing_preview.Executed());
}

TEST_F(Preview, ThePageBoxFollowsTheViewerAndTheStatusLineItsStatus) {
  viewer.page = 12;
  preview.ppViewer1PageChange();
  EXPECT_EQ(window.value, 12);
  preview.ppViewer1StatusChange();
  EXPECT_EQ(window.status, "Página 7 de 9");
}

// Leaving the box turns its value into an int. Whole numbers within int range go straight to
// GotoPage, including zero, negatives and 2147483647. A fraction, or anything past 2147483647,
// throws with the value written in Brazilian style, and the viewer receives no call.
TEST_F(Preview, GoesToThePageTypedOrFailsWithTheConversionError) {
  const struct {
    double value;
    const char* result;  // the viewer's call, or the error's text
  } cases[] = {
      {3, "GotoPage 3"},
      {0, "GotoPage 0"},
      {-4, "GotoPage -4"},
      {2147483647, "GotoPage 2147483647"},
      {3.5, "'3,5' não é um valor inteiro válido"},
      {2147483648.0, "'2147483648' não é um valor inteiro válido"},
      {1e16, "'10000000000000000' não é um valor inteiro válido"},
  };
  for (const auto& c : cases) {
    viewer.calls.clear();
    window.value = c.value;
    // The try block lets one table hold both cases that reach the viewer and cases that throw.
    try {
      preview.NumEdit1Exit();
      EXPECT_EQ(viewer.calls, std::vector<std::string>{c.result}) << c.value;
    } catch (const std::exception& failure) {
      EXPECT_STREQ(failure.what(), c.result) << c.value;
      EXPECT_TRUE(viewer.calls.empty()) << "the viewer stays";
    }
  }
  viewer.calls.clear();
  window.value = 5;
  // Pressing Enter in the page box goes to the page just as leaving the box does.
  preview.NumEdit1KeyDown(PreviewKey::Enter, {});
  EXPECT_EQ(viewer.calls, std::vector<std::string>{"GotoPage 5"}) << "Enter goes there too";
}

TEST_F(Preview, KeysOfThePageBoxScrollAndPage) {
  // Vertical: position 100, range 1000, step 12, client height 400 (bottom 600); horizontal:
  // position 50, step 9.
  const struct {
    const char* name;
    PreviewKey key;
    ShiftState shift;
    int position;  // the vertical position before the key
    std::vector<std::string> calls;
  } cases[] = {
      {"Page Up", PreviewKey::PageUp, {}, 100, {"V -20"}},
      {"Page Up at the top", PreviewKey::PageUp, {}, 0, {"PriorPage", "V 500"}},
      {"Page Down", PreviewKey::PageDown, {}, 100, {"V 220"}},
      {"Page Down at the bottom", PreviewKey::PageDown, {}, 600, {"NextPage", "V 0"}},
      {"End", PreviewKey::End, {}, 100, {"V 600"}},
      {"Ctrl+End", PreviewKey::End, {.ctrl = true}, 100, {"LastPage"}},
      {"Ctrl+Shift+End", PreviewKey::End, {.ctrl = true, .shift = true}, 100, {"V 600"}},
      {"Home", PreviewKey::Home, {}, 100, {"V 0"}},
      {"Ctrl+Home", PreviewKey::Home, {.ctrl = true}, 100, {"FirstPage"}},
      {"Ctrl+Alt+Home", PreviewKey::Home, {.ctrl = true, .alt = true}, 100, {"V 0"}},
      {"Left", PreviewKey::Left, {}, 100, {"H 41"}},
      {"Right", PreviewKey::Right, {}, 100, {"H 59"}},
      {"Up", PreviewKey::Up, {}, 100, {"V 88"}},
      {"Down", PreviewKey::Down, {}, 100, {"V 112"}},
      {"any other", PreviewKey::Other, {.ctrl = true}, 100, {}},
  };
  for (const auto& c : cases) {
    // Each case gets a new viewer, because PriorPage changes the range and calls would otherwise
    // pile up across cases.
    FakeViewer fresh;
    fresh.vertical.Position = c.position;
    TCF_Preview7 keyed(window, fresh);
    keyed.NumEdit1KeyDown(c.key, c.shift);
    EXPECT_EQ(fresh.calls, c.calls) << c.name;
  }
}

TEST_F(Preview, ZoomItemsSetTheViewerAndTheFocusGoesBackToThePageBox) {
  const struct {
    const char* item;
    std::vector<std::string> calls;
  } cases[] = {
      {"Largura da Página", {"zsPageWidth"}},
      {"Página Inteira", {"zsWholePage"}},
      {"Tamanho Normal", {"Zoom 100"}},
      {"10%", {"Zoom 10"}},
      {"25%", {"Zoom 25"}},
      {"50%", {"Zoom 50"}},
      {"75%", {"Zoom 75"}},
      {"100%", {"Zoom 100"}},
      {"150%", {"Zoom 150"}},
      {"200%", {"Zoom 200"}},
      {"300%", {"Zoom 300"}},
      {"400%", {"Zoom 400"}},
      {"500%", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    viewer.calls.clear();
    window.calls.clear();
    window.zoom = c.item;
    preview.AdrockComboBox1Change();
    EXPECT_EQ(viewer.calls, c.calls) << c.item;
    EXPECT_EQ(window.calls, std::vector<std::string>{"focus page box"}) << c.item;
  }
  std::vector<std::string> listed;
  for (const auto& c : cases) listed.push_back(c.item);
  // zoom_items holds 12 items, the first twelve rows of the table in the same order. The two items
  // outside the list are cut off.
  listed.resize(12);
  EXPECT_EQ(TCF_Preview7::zoom_items(), listed) << "the list in the table's order";
}

TEST_F(Preview, ButtonsAndMenuItems) {
  // Speed buttons 3 to 6 go to the first, previous, next and last page, and B_Imprime prints. Then
  // the go-to-page menu item focuses the page box and selects its text, the zoom item focuses the
  // zoom box, and B_Sair closes the window.
  preview.SpeedButton3Click();
  preview.SpeedButton4Click();
  preview.SpeedButton5Click();
  preview.SpeedButton6Click();
  preview.B_ImprimeClick();
  EXPECT_EQ(viewer.calls,
            (std::vector<std::string>{"FirstPage", "PriorPage", "NextPage", "LastPage", "Print"}));
  preview.Irparapgina1Click();
  preview.Zoom1Click();
  preview.B_SairClick();
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"focus page box", "select", "focus zoom box", "close"}));
}

TEST_F(Preview, TheFindBoxSearchesBothWaysAndEscGivesThePageBoxTheFocus) {
  const ShiftState none, shift{false, true, false}, ctrl_shift{true, true, false};
  const struct {
    const char* what;
    std::string text;
    std::function<void(TCF_Preview7&)> act;
    std::vector<std::string> viewer_calls;
    std::vector<std::string> window_calls;
    bool error;
  } cases[] = {
      {"Ctrl+F", "", [](TCF_Preview7& p) { p.Localizar1Click(); }, {}, {"show find box"}, false},
      {"Localizar", "", [](TCF_Preview7& p) { p.B_LocalizaClick(); }, {}, {"show find box"}, false},
      {"Enter",
       "Mestico",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::Enter, none); },
       {"Find next Mestico"},
       {},
       false},
      {"Shift+Enter",
       "Mestico",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::Enter, shift); },
       {"Find previous Mestico"},
       {},
       false},
      {"F3 in the box",
       "366183",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::F3, none); },
       {"Find next 366183"},
       {},
       false},
      {"Shift+F3 in the box",
       "366183",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::F3, shift); },
       {"Find previous 366183"},
       {},
       false},
      {"Ctrl+Shift+F3 is no Shift+F3",
       "366183",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::F3, ctrl_shift); },
       {"Find next 366183"},
       {},
       false},
      {"F3",
       "UE",
       [](TCF_Preview7& p) { p.ProximaOcorrencia1Click(); },
       {"Find next UE"},
       {},
       false},
      {"Shift+F3",
       "UE",
       [](TCF_Preview7& p) { p.OcorrenciaAnterior1Click(); },
       {"Find previous UE"},
       {},
       false},
      {"F3 with nothing to find",
       "",
       [](TCF_Preview7& p) { p.ProximaOcorrencia1Click(); },
       {"Find next "},
       {"show find box"},
       false},
      {"a text found nowhere",
       "hereford",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::Enter, none); },
       {"Find next hereford"},
       {},
       true},
      {"another key",
       "UE",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::Other, none); },
       {},
       {},
       false},
      {"Esc",
       "UE",
       [&](TCF_Preview7& p) { p.E_LocalizaKeyDown(FindBoxKey::Escape, none); },
       {"EndFind"},
       {"hide find box", "focus page box"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new window and viewer, so the expected calls contain only what that
    // one action did.
    FakeWindow window;
    FakeViewer viewer;
    TCF_Preview7 preview(window, viewer, kBrazilian);
    window.find = c.text;
    c.act(preview);
    EXPECT_EQ(viewer.calls, c.viewer_calls);
    EXPECT_EQ(window.calls, c.window_calls);
    EXPECT_EQ(window.find_error, c.error);
  }
}

TEST_F(Preview, TypingInTheFindBoxTakesTheErrorColourAway) {
  window.find = "hereford";
  preview.E_LocalizaKeyDown(FindBoxKey::Enter, {});
  EXPECT_TRUE(window.find_error);
  window.find = "herefor";
  // Any change to the find text clears the error colour, and pressing Esc afterwards leaves it
  // cleared.
  preview.E_LocalizaChange();
  EXPECT_FALSE(window.find_error);
  preview.E_LocalizaKeyDown(FindBoxKey::Escape, {});
  EXPECT_FALSE(window.find_error);
}

TEST_F(Preview, TheWheelsZoomShowsInTheListAndTheLastZoomComesBackAtTheNextShowing) {
  viewer.zoom_percentage = 200;
  // 200% is the tenth item in the list, so index 9 is selected. A preview that shares this memory
  // restores both the index and the zoom when it is next shown.
  preview.ppViewer1ZoomChange();
  EXPECT_EQ(window.calls, std::vector<std::string>{"zoom index 9"});
  FakeWindow again_window;
  FakeViewer again_viewer;
  TCF_Preview7 again(again_window, again_viewer, kBrazilian, memory);
  again.FormShow();
  EXPECT_EQ(again_window.calls, std::vector<std::string>{"zoom index 9"});
  EXPECT_EQ(again_viewer.calls, std::vector<std::string>{"Zoom 200"});

  window.zoom = "Página Inteira";  // a choice in the list is remembered too
  preview.AdrockComboBox1Change();
  again_window.calls.clear();
  again_viewer.calls.clear();
  again.FormShow();
  EXPECT_EQ(again_window.calls, std::vector<std::string>{"zoom index 1"});
  EXPECT_EQ(again_viewer.calls, std::vector<std::string>{"zsWholePage"});

  window.calls.clear();
  // A zoom with no matching item leaves the list untouched; this line does not check what the
  // memory keeps in that case.
  viewer.zoom_percentage = 125;  // no item: the list stays as it is
  preview.ppViewer1ZoomChange();
  EXPECT_TRUE(window.calls.empty());

  PreviewMemory other_session;
  FakeWindow new_window;
  FakeViewer new_viewer;
  TCF_Preview7 fresh(new_window, new_viewer, kBrazilian, other_session);
  fresh.FormShow();
  // A preview on a new memory starts at page width and sends the viewer no zoom call.
  EXPECT_EQ(new_window.calls, std::vector<std::string>{"zoom index 0"}) << "page width at first";
  EXPECT_TRUE(new_viewer.calls.empty());
}

TEST_F(Preview, SavingAsksWhereProposingTheTitleAndWritesThereOrNothingWhenCancelled) {
  viewer.title = "Relatório de Calha de Sangria — Abate Bovinos - Linha 2 — 14/12/2026";
  window.chosen_file = "C:\\r.pdf";
  preview.B_SalvarPdfClick();  // no report generated yet (its generation failed)
  // Before any report has been generated, saving neither asks for a file nor calls the viewer.
  EXPECT_TRUE(window.calls.empty());
  EXPECT_TRUE(viewer.calls.empty());
  EXPECT_EQ(window.status, "...");
  // This focus generates the report, which is what allows saving. The calls are then cleared so
  // that only the save's own calls are checked.
  preview.NumEdit1Enter();
  viewer.calls.clear();
  window.chosen_file.reset();

  preview.B_SalvarPdfClick();  // cancelled
  // The proposed name is the document title with each slash replaced by a hyphen, plus ".pdf".
  // After a cancel, the viewer saves nothing and the status stays as it was.
  EXPECT_EQ(window.calls, std::vector<std::string>{
                              "ask Relatório de Calha de Sangria — Abate Bovinos - Linha 2 — "
                              "14-12-2026.pdf"});
  EXPECT_TRUE(viewer.calls.empty());
  EXPECT_EQ(window.status, "...");

  window.chosen_file = "C:\\Relatórios\\linha 2.pdf";
  preview.SalvarPdf1Click();
  EXPECT_EQ(viewer.calls, std::vector<std::string>{"SavePdf C:\\Relatórios\\linha 2.pdf"});
  // A successful save writes "Relatório salvo em" followed by the chosen path to the status line.
  EXPECT_EQ(window.status, "Relatório salvo em C:\\Relatórios\\linha 2.pdf");

  // A file that cannot be written: the failure goes to the error display, the status stays.
  window.status = "Página 1 de 9";
  window.chosen_file = "Z:\\somente-leitura\\r.pdf";
  // The viewer's write failure passes out of the click handler, and the status is not touched.
  EXPECT_THROW(preview.B_SalvarPdfClick(), std::runtime_error);
  EXPECT_EQ(window.status, "Página 1 de 9");
}

TEST(ProposedPdfName, TheTitleWithWhatAFileNameCannotHoldReplaced) {
  const struct {
    std::string title, name;
  } cases[] = {
      {"Relatório — Linha 2 — 14/12/2026", "Relatório — Linha 2 — 14-12-2026.pdf"},
      {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i.pdf"},
      {"linha\tdois\n", "linha-dois-.pdf"},
      {"Abate... ", "Abate.pdf"},
      {"", "Relatório.pdf"},
      {" . ", "Relatório.pdf"},
      {"Mestiço ção", "Mestiço ção.pdf"},  // letters past ASCII stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(proposed_pdf_name(c.title), c.name) << c.title;
}

}  // namespace
}  // namespace calha
