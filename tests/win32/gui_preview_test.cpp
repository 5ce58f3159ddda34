// The preview window driven as a person drives it, on the bleeding-trough report of a generated
// day (40 lots, about 4,000 animals): the stored layout, generation once per showing, the zoom
// list, going to a page by Enter and by leaving the box, the conversion error, the keys of the page
// box, the navigation buttons, the context menu's shortcuts, printing a page range to metafiles and
// through the print dialog's "Pages" and current page to a printer, find (an ear tag on page 150
// marked on its page, the way round either end, a text found nowhere), saving it as a PDF, the gaps
// between a word's letters at page width read from the painted pixels, and screenshots at page
// width, whole page and 150 % and of a find (preview_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "report/page_search.h"
#include "tests/reports/calha/relatorio_rows.h"
#include "tests/support/environment.h"
#include "tests/win32/gui_driver.h"
#include "tests/win32/readable_printer.h"
#include "win32/application.h"
#include "win32/screens/preview7_window.h"
#include "win32/screens/report_destination.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;

class GuiPreview : public ::testing::Test {
 protected:
  TApplication application{library_module()};
  test::RelatorioFixture day{test::generated_lots(40)};
  int generations = 0;

  void SetUp() override {
    day.layout.report.before_print = [this] {
      ++generations;
      day.layout.ppLblProcedencia->caption = "< Todas >";
    };
  }

  // Runs the preview of the day with `script` once its window has come and the first page shows.
  void preview(Preview7Window*& shown, const std::function<void(GuiDriver&)>& script) {
    auto& window = application.CreateForm<Preview7Window>();
    shown = &window;
    GuiDriver::run(
        [&] { window.Execute(day.layout.report); },
        [&](GuiDriver& driver) {
          ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Visualização"), nullptr);
          ASSERT_TRUE(driver.wait_until([&] { return window.ppViewer1.AbsolutePageNo() == 1; }));
          ASSERT_TRUE(driver.wait_until([&] { return window.NumEdit1.focused(); }));
          script(driver);
        });
  }
};

struct State {
  int page = 0;
  double box = 0;
  int vertical = 0;
  int bottom = 0;  // the vertical position at the bottom of the page
};

State state(GuiDriver& driver, Preview7Window& window) {
  State s;
  driver.on_gui([&] {
    s.page = window.ppViewer1.AbsolutePageNo();
    s.box = window.NumEdit1.Value();
    s.vertical = window.ppViewer1.VertScrollBar().Position;
    s.bottom = window.ppViewer1.VertScrollBar().Range - window.ppViewer1.ClientHeight();
  });
  return s;
}

// Drops the zoom list with a click and clicks its item.
void pick_zoom(GuiDriver& driver, Preview7Window& window, int index) {
  HWND combo = window.AdrockComboBox1.handle();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  driver.click(combo, POINT{info.rcItem.left + 10, (info.rcItem.top + info.rcItem.bottom) / 2});
  ASSERT_TRUE(driver.wait_until([&] { return IsWindowVisible(info.hwndList) != 0; }));
  RECT item{};
  SendMessageW(info.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  driver.click(info.hwndList, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  driver.settle();
}

TEST_F(GuiPreview, TheStoredLayoutAndOneGenerationPerShowing) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    HWND handle = window->handle();
    EXPECT_TRUE(IsZoomed(handle)) << "shown maximised";
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(handle, &placement);
    RECT restored = placement.rcNormalPosition, frame{0, 0, 941, 658};
    AdjustWindowRectEx(&frame, GetWindowLongW(handle, GWL_STYLE), FALSE,
                       GetWindowLongW(handle, GWL_EXSTYLE));
    EXPECT_EQ(restored.right - restored.left, frame.right - frame.left) << "941 x 658 restored";
    EXPECT_EQ(restored.bottom - restored.top, frame.bottom - frame.top);
    const std::pair<Control*, SIZE> sizes[] = {
        {&window->ToolBar1, {0, 55}},        {&window->Panel1, {0, 15}},
        {&window->B_Sair, {65, 50}},         {&window->B_Imprime, {65, 50}},
        {&window->NumEdit1, {34, 24}},       {&window->SpeedButton3, {25, 25}},
        {&window->AdrockComboBox1, {124, 0}}};
    for (const auto& [control, size] : sizes) {
      RECT r;
      GetWindowRect(control->handle(), &r);
      EXPECT_EQ(size.cx ? r.right - r.left : 0, size.cx) << control->hint();
      EXPECT_EQ(size.cy ? r.bottom - r.top : 0, size.cy) << control->hint();
    }
    driver.on_gui([&] {
      EXPECT_EQ(window->AdrockComboBox1.text(), "Largura da Página");
      EXPECT_EQ(window->AdrockComboBox1.items(), calha::TCF_Preview7::zoom_items());
      EXPECT_EQ(window->ppViewer1.model().zoom_setting(), ZoomSetting::PageWidth);
      EXPECT_EQ(window->ppViewer1.color(), GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(window->SpeedButton3.hint(), "Primeira página");
      EXPECT_EQ(window->SpeedButton6.hint(), "Última página");
      EXPECT_EQ(window->NumEdit1.hint(), "Ir para a página ...");
    });
    EXPECT_EQ(driver.text(window->NumEdit1.handle()), "1");
    EXPECT_TRUE(driver.wait_until([&] { return window->ppViewer1.pages()->complete(); }))
        << "the rest of the pages are laid out while the person reads";
    driver.on_gui([&] {
      EXPECT_EQ(window->L_Status.caption(),
                "Página 1 de " + std::to_string(window->ppViewer1.pages()->pages_ready()));
    });
    driver.press('Z', {.ctrl = true});  // focus away and back
    driver.settle();
    EXPECT_EQ(driver.focus(), window->AdrockComboBox1.handle());
    driver.press('G', {.ctrl = true});
    driver.settle();
    EXPECT_EQ(driver.focus(), window->NumEdit1.handle());
    driver.on_gui([&] { EXPECT_EQ(generations, 1) << "generated once per showing"; });
    driver.press(VK_ESCAPE);
  });
  EXPECT_EQ(generations, 1);
  auto& again = application.CreateForm<Preview7Window>();
  GuiDriver::run([&] { again.Execute(day.layout.report); },
                 [&](GuiDriver& driver) {
                   ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Visualização"), nullptr);
                   ASSERT_TRUE(driver.wait_until([&] { return generations == 2; }))
                       << "showing again generates again";
                   driver.press(VK_ESCAPE);
                 });
}

