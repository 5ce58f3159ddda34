// The whole journey, as the production host makes it: this program has its own main window and
// message loop, loads CalhaSangria.dll, hands DBSyncXE settings that reach a plant database through
// ODBC (gui_plant.sh) and opens the report modal, then modeless; a driver thread works the screen
// as a person does, through the system's input queue only (the plug-in's objects are out of this
// program's reach): a line picked from its list, a date typed and left, a lot, two origins through
// the lookup dialog, "Não Conforme", "Visualiza", pages and zoom in the preview, printing from it
// through the print dialog, saving it as a PDF (and failing to, into a folder that cannot be
// written), the preview closed, "Imprime", the screen closed. Then LibExit and
// unloading. What the preview shows (the page painted into a metafile) and what the printer wrote
// (a PostScript file, read back) are compared with `calha report --out csv` for the same
// choices. Screenshots journey_*.png.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/library/host_harness.h"
#include "tests/support/environment.h"
#include "tests/win32/gui_driver.h"
#include "tests/win32/readable_printer.h"
#include "win32/wide.h"

namespace calha::test {
namespace {

using win32::narrow;

constexpr const wchar_t* kForm = L"CalhaForm";
constexpr const wchar_t* kScreen = L"Relatório de Calha de Sangria";

Plugin plugin;

// The child window at a point of the parent's client area, as the stored layout places it.
HWND child_at(HWND parent, POINT at) {
  HWND child = ChildWindowFromPointEx(parent, at, CWP_SKIPINVISIBLE);
  return child == parent ? nullptr : child;
}

struct ClassSearch {
  const wchar_t* class_name;
  std::vector<HWND> found;
};

// The system calls its enumeration callbacks with the system's calling convention (stdcall on
// 32-bit Windows), which a lambda's function pointer does not have: named CALLBACK functions.
BOOL CALLBACK collect_of_class(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<ClassSearch*>(data);
  wchar_t name[64];
  if (GetClassNameW(window, name, 64) && _wcsicmp(name, search.class_name) == 0)
    search.found.push_back(window);
  return TRUE;
}

// The parent's descendants of a class, top to bottom.
std::vector<HWND> children_of_class(HWND parent, const wchar_t* class_name) {
  ClassSearch search{class_name, {}};
  EnumChildWindows(parent, collect_of_class, reinterpret_cast<LPARAM>(&search));
  std::ranges::sort(search.found, [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.top < rb.top;
  });
  return search.found;
}

// A tool-bar button by its caption.
HWND button(GuiDriver& driver, HWND form, const std::string& caption) {
  for (HWND b : children_of_class(form, L"CalhaSpeedButton"))
    if (driver.text(b) == caption) return b;
  return nullptr;
}

// Picks a row below the chosen one of a closed drop-down list by the mouse and the keyboard: the
// list drops, Down as many times, Enter.
void pick_below(GuiDriver& driver, HWND combo, int rows) {
  driver.click(combo);
  driver.settle();
  for (int i = 0; i < rows; ++i) driver.press(VK_DOWN);
  driver.press(VK_RETURN);
  driver.settle();
}

// One origin through the lookup dialog: the search text typed, Enter, one row found.
void add_origin(GuiDriver& driver, HWND screen, const std::wstring& search) {
  driver.click(child_at(screen, {204, 152}));  // b_pesquisaDestino
  HWND dialog = driver.wait_for_window(kForm, L"Pesquisa ");
  ASSERT_NE(dialog, nullptr) << "the lookup dialog";
  driver.type(search);
  driver.press(VK_RETURN);
  EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(dialog); }));
  ASSERT_NE(driver.wait_for_window(kForm, kScreen), nullptr);
}

struct DrawnText {
  std::string text;
  POINTL at;  // the reference point, in the page window's pixels
};

int CALLBACK collect_text(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM found) {
  if (record->iType != EMR_EXTTEXTOUTW) return 1;
  const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
  const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                       text->emrtext.offString);
  reinterpret_cast<std::vector<DrawnText>*>(found)->push_back(
      {narrow(std::wstring(chars, text->emrtext.nChars)), text->emrtext.ptlReference});
  return 1;
}

