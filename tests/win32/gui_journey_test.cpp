// The whole journey, as the production host makes it: this program has its own main window and
// message loop, loads CalhaSangria.dll, hands DBSyncXE settings that reach a plant database through
// ODBC (gui_plant.sh) and opens the report modal, then modeless; a driver thread works the screen
// as a person does, through the system's input queue only (the plug-in's objects are out of this
// program's reach): a line picked from its list, a date typed and left, a lot, two origins through
// the lookup dialog, "Não Conforme", "Visualiza", pages and zoom in the preview, the preview
// closed, the screen closed. Then LibExit and unloading. Screenshots journey_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/library/host_harness.h"
#include "tests/win32/gui_driver.h"

namespace calha::test {
namespace {

constexpr const wchar_t* kForm = L"CalhaForm";
constexpr const wchar_t* kScreen = L"Relatório de Calha de Sangria";

Plugin plugin;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The child window at a point of the parent's client area, as the stored layout places it.
HWND child_at(HWND parent, POINT at) {
  HWND child = ChildWindowFromPointEx(parent, at, CWP_SKIPINVISIBLE);
  return child == parent ? nullptr : child;
}

// The parent's descendants of a class, top to bottom.
std::vector<HWND> children_of_class(HWND parent, const wchar_t* class_name) {
  struct Search {
    const wchar_t* class_name;
    std::vector<HWND> found;
  } search{class_name, {}};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) {
        auto& s = *reinterpret_cast<Search*>(data);
        wchar_t name[64];
        if (GetClassNameW(window, name, 64) && _wcsicmp(name, s.class_name) == 0)
          s.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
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

class GuiJourney : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plugin = load_plugin(L"CalhaSangria.dll");
    ASSERT_NE(plugin.module, nullptr);
    static const std::string settings = "SERVER NAME=" + environment("CALHA_TEST_SERVER") +
                                        "\r\nUSER NAME=" + environment("CALHA_TEST_USER") +
                                        "\r\nPASSWORD=" + environment("CALHA_USER_PASSWORD") +
                                        "\r\nDEFAULT COMPANY=1\r\n";
    static const char* text = settings.c_str();
    expect_returns("DBSyncXE", [] { plugin.db_sync_xe(0, 0, text); });
  }
  static void TearDownTestSuite() {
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
        driver.press(VK_END, {.ctrl = true});  // the last page
        driver.settle();
        driver.press(VK_HOME, {.ctrl = true});
        driver.press('Z', {.ctrl = true});  // the zoom box: "Página Inteira"
        driver.press(VK_DOWN);
        driver.settle();
        driver.screenshot(preview, "journey_4_whole_page");
        driver.press(VK_ESCAPE);
        EXPECT_TRUE(driver.wait_until([&] { return !IsWindow(preview); })) << "released";
        ASSERT_NE(driver.wait_for_window(kForm, kScreen), nullptr);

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
        driver.press(VK_F4, {.alt = true});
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