TEST_F(GuiPreview, ZoomChoicesAndScreenshots) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    HWND handle = window->handle();
    driver.screenshot(handle, "preview_page_width");
    const auto choose = [&](int index) {
      pick_zoom(driver, *window, index);
      EXPECT_EQ(driver.focus(), window->NumEdit1.handle()) << "focus back in the page box";
    };
    double whole = 0, normal = 0, hundred = 0;
    choose(1);
    driver.on_gui([&] {
      whole = window->ppViewer1.model().scale();
      EXPECT_LE(window->ppViewer1.VertScrollBar().Range, window->ppViewer1.ClientHeight())
          << "the whole page shows";
      EXPECT_LE(window->ppViewer1.HorzScrollBar().Range,
                window->ppViewer1.model().horizontal().page);
    });
    driver.screenshot(handle, "preview_whole_page");
    choose(2);
    driver.on_gui([&] { normal = window->ppViewer1.model().scale(); });
    choose(7);
    driver.on_gui([&] { hundred = window->ppViewer1.model().scale(); });
    EXPECT_NE(whole, normal);
    EXPECT_DOUBLE_EQ(normal, hundred) << "Tamanho Normal is 100%";
    choose(8);
    driver.on_gui([&] { EXPECT_DOUBLE_EQ(window->ppViewer1.model().scale(), 1.5 * hundred); });
    driver.screenshot(handle, "preview_150_percent");
    driver.press(VK_ESCAPE);
  });
}

TEST_F(GuiPreview, GoingToAPageByEnterByLeavingTheBoxAndTheConversionError) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    driver.type(L"3");
    driver.press(VK_RETURN);
    driver.settle();
    EXPECT_EQ(state(driver, *window).page, 3);
    driver.press('G', {.ctrl = true});
    driver.type(L"5");
    pick_zoom(driver, *window, 0);  // a click into the zoom box: the page box loses the focus
    EXPECT_EQ(state(driver, *window).page, 5);
    driver.press('G', {.ctrl = true});
    driver.type(L"999");
    driver.press(VK_RETURN);
    driver.settle();
    EXPECT_EQ(state(driver, *window).page, 5) << "a page past the end does not move";
    EXPECT_EQ(driver.text(window->NumEdit1.handle()), "999")
        << "the box keeps the number (160 pages)";
    driver.press('G', {.ctrl = true});
    // A fraction, pasted (with no decimals the box takes no decimal separator typed).
    const char separator = FormatSettings::process().decimal_separator;
    const std::wstring fraction = std::wstring(L"3") + static_cast<wchar_t>(separator) + L"5";
    driver.on_gui([&] {
      ASSERT_TRUE(OpenClipboard(window->handle()));
      EmptyClipboard();
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (fraction.size() + 1) * sizeof(wchar_t));
      std::wmemcpy(static_cast<wchar_t*>(GlobalLock(memory)), fraction.c_str(),
                   fraction.size() + 1);
      GlobalUnlock(memory);
      SetClipboardData(CF_UNICODETEXT, memory);
      CloseClipboard();
    });
    driver.press('V', {.ctrl = true});
    driver.press(VK_RETURN);
    EXPECT_EQ(driver.message_box_text(L"Erro"),
              std::string("'3") + separator + "5' não é um valor inteiro válido");
    driver.close_message_box(L"Erro");
    EXPECT_EQ(state(driver, *window).page, 5) << "the viewer stays";
    driver.press(VK_ESCAPE);
  });
}