// The texts the preview draws on its page, in drawing order: the page window painted into an
// enhanced metafile, whose text records are read back.
std::vector<DrawnText> drawn_texts(GuiDriver& driver, HWND preview) {
  const std::vector<HWND> pages = children_of_class(preview, L"CalhaReportPage");
  if (pages.size() != 1) return {};
  std::vector<DrawnText> texts;
  driver.on_gui([&] {
    HDC metafile = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    SendMessageW(pages[0], WM_PRINTCLIENT, reinterpret_cast<WPARAM>(metafile), PRF_CLIENT);
    HENHMETAFILE recorded = CloseEnhMetaFile(metafile);
    EnumEnhMetaFile(nullptr, recorded, collect_text, &texts, nullptr);
    DeleteEnhMetaFile(recorded);
  });
  return texts;
}

std::vector<std::string> page_texts(GuiDriver& driver, HWND preview) {
  std::vector<std::string> texts;
  for (const DrawnText& drawn : drawn_texts(driver, preview)) texts.push_back(drawn.text);
  return texts;
}

// How far apart the page draws its title and its first header label, across: it goes with the
// zoom.
std::optional<long> title_to_label(GuiDriver& driver, HWND preview) {
  std::optional<long> title, label;
  for (const DrawnText& drawn : drawn_texts(driver, preview)) {
    if (drawn.text == "Relatório de Calha de Sangria") title = drawn.at.x;
    if (drawn.text == "Linha Produção:") label = drawn.at.x;
  }
  if (!title || !label) return std::nullopt;
  return *title - *label;
}

// One CSV line's fields (quoted fields as calha writes them).
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

// The rows of a CSV file calha wrote (gui_plant.sh), as maps of column to text.
std::vector<std::map<std::string, std::string>> csv_rows(const std::string& path) {
  std::ifstream file("Z:" + path);
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> header = csv_fields(line);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(file, line)) {
    const std::vector<std::string> fields = csv_fields(line);
    std::map<std::string, std::string>& row = rows.emplace_back();
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
  }
  return rows;
}

// `calha report`'s rows for the journey's choices.
std::vector<std::map<std::string, std::string>> report_rows() {
  return csv_rows(environment("CALHA_TEST_REPORT_CSV"));
}

std::vector<std::string> report_ear_tags() {
  std::vector<std::string> ear_tags;
  for (const auto& row : report_rows()) ear_tags.push_back(row.at("BRINCO"));
  return ear_tags;
}

// The animals a page or a printout shows, as their ear tags in order: any animal of the day,
// found as its slaughter sequence followed by its ear tag.
std::vector<std::string> animals_shown(const std::vector<std::string>& texts) {
  std::set<std::pair<std::string, std::string>> day;
  for (const auto& animal : csv_rows(environment("CALHA_TEST_DAY_CSV")))
    day.emplace(animal.at("SEQUENCIA_ABATE"), animal.at("NUMERO_BRINCO"));
  std::vector<std::string> shown;
  for (std::size_t i = 1; i < texts.size(); ++i)
    if (day.contains({texts[i - 1], texts[i]})) shown.push_back(texts[i]);
  return shown;
}

// The page shows calha report's rows in its order (each animal's slaughter sequence before its
// ear tag, age class, sex and breed after its document) and its totals: the lot's and the day's.
void expect_rows_and_totals_of_calha_report(const std::vector<std::string>& texts) {
  const auto rows = report_rows();
  ASSERT_FALSE(rows.empty()) << "calha report's rows";
  EXPECT_EQ(animals_shown(texts), report_ear_tags())
      << "the page's animals are calha report's, no more, in its order";
  std::size_t at = 0;
  for (const auto& row : rows) {
    const auto found =
        std::find(texts.begin() + static_cast<std::ptrdiff_t>(at), texts.end(), row.at("BRINCO"));
    ASSERT_NE(found, texts.end()) << "ear tag " << row.at("BRINCO") << ", in order";
    at = static_cast<std::size_t>(found - texts.begin());
    ASSERT_GT(at, 0u);
    ASSERT_LT(at + 5, texts.size());
    EXPECT_EQ(texts[at - 1], row.at("SEQUENCIA_ABATE"));
    EXPECT_EQ(texts[at + 2], row.at("SITUACAO_IDADE"));
    EXPECT_EQ(texts[at + 3], row.at("SITUACAO_SEXO"));
    EXPECT_EQ(texts[at + 4], row.at("SITUACAO_RACA"));
  }
  // The text after the last one of a label.
  const auto after = [&](const std::string& label) {
    const auto found = std::find(texts.rbegin(), texts.rend(), label);
    return found == texts.rend() || found == texts.rbegin() ? std::string() : *(found - 1);
  };
  const auto& last = rows.back();
  EXPECT_EQ(after("Total Conforme:"), last.at("TOTAL_CONFORME"));
  EXPECT_EQ(after("Total Não Conforme:"), last.at("TOTAL_NAO_CONFORME"));
  EXPECT_EQ(after("Conforme"), last.at("TOTAL_GERAL_CONFORME"));
  EXPECT_EQ(after("Não Conforme"), last.at("TOTAL_GERAL_NAO_CONFORME"));
  EXPECT_EQ(after("Total"), last.at("TOTAL_GERAL"));
}

// The readable printer's file: beside the stage's plant database.
std::string printed_file() {
  const std::string plant = environment("CALHA_TEST_PLANT");
  return plant.substr(0, plant.rfind('/')) + "/printed.ps";
}

// The printer's file holds the journey's report: one page, calha report's animals in its order,
// the chosen origins in the header.
void expect_printed_report(GuiDriver& driver) {
  std::optional<Printed> printed;
  ASSERT_TRUE(driver.wait_until([&] {
    return (printed = read_printed(printed_file())).has_value();
  })) << "the printer's file "
      << printed_file();
  EXPECT_EQ(printed->pages, 1);
  EXPECT_EQ(animals_shown(printed->texts), report_ear_tags())
      << "the printed animals are calha report's, no more, in its order";
  EXPECT_TRUE(std::ranges::any_of(printed->texts, [](const std::string& t) {
    return t.ends_with(":HILTON, UE");
  })) << "the header's origins, beside their label";
}