TEST_F(GuiPreview, KeysAndButtonsOfThePageGroup) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    pick_zoom(driver, *window, 8);  // 150 %: the page is higher than the window
    driver.press(VK_END);
    driver.settle();
    State s = state(driver, *window);
    EXPECT_GT(s.bottom, 0);
    EXPECT_EQ(s.vertical, s.bottom) << "End: the bottom of the page";
    driver.press(VK_NEXT);  // at the bottom: the top of the next page
    driver.settle();
    s = state(driver, *window);
    EXPECT_EQ(s.page, 2);
    EXPECT_EQ(s.box, 2);
    EXPECT_EQ(s.vertical, 0);
    driver.press(VK_PRIOR);  // at the top: the bottom of the previous page
    driver.settle();
    s = state(driver, *window);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.vertical, s.bottom);
    driver.press(VK_HOME);
    driver.settle();
    EXPECT_EQ(state(driver, *window).vertical, 0);
    driver.press(VK_NEXT);  // not at the bottom: scrolls
    driver.settle();
    s = state(driver, *window);
    EXPECT_EQ(s.page, 1);
    EXPECT_GT(s.vertical, 0);
    driver.press(VK_END, {.ctrl = true});
    driver.settle();
    const int last = state(driver, *window).page;
    driver.on_gui(
        [&] { EXPECT_EQ(last, static_cast<int>(window->ppViewer1.pages()->page_count())); });
    driver.press(VK_HOME, {.ctrl = true});
    driver.settle();
    EXPECT_EQ(state(driver, *window).page, 1);
    const struct {
      SpeedButtonWindow& button;
      int page;
    } buttons[] = {{window->SpeedButton5, 2},
                   {window->SpeedButton5, 3},
                   {window->SpeedButton4, 2},
                   {window->SpeedButton6, last},
                   {window->SpeedButton3, 1}};
    for (const auto& [button, page] : buttons) {
      driver.click(button.handle());
      driver.settle();
      s = state(driver, *window);
      EXPECT_EQ(s.page, page) << button.hint();
      EXPECT_EQ(s.box, page) << "the box follows";
      EXPECT_EQ(driver.focus(), window->NumEdit1.handle()) << "the focus stays in the page box";
    }
    driver.press('G', {.ctrl = true});
    driver.settle();
    DWORD start = 0, end = 0;
    SendMessageW(window->NumEdit1.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, driver.text(window->NumEdit1.handle()).size()) << "Ctrl+G selects the text";
    driver.press(VK_ESCAPE);
    EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(window->handle()); }))
        << "Esc closes";
  });
}

// The page area as it paints itself, 32 bits a pixel (blue, green, red, unused).
struct Painted {
  int width = 0;
  std::vector<std::uint32_t> pixels;
  // Pixels of a rectangle that the highlighter marked: white turned yellow, dark stays dark, so
  // red is left and blue is gone.
  int marked(const RECT& r) const {
    int count = 0;
    for (long y = std::max(r.top, 0L); y < r.bottom; ++y) {
      for (long x = std::max(r.left, 0L); x < std::min<long>(r.right, width); ++x) {
        const std::uint32_t p = pixels.at(static_cast<std::size_t>(y * width + x));
        count += (p >> 16 & 0xFF) > 200 && (p & 0xFF) < 80;
      }
    }
    return count;
  }
};

Painted painted(GuiDriver& driver, HWND area) {
  Painted picture;
  driver.on_gui([&] {
    RECT client;
    GetClientRect(area, &client);
    picture.width = client.right;
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(dc, bitmap);
    SendMessageW(area, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    picture.pixels.assign(first, first + static_cast<std::size_t>(client.right) * client.bottom);
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
  });
  return picture;
}

// Where the match shown is drawn in the page area, pixels.
RECT match_rect(Preview7Window& window) {
  const PageViewer& model = window.ppViewer1.model();
  const Box box = match_box(*model.page(), *model.match(), window.ppViewer1.measurer());
  const double scale = model.scale();
  return {model.page_left() + static_cast<long>(box.left * scale),
          model.page_top() + static_cast<long>(box.top * scale),
          model.page_left() + static_cast<long>(box.right() * scale),
          model.page_top() + static_cast<long>(box.bottom() * scale)};
}

TEST_F(GuiPreview, FindGoesToTheEarTagOnPage150AndMarksIt) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    ASSERT_TRUE(driver.wait_until([&] { return window->ppViewer1.pages()->complete(); }));
    // An ear tag of page 150 that no other text of the report holds.
    std::string tag;
    driver.on_gui([&] {
      PageGenerator& pages = *window->ppViewer1.pages();
      ASSERT_GE(pages.page_count(), 160u);
      const Page& page = *pages.page(149);
      for (const DisplayItem& item : page.items()) {
        const auto* text = std::get_if<TextItem>(&item);
        if (!text || !page.text(*text).starts_with("BR1")) continue;
        PageSearch search([&](std::size_t index) { return pages.page(index); }, page.text(*text));
        if (search.count() == 1) {
          tag = std::string(page.text(*text));
          break;
        }
      }
    });
    ASSERT_FALSE(tag.empty());
    HWND area = window->ppViewer1.page_handle();
    driver.press('F', {.ctrl = true});
    ASSERT_TRUE(driver.wait_until([&] { return window->E_Localiza.focused(); }));
    EXPECT_TRUE(IsWindowVisible(window->E_Localiza.handle()));
    driver.type(win32::widen("br" + tag.substr(2)));  // as typed, in lower case
    driver.press(VK_RETURN);
    ASSERT_TRUE(driver.wait_until([&] { return window->ppViewer1.AbsolutePageNo() == 150; }));
    driver.settle();
    RECT marked{};
    driver.on_gui([&] {
      EXPECT_EQ(window->NumEdit1.Value(), 150);
      EXPECT_EQ(window->L_Status.caption(), "Ocorrência 1 de 1");
      marked = match_rect(*window);
    });
    const Painted shown = painted(driver, area);
    const int area_of_match = (marked.right - marked.left) * (marked.bottom - marked.top);
    EXPECT_GT(shown.marked(marked), area_of_match / 2) << "the match is marked on its page";
    EXPECT_LT(shown.marked({0, 0, shown.width, marked.top - 2}), 50) << "and nothing above it";
    driver.screenshot(window->handle(), "preview_find");

    const struct {
      test::Keys keys;
      const char* status;
    } rounds[] = {{{}, "Ocorrência 1 de 1 — Fim do relatório: continua do início"},
                  {{.shift = true}, "Ocorrência 1 de 1 — Início do relatório: continua do fim"}};
    for (const auto& round : rounds) {
      driver.press(VK_F3, round.keys);
      ASSERT_TRUE(driver.wait_until([&] {
        std::string caption;
        driver.on_gui([&] { caption = window->L_Status.caption(); });
        return caption == round.status;
      })) << round.status;
      EXPECT_EQ(window->ppViewer1.AbsolutePageNo(), 150);
    }

    driver.press(VK_ESCAPE);  // closes the find box, not the window
    ASSERT_TRUE(driver.wait_until([&] { return window->NumEdit1.focused(); }));
    EXPECT_TRUE(IsWindowVisible(window->handle()));
    EXPECT_FALSE(IsWindowVisible(window->E_Localiza.handle()));
    EXPECT_EQ(painted(driver, area).marked(marked), 0) << "the mark goes with the find";

    driver.press('F', {.ctrl = true});  // the box again, its text selected: typing replaces it
    ASSERT_TRUE(driver.wait_until([&] { return window->E_Localiza.focused(); }));
    driver.type(L"Charoles de Marte");
    driver.press(VK_RETURN);
    ASSERT_TRUE(driver.wait_until([&] {
      return window->E_Localiza.color() != GetSysColor(COLOR_WINDOW);
    })) << "the box turns to the error colour";
    driver.on_gui([&] {
      EXPECT_EQ(window->L_Status.caption(), "Texto não encontrado: \"Charoles de Marte\"");
      EXPECT_EQ(window->ppViewer1.AbsolutePageNo(), 150) << "nothing else moves";
    });
    driver.screenshot(window->handle(), "preview_find_nowhere");
    driver.type(L"x");
    ASSERT_TRUE(driver.wait_until([&] {
      return window->E_Localiza.color() == GetSysColor(COLOR_WINDOW);
    })) << "typing takes the error colour away";
    driver.press(VK_ESCAPE);
    ASSERT_TRUE(driver.wait_until([&] { return window->NumEdit1.focused(); }));
    driver.press(VK_ESCAPE);
    EXPECT_TRUE(driver.wait_until([&] { return !IsWindowVisible(window->handle()); }));
  });
}