// A stage file's name as Windows programs under Wine write it.
std::wstring windows_path(const std::string& unix_path) {
  std::wstring path = L"Z:" + win32::widen(unix_path);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

// In the save dialog over the preview: the file name box, which proposes the report's name.
HWND file_name_box(GuiDriver& driver, HWND dialog) {
  HWND found = nullptr;
  driver.on_gui([&] {
    for (HWND edit : children_of_class(dialog, L"Edit"))
      if (IsWindowVisible(edit) && !found) found = edit;
  });
  return found;
}

// The save dialog through Ctrl+S, a file name typed over the proposed one, and Enter.
void save_as(GuiDriver& driver, const std::wstring& file, const char* screenshot = nullptr) {
  driver.press('S', {.ctrl = true});
  HWND dialog = driver.wait_for_window(kDialogClass, L"Salvar PDF");
  ASSERT_NE(dialog, nullptr) << "the save dialog";
  HWND name = file_name_box(driver, dialog);
  ASSERT_NE(name, nullptr) << "the file name box";
  EXPECT_EQ(driver.text(name),
            "Relatório de Calha de Sangria — Abate Bovinos - Linha 2 — 14-12-2026.pdf")
      << "the name proposed: the report's title, line and date";
  if (screenshot) driver.screenshot(dialog, screenshot);
  driver.press(VK_HOME);
  driver.press(VK_END, {.shift = true});
  driver.type(file);
  driver.press(VK_RETURN);
  EXPECT_TRUE(driver.wait_until([dialog] { return !IsWindow(dialog); })) << "the dialog stays";
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// "Salvar PDF" writes the report where the person says (gui_plant.sh compares its text with
// calha report's PDF once this program ends); into a folder that cannot take it, the reason is
// shown and no file is left there, finished or not.
void save_pdf(GuiDriver& driver, HWND preview) {
  const std::wstring saved = windows_path(environment("CALHA_TEST_SAVED_PDF"));
  save_as(driver, saved, "journey_6_save_dialog");
  EXPECT_TRUE(driver.wait_until([&] { return exists(saved); })) << "no PDF saved";
  ASSERT_EQ(driver.wait_for_window(kForm, L"Visualização"), preview);

  const std::string readonly_folder = environment("CALHA_TEST_READONLY_FOLDER");
  if (readonly_folder.empty()) return;  // none here: gui_plant.sh has said why
  const std::wstring refused = windows_path(readonly_folder) + L"\\relatorio-calha.pdf";
  save_as(driver, refused);
  HWND box = driver.message_box(L"Erro");
  ASSERT_NE(box, nullptr) << "no message for a folder that cannot be written";
  const std::string message = driver.message_box_text(L"Erro");
  EXPECT_NE(message.find("não foi possível criar"), std::string::npos) << message;
  EXPECT_NE(message.find("permissão negada"), std::string::npos) << message;
  driver.screenshot(box, "journey_7_save_refused");
  driver.close_message_box(L"Erro");
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((refused + L"*").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a file was left: " << win32::narrow(found.cFileName);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  ASSERT_EQ(driver.wait_for_window(kForm, L"Visualização"), preview);
}

class GuiJourney : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plugin = load_plugin(L"CalhaSangria.dll");
    ASSERT_NE(plugin.module, nullptr);
    static const std::string settings = stage_settings();
    static const char* text = settings.c_str();
    add_readable_printer(printed_file());
    expect_returns("DBSyncXE", [] { plugin.db_sync_xe(0, 0, text); });
  }
  static void TearDownTestSuite() {
    delete_readable_printer();
    expect_returns("LibExit", [] { plugin.lib_exit(); });
    EXPECT_EQ(FindWindowW(L"CalhaApplication", nullptr), nullptr) << "LibExit released everything";
    EXPECT_NE(FreeLibrary(plugin.module), 0);
    EXPECT_EQ(failed_checks(), 0);
  }
  HostWindow host;
};

TEST_F(GuiJourney, APersonPreviewsTheNonConformingAnimalsOfALotFromTwoOrigins) {
  GuiDriver::run(
      [] { expect_returns("the modal report", [] { plugin.open_report(0, 1); }); },
      [&](GuiDriver& driver) {
        HWND screen = driver.wait_for_window(kForm, kScreen);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(IsWindowEnabled(host.handle)) << "the host waits for the modal screen";
        driver.screenshot(screen, "journey_1_opened");

        HWND line = child_at(screen, {200, 76});
        HWND date = child_at(screen, {150, 101});
        HWND lot = child_at(screen, {200, 126});
        HWND origins = child_at(screen, {130, 160});
        pick_below(driver, line, 1);
        EXPECT_EQ(driver.text(line), "Abate Bovinos - Linha 2");

        driver.click(date);
        driver.press(VK_HOME);
        driver.type(L"14122026");
        driver.press(VK_TAB);  // leaving the date reloads the lot list
        driver.settle();
        EXPECT_EQ(SendMessageW(lot, CB_GETCOUNT, 0, 0), 3) << "< Todos > and the day's two lots";
        pick_below(driver, lot, 2);
        EXPECT_EQ(driver.text(lot).rfind("( 2 )", 0), 0u) << driver.text(lot);

        add_origin(driver, screen, L"hilt");
        add_origin(driver, screen, L"ue");
        EXPECT_EQ(driver.text(origins), "HILTON\r\nUE");

        HWND situation = child_at(screen, {200, 240});
        const std::vector<HWND> items = children_of_class(situation, L"Button");
        ASSERT_EQ(items.size(), 3u);
        driver.click(items[1]);  // "Não Conforme"
        driver.settle();
        EXPECT_EQ(SendMessageW(items[1], BM_GETCHECK, 0, 0), BST_CHECKED);
        driver.screenshot(screen, "journey_2_chosen");

        driver.click(button(driver, screen, "&Visualiza"));
        HWND preview = driver.wait_for_window(kForm, L"Visualização");
        ASSERT_NE(preview, nullptr) << "the preview";
        EXPECT_FALSE(IsWindowEnabled(screen)) << "the preview is modal";
        driver.settle();
        driver.screenshot(preview, "journey_3_preview");
        expect_rows_and_totals_of_calha_report(page_texts(driver, preview));
        driver.press(VK_END, {.ctrl = true});  // the last page
        driver.settle();
        driver.press(VK_HOME, {.ctrl = true});
        const std::optional<long> apart_at_page_width = title_to_label(driver, preview);
        ASSERT_TRUE(apart_at_page_width.has_value());
        const std::vector<HWND> zoom = children_of_class(preview, L"ComboBox");
        ASSERT_EQ(zoom.size(), 1u);
        EXPECT_EQ(driver.text(zoom[0]), "Largura da Página");
        for (int i = 0; i < 5; ++i) {  // an item of the zoom box gives the focus back to the page
          driver.press('Z', {.ctrl = true});
          driver.press(VK_DOWN);
        }
        driver.settle();
        EXPECT_EQ(driver.text(zoom[0]), "50%");
        const std::optional<long> apart_at_half = title_to_label(driver, preview);
        ASSERT_TRUE(apart_at_half.has_value());
        // Half of the page width here (a little over 100 %), give or take the rounding of small
        // text.
        EXPECT_NEAR(static_cast<double>(*apart_at_half) / *apart_at_page_width, 0.5, 0.1)
            << "the page drawn at half the size";
        driver.screenshot(preview, "journey_4_half_size");
        for (int i = 0; i < 4; ++i) {  // up to "Página Inteira"
          driver.press('Z', {.ctrl = true});
          driver.press(VK_UP);
        }
        driver.settle();
        EXPECT_EQ(driver.text(zoom[0]), "Página Inteira");
        driver.screenshot(preview, "journey_4_whole_page");
        forget_printed(printed_file());
        driver.press('P', {.ctrl = true});  // the preview's "Imprime", through the print dialog
        HWND dialog = driver.wait_for_window(kDialogClass, L"");
        ASSERT_NE(dialog, nullptr) << "the print dialog";
        driver.screenshot(dialog, "journey_5_print_dialog");
        driver.press(VK_RETURN);
        expect_printed_report(driver);
        ASSERT_EQ(driver.wait_for_window(kForm, L"Visualização"), preview);
        save_pdf(driver, preview);
        driver.press(VK_ESCAPE);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindow(preview); })) << "released";
        ASSERT_NE(driver.wait_for_window(kForm, kScreen), nullptr);

        forget_printed(printed_file());
        driver.click(button(driver, screen, "&Imprime"));  // straight to the default printer
        expect_printed_report(driver);

        driver.click(button(driver, screen, "&Sair"));
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindow(screen); })) << "destroyed";
      });
  EXPECT_TRUE(IsWindowEnabled(host.handle)) << "the host works again";
}

TEST_F(GuiJourney, AModelessScreenClosedLeavesTheHostRunning) {
  bool returned = false;
  GuiDriver::run(
      [&] {
        expect_returns("the modeless report", [] { plugin.open_report(0, 0); });
        returned = true;
      },
      [&](GuiDriver& driver) {
        HWND screen = driver.wait_for_window(kForm, kScreen);
        ASSERT_NE(screen, nullptr);
        driver.on_gui([&] {
          EXPECT_TRUE(returned) << "the export returned at once";
          EXPECT_TRUE(IsWindowEnabled(host.handle));
        });
        EXPECT_TRUE(driver.close_with_alt_f4(screen));
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindow(screen); })) << "destroyed";
        driver.on_gui([] {
          MSG message;
          EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
              << "no quit request for the host";
        });
      });
  EXPECT_TRUE(IsWindow(host.handle));
}

}  // namespace
}  // namespace calha::test