// The blank between two letters, read from the painted pixels around the column where one
// letter's advance ends and the next begins: each column counts by how little its darkest pixel is
// inked (a column half inked is half blank), from the last column mostly inked by one letter to the
// first mostly inked by the next.
double gap_at(const std::vector<double>& ink, double boundary) {
  const auto at = [&](long column) {
    return column >= 0 && column < static_cast<long>(ink.size()) ? ink[column] : 1.0;
  };
  long lightest = static_cast<long>(boundary) - 1;
  for (long column = lightest + 1; column <= static_cast<long>(boundary) + 1; ++column)
    if (at(column) < at(lightest)) lightest = column;
  if (at(lightest) >= 0.5) return 1 - at(lightest);  // the letters touch
  long left = lightest, right = lightest;
  while (at(left - 1) < 0.5) --left;
  while (at(right + 1) < 0.5) ++right;
  double blank = 0;
  for (long column = left - 1; column <= right + 1; ++column) blank += 1 - at(column);
  return blank;
}

TEST_F(GuiPreview, AtPageWidthNoEmptyScrollBarShowsAndTheLettersOfAWordAreEven) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    pick_zoom(driver, *window, 0);  // the zoom of an earlier showing is kept
    // On the 1280 x 1024 screen the whole page fits at page width: nothing to scroll, no bar.
    const LONG style = GetWindowLongW(window->ppViewer1.page_handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    // The bold label "Linha Produção:" of the page header: where its first word's letters end,
    // and the rows from the top of its capitals to its baseline, in the page area's pixels.
    const std::string word = "Linha";
    std::vector<double> boundaries;
    long top = 0, baseline = 0, left = 0, right = 0;
    driver.on_gui([&] {
      const PageViewer& model = window->ppViewer1.model();
      ASSERT_EQ(model.zoom_setting(), ZoomSetting::PageWidth);
      const Page& page = *model.page();
      const double scale = model.scale();
      for (std::size_t index = 0; index < page.items().size(); ++index) {
        const auto* text = std::get_if<TextItem>(&page.items()[index]);
        if (!text || page.text(*text) != "Linha Produção:") continue;
        const FontMetrics metrics = window->measurer.metrics(page.font(text->font));
        top = model.page_top() + std::lround(text->box.top * scale);
        baseline = model.page_top() + std::lround((text->box.top + metrics.ascent) * scale);
        for (std::size_t letter = 0; letter < word.size(); ++letter) {
          const Box box = match_box(page, {0, index, letter, letter + 1}, window->measurer);
          const double end = model.page_left() + box.right() * scale;
          if (letter == 0) left = model.page_left() + std::lround(box.left * scale);
          if (letter + 1 < word.size()) boundaries.push_back(end);
          right = std::lround(end);
        }
      }
    });
    ASSERT_EQ(boundaries.size(), word.size() - 1) << "the label is on the page";
    const Painted shown = painted(driver, window->ppViewer1.page_handle());
    std::vector<double> ink(static_cast<std::size_t>(right + 2), 0.0);
    for (long x = std::max(left - 2, 0L); x < right + 2; ++x) {
      for (long y = top; y < baseline; ++y) {
        const std::uint32_t p = shown.pixels.at(static_cast<std::size_t>(y * shown.width + x));
        ink[x] = std::max(ink[x], (255 - (p & 0xFF)) / 255.0);
      }
    }
    std::vector<double> gaps;
    for (double boundary : boundaries) gaps.push_back(gap_at(ink, boundary));
    const auto [narrowest, widest] = std::minmax_element(gaps.begin(), gaps.end());
    std::string all;
    for (double gap : gaps) all += std::to_string(gap) + " ";
    EXPECT_LE(*widest - *narrowest, 1.0)
        << "the gaps between the letters of \"" << word << "\", pixels: " << all;
    EXPECT_GT(*narrowest, 0.2) << "no two letters run together: " << all;
    driver.press(VK_ESCAPE);
  });
}

TEST_F(GuiPreview, TheWheelTurnsPagesAndCtrlWheelZoomsAroundThePointer) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    pick_zoom(driver, *window, 8);  // 150 %: the page is higher and wider than the window
    HWND area = window->ppViewer1.page_handle();
    const POINT at{500, 300};
    const auto wheel = [&](int notches, test::Keys keys = {}) {
      driver.wheel(area, at, notches, keys);
      driver.settle();
    };
    wheel(-1);
    State s = state(driver, *window);
    EXPECT_EQ(s.page, 1);
    EXPECT_GT(s.vertical, 0) << "the wheel scrolls the page";
    driver.press(VK_END);
    driver.settle();
    wheel(-1);  // at the bottom: on to the top of the next page
    s = state(driver, *window);
    EXPECT_EQ(s.page, 2);
    EXPECT_EQ(s.box, 2);
    EXPECT_EQ(s.vertical, 0);
    wheel(1);  // at the top: back to the bottom of the previous page
    s = state(driver, *window);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.vertical, s.bottom);

    // The point of the page under the pointer, mm, before and after each zoom step.
    const auto point = [&](double& x, double& y) {
      driver.on_gui([&] {
        const PageViewer& model = window->ppViewer1.model();
        x = (at.x - model.page_left()) / model.scale();
        y = (at.y - model.page_top()) / model.scale();
      });
    };
    const struct {
      int notches;
      const char* item;
    } zooms[] = {{1, "200%"}, {1, "300%"}, {-1, "200%"}};
    for (const auto& zoom : zooms) {
      double x0, y0, x1, y1;
      point(x0, y0);
      const double scale = window->ppViewer1.model().scale();
      // Turned again while the zoom has not moved: Wine may take the Ctrl back on a late X focus
      // event, and the wheel then scrolls instead.
      std::string shown;
      for (int tries = 0; tries < 5 && shown != zoom.item; ++tries) {
        wheel(zoom.notches, {.ctrl = true});
        driver.on_gui([&] { shown = window->AdrockComboBox1.text(); });
        if (shown != zoom.item) point(x0, y0);
      }
      ASSERT_EQ(shown, zoom.item);
      point(x1, y1);
      const double after = window->ppViewer1.model().scale();
      EXPECT_NE(after, scale);
      EXPECT_NEAR(x1, x0, 2 / after) << "the point under the pointer stays, across";
      EXPECT_NEAR(y1, y0, 2 / after) << "and down";
    }
    driver.screenshot(window->handle(), "preview_wheel_zoom");
    driver.press(VK_ESCAPE);
  });
}

TEST_F(GuiPreview, AClickOnAThumbnailGoesToItsPage) {
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    ThumbnailColumn& column = window->ppViewer1.thumbnails();
    EXPECT_TRUE(IsWindowVisible(column.handle())) << "the report asks for thumbnails";
    ASSERT_TRUE(driver.wait_until([&] { return window->ppViewer1.pages()->pages_ready() >= 3; }));
    POINT third{};
    driver.on_gui([&] {
      for (int y = 0; y < column.bounds().height && third.y == 0; ++y) {
        if (column.page_at({30, y}) == 3) third = {30, y + 5};
      }
    });
    ASSERT_GT(third.y, 0) << "page 3's thumbnail shows";
    driver.click(column.handle(), third);
    driver.settle();
    const State s = state(driver, *window);
    EXPECT_EQ(s.page, 3);
    EXPECT_EQ(s.box, 3);
    EXPECT_EQ(driver.focus(), window->NumEdit1.handle());
    driver.screenshot(window->handle(), "preview_thumbnail_page_3");
    driver.press(VK_ESCAPE);
  });
}

// Every printed page as an enhanced metafile.
struct Metafiles : PrintTarget {
  ~Metafiles() override {
    for (HENHMETAFILE page : pages) DeleteEnhMetaFile(page);
  }
  HDC begin_page() override {
    const RECT a4_landscape{0, 0, 29686, 21008};  // .01 mm
    return dc = CreateEnhMetaFileW(nullptr, nullptr, &a4_landscape, nullptr);
  }
  void end_page() override { pages.push_back(CloseEnhMetaFile(dc)); }
  void finish() override { finished = true; }
  HDC dc = nullptr;
  std::vector<HENHMETAFILE> pages;
  bool finished = false;
};

// The print job the viewer owns, handing its pages to the test's metafiles.
struct Forward : PrintTarget {
  explicit Forward(Metafiles& to) : to(to) {}
  HDC begin_page() override { return to.begin_page(); }
  void end_page() override { to.end_page(); }
  void finish() override { to.finish(); }
  Metafiles& to;
};

// The page's ink as a small picture: darkness summed over a 40 x 28 grid, for comparing pages.
// Drawn at 4 x 1122 pixels across, where the screen draws even the smallest text as large as a
// printer does (small text is smoothed on the screen alone).
constexpr int kInkWidth = 4 * 1122, kInkHeight = 4 * 794;

std::vector<int> ink(const std::function<void(HDC, RECT)>& draw) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kInkWidth, -kInkHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  RECT all{0, 0, kInkWidth, kInkHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  draw(dc, all);
  GdiFlush();
  std::vector<int> grid(40 * 28);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < kInkHeight; ++y) {
    for (int x = 0; x < kInkWidth; ++x)
      grid[(y * 28 / kInkHeight) * 40 + x * 40 / kInkWidth] +=
          255 - (pixels[static_cast<std::size_t>(y) * kInkWidth + x] & 0xFF);
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return grid;
}

double difference(const std::vector<int>& a, const std::vector<int>& b) {
  double diff = 0, total = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff += std::abs(a[i] - b[i]);
    total += a[i] + b[i];
  }
  return diff / std::max(total, 1.0);
}

TEST_F(GuiPreview, PrintsTheChosenPagesAsTheyAreShown) {
  Preview7Window* window = nullptr;
  Metafiles printed;
  preview(window, [&](GuiDriver& driver) {
    driver.on_gui([&] {
      window->ppViewer1.choose_printer = [&](TppViewer&) {
        return std::optional<TppViewer::PrintChoice>(
            TppViewer::PrintChoice{std::make_unique<Forward>(printed), 2, 3});
      };
    });
    driver.press('P', {.ctrl = true});
    EXPECT_TRUE(driver.wait_until([&] { return printed.finished; }));
    ASSERT_EQ(printed.pages.size(), 2u) << "pages 2 and 3 only";
    driver.on_gui([&] {
      GdiPainter painter(window->measurer);
      const auto shown = [&](int number) {
        return ink([&](HDC dc, RECT) {
          painter.paint(dc, *window->ppViewer1.pages()->page(number - 1), kInkWidth / 296.863);
        });
      };
      const auto played = [&](std::size_t i) {
        return ink([&](HDC dc, RECT all) { PlayEnhMetaFile(dc, printed.pages[i], &all); });
      };
      EXPECT_LT(difference(played(0), shown(2)), 0.05);
      EXPECT_LT(difference(played(1), shown(3)), 0.05);
      EXPECT_GT(difference(played(0), shown(3)), difference(played(0), shown(2)));
      EXPECT_EQ(window->L_Status.caption().rfind("Página 1", 0), 0u) << "the status is back";
    });
    driver.press(VK_ESCAPE);
  });
}

// The print dialog's controls as the system's template numbers them (rad1 to rad3, edt1 and edt2
// of dlgs.h, which must come after windows.h: an order the sorted includes do not keep).
constexpr int kAllButton = 0x0420, kCurrentPageButton = 0x0421, kPagesButton = 0x0422,
              kFromPage = 0x0480, kToPage = 0x0481;

// Replaces an edit box's text as a person does: into the box, everything selected, typed over.
void type_over(GuiDriver& driver, HWND box, const std::wstring& text) {
  driver.click(box);
  driver.press(VK_HOME);
  driver.press(VK_END, {.shift = true});
  driver.type(text);
}

// The page numbers a printout carries, in its order: the text that follows each "Página:".
std::vector<std::string> page_numbers(const std::vector<std::string>& texts) {
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i + 1 < texts.size(); ++i)
    if (texts[i] == "P?gina:") numbers.push_back(texts[i + 1]);
  return numbers;
}

// The readable printer, the default one while the test runs, and the page numbers it printed.
struct ReadablePrinter {
  ReadablePrinter() {
    test::add_readable_printer(file);
    test::forget_printed(file);
  }
  ~ReadablePrinter() {
    test::delete_readable_printer();
    test::forget_printed(file);
  }
  // Once the job has ended; nothing when no job ends in time.
  std::optional<std::vector<std::string>> printed_pages(GuiDriver& driver) const {
    std::optional<test::Printed> printed;
    if (!driver.wait_until([&] { return (printed = test::read_printed(file)).has_value(); }))
      return std::nullopt;
    std::vector<std::string> numbers = page_numbers(printed->texts);
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(printed->pages)) << "one number a page";
    return numbers;
  }
  const std::string file = test::environment("CALHA_TEST_PRINTER_FILE");
};

TEST_F(GuiPreview, ThePrintDialogsPageRangePrintsThosePagesOnly) {
  ReadablePrinter printer;
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    driver.press('P', {.ctrl = true});
    HWND dialog = driver.wait_for_window(test::kDialogClass, L"");
    ASSERT_NE(dialog, nullptr) << "the print dialog";
    driver.click(GetDlgItem(dialog, kPagesButton));  // "Pages"
    type_over(driver, GetDlgItem(dialog, kFromPage), L"2");
    type_over(driver, GetDlgItem(dialog, kToPage), L"3");
    driver.screenshot(dialog, "preview_print_dialog_pages");
    driver.press(VK_RETURN);
    EXPECT_EQ(printer.printed_pages(driver), (std::vector<std::string>{"2", "3"}))
        << "the printer's file " << printer.file;
    ASSERT_EQ(driver.wait_for_window(window_class::kForm, L"Visualização"), window->handle());
    driver.press(VK_ESCAPE);
  });
}

TEST_F(GuiPreview, ThePrintDialogsCurrentPagePrintsThePageShown) {
  ReadablePrinter printer;
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    driver.type(L"137");
    driver.press(VK_RETURN);
    ASSERT_TRUE(driver.wait_until([&] { return window->ppViewer1.AbsolutePageNo() == 137; }));
    driver.press('P', {.ctrl = true});
    HWND dialog = driver.wait_for_window(test::kDialogClass, L"");
    ASSERT_NE(dialog, nullptr) << "the print dialog";
    HWND current = GetDlgItem(dialog, kCurrentPageButton);
    EXPECT_EQ(driver.text(current), "Página at&ual");
    EXPECT_TRUE(IsWindowEnabled(current));
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kAllButton), BM_GETCHECK, 0, 0), BST_CHECKED)
        << "every page until the person chooses";
    driver.click(current);
    ASSERT_TRUE(
        driver.wait_until([&] { return SendMessageW(current, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    driver.screenshot(dialog, "preview_print_dialog_current_page");
    driver.press(VK_RETURN);
    EXPECT_EQ(printer.printed_pages(driver), (std::vector<std::string>{"137"}))
        << "the printer's file " << printer.file;
    ASSERT_EQ(driver.wait_for_window(window_class::kForm, L"Visualização"), window->handle());
    EXPECT_EQ(state(driver, *window).page, 137) << "the page still shows";
    driver.press(VK_ESCAPE);
  });
}

TEST_F(GuiPreview, TheReportActionsShowThePagesOrPrintThemAll) {
  WindowsReportDestination destination;
  PageGenerator shown_pages(day.layout.report, destination.measurer(), DateTime::now());
  GuiDriver::run([&] { destination.send(DeviceType::Screen, shown_pages); },
                 [&](GuiDriver& driver) {
                   HWND window = driver.wait_for_window(window_class::kForm, L"Visualização");
                   ASSERT_NE(window, nullptr);
                   EXPECT_TRUE(driver.wait_until([&] { return CF_Preview7 != nullptr; }));
                   driver.on_gui([&] {
                     auto* preview = static_cast<Preview7Window*>(CF_Preview7);
                     EXPECT_EQ(preview->ppViewer1.pages(), &shown_pages);
                   });
                   driver.press(VK_ESCAPE);
                 });
  EXPECT_EQ(CF_Preview7, nullptr);

  Metafiles printed;
  std::string document;
  destination.open_printer = [&](const std::string& name) {
    document = name;
    return std::make_unique<Forward>(printed);
  };
  PageGenerator printed_pages(day.layout.report, destination.measurer(), DateTime::now());
  destination.send(DeviceType::Printer, printed_pages);
  EXPECT_EQ(document, "Relatório de Calha de Sangria");
  EXPECT_TRUE(printed.finished);
  EXPECT_EQ(printed.pages.size(), printed_pages.page_count()) << "every page";
}

// The pages of a PDF the library wrote: one page object each.
std::size_t pdf_pages(const std::wstring& file) {
  std::ifstream in(file.c_str(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t pages = 0;
  for (std::size_t at = 0; (at = bytes.find("/Type /Page /Parent", at)) != std::string::npos; ++at)
    ++pages;
  return bytes.starts_with("%PDF-1.4") && bytes.ends_with("%%EOF\n") ? pages : 0;
}

// The texts a page shows, in drawing order.
std::vector<std::string> page_texts(const Page& page) {
  std::vector<std::string> texts;
  for (const DisplayItem& item : page.items())
    if (const auto* text = std::get_if<TextItem>(&item)) texts.emplace_back(page.text(*text));
  return texts;
}

// The preview lays its pages out a few at a time while the loop is idle. Saving while it is still
// at the first ones writes every page through a generator of its own, and the pages the preview
// lays out after the save are those of a run without one.
TEST_F(GuiPreview, SavingThePdfMidwayWritesEveryPageAndThePreviewGoesOnAsBefore) {
  wchar_t folder[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring file =
      std::wstring(folder) + L"calha_preview_" + std::to_wstring(GetCurrentProcessId()) + L".pdf";
  DeleteFileW(file.c_str());
  Preview7Window* window = nullptr;
  preview(window, [&](GuiDriver& driver) {
    std::size_t ready_at_save = 0;
    driver.on_gui([&] {
      ready_at_save = window->ppViewer1.pages()->pages_ready();
      window->ppViewer1.SavePdf(win32::narrow(file));
    });
    ASSERT_TRUE(driver.wait_until([&] { return window->ppViewer1.pages()->complete(); }));
    driver.on_gui([&] {
      PageGenerator& shown = *window->ppViewer1.pages();
      const std::size_t count = shown.page_count();
      EXPECT_GE(count, 160u);
      EXPECT_LT(ready_at_save, count) << "the save came while the preview was laying out";
      EXPECT_EQ(pdf_pages(file), count) << "the PDF has every page";
      EXPECT_EQ(generations, 2) << "the preview's and the PDF's";
      PageGenerator without_save(day.layout.report, window->measurer, shown.printed_at());
      for (std::size_t page = ready_at_save; page < count; ++page)
        ASSERT_EQ(page_texts(*shown.page(page)), page_texts(*without_save.page(page)))
            << "page " << page + 1;
      EXPECT_EQ(without_save.page_count(), count);
    });
    driver.press(VK_ESCAPE);
  });
  DeleteFileW(file.c_str());
}

}  // namespace
}  // namespace calha::win32
