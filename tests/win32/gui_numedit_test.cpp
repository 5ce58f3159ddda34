// TNumEdit under Wine, as a person uses it: the key table typed into a real box, the focus
// arriving (text rewritten, whole text selected), leaving refused out of range, a click into the
// unfocused box, a new alignment on the live window, and the unfocused painting (measured, and
// saved as screenshots for a person to look at).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "tests/support/num_edit_key_cases.h"
#include "tests/win32/gui_driver.h"
#include "win32/application.h"
#include "win32/edit.h"
#include "win32/form.h"
#include "win32/label.h"
#include "win32/num_edit.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;

// Builds the settings for the second box: '.' before the decimals and ',' between thousands,
// written over a default-constructed FormatSettings whose other fields stay as they are.
FormatSettings english() {
  FormatSettings s;
  s.decimal_separator = '.';
  s.thousand_separator = ',';
  return s;
}

// Default-constructed settings. The texts this file expects from boxes built with them, such as
// "12,50" and "1234567,50", put a comma before the decimals.
const FormatSettings kBrazil;
const FormatSettings kEnglish = english();

// A box with an edit before it in tab order, and one with English separators.
struct NumEditForm : Form {
  // Each handler appends to events. A test can clear events and then read, in order, which control
  // was left or entered and what text the box held at that moment.
  NumEditForm() {
    set_caption("Número");
    set_font(ControlFont::points("MS Sans Serif", 8));
    set_client_size(420, 300);
    box.on_enter = [this](Control&) { events.push_back("entrou: " + box.text()); };
    box.on_exit = [this](Control&) { events.push_back("saiu: " + box.text()); };
    before.on_enter = [this](Control&) { events.push_back("entrou antes"); };
    before.on_exit = [this](Control&) { events.push_back("saiu antes"); };
  }
  Edit before{*this, {10, 10, 100, 21}};
  // Tab from this box reaches english_box, as the range test expects whenever leaving succeeds.
  TNumEdit box{*this, {10, 40, 140, 21}, "NumEdit1", kBrazil};
  TNumEdit english_box{*this, {10, 70, 140, 21}, "NumEdit2", kEnglish};
  std::vector<std::string> events;
};

// What the box shows: its text with the caret or the selection marked, as the key table writes it.
std::string marked(TNumEdit& box) {
  // EM_GETSEL writes a start and an end, but mark_edit_box takes a start and a length. With "12,5"
  // wholly selected, start is 0 and end is 4, so the length is 4.
  DWORD start = 0, end = 0;
  SendMessageW(box.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return test::mark_edit_box(
      {utf8_to_utf16(box.text()), static_cast<int>(start), static_cast<int>(end - start)});
}

void put_on_clipboard(HWND owner, std::u16string_view text) {
  // ASSERT_TRUE in a void function returns at once on failure, so the clipboard is left untouched.
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // Allocates room for the text plus a terminating zero. The clipboard needs movable global memory
  // and owns it once SetClipboardData succeeds, so it is not freed here.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* chars = static_cast<char16_t*>(GlobalLock(memory));
  text.copy(chars, text.size());
  chars[text.size()] = 0;
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Types one character of the key table as its key: control characters by their chords.
void type_key(GuiDriver& driver, char16_t key) {
  // The key table names copy, paste, cut and backspace by its own character constants. Each is
  // pressed as its real chord, so the box gets the messages a keyboard would send.
  switch (key) {
    case kCopyKey:
      return driver.press('C', {.ctrl = true});
    case kBackspaceKey:
      return driver.press(VK_BACK);
    case kPasteKey:
      return driver.press('V', {.ctrl = true});
    case kCutKey:
      return driver.press('X', {.ctrl = true});
    case u'\r':
      return driver.press(VK_RETURN);
  }
  // Any other character is typed as itself, as one UTF-16 unit, which fits a wchar_t on Windows.
  driver.type(std::wstring(1, static_cast<wchar_t>(key)));
}

class GuiNumEdit : public ::testing::Test {
 protected:
  // Declared before form so that it is built first, because form is created through it.
  TApplication application{library_module()};
  NumEditForm& form = application.CreateForm<NumEditForm>();

  // Shows the form modally while the script runs.
  void drive(const GuiDriver::Script& script) {
    // show_modal blocks on the GUI side until the form closes. The script waits for the form's
    // window, runs, then closes the form on the GUI thread so that show_modal returns and run can
    // end.
    GuiDriver::run([&] { form.show_modal(); },
                   [&](GuiDriver& driver) {
                     ASSERT_NE(driver.wait_for_window(window_class::kForm, L"Número"), nullptr);
                     script(driver);
                     driver.on_gui([&] { form.close(); });
                   });
  }
};

TEST_F(GuiNumEdit, TypingGivesTheTextsOfTheKeyTable) {
  drive([&](GuiDriver& driver) {
    for (const auto& c : test::kNumEditKeyCases) {
      // Names a failing case by its rule and starting text, since every case shares this one test.
      SCOPED_TRACE(std::string(c.rule) + ": " + c.before);
      // Cases marked english run in the box whose separators are swapped.
      TNumEdit& box = c.english ? form.english_box : form.box;
      driver.on_gui([&] {
        put_on_clipboard(form.handle(), test::kNumEditClipboard);  // copy and cut change it
        // Focus comes first because its arrival rewrites the text and selects it all. Setting the
        // text and the selection after it keeps the case's starting state.
        box.set_focus();
        box.SetDecimals(static_cast<std::uint8_t>(c.decimals));
        const EditBoxState before = test::parse_edit_box(c.before);
        box.set_text(utf16_to_utf8(before.text));
        // EM_SETSEL takes a start and an end, while parse_edit_box gives a start and a length. For
        // example, start 1 with length 2 selects from 1 to 3.
        SendMessageW(box.handle(), EM_SETSEL, before.selection_start,
                     before.selection_start + before.selection_length);
      });
      type_key(driver, c.key);
      // Lets the key's messages reach the box before its text is read.
      driver.settle();
      driver.on_gui([&] { EXPECT_EQ(marked(box), c.after); });
    }
  });
}

TEST_F(GuiNumEdit, KeyDownAndKeyPressComeBeforeTheBoxAndMayTakeTheKey) {
  std::vector<std::string> keys;
  int changes = 0;
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] {
      form.box.set_focus();
      form.box.set_text("12");
      SendMessageW(form.box.handle(), EM_SETSEL, 2, 2);
      // Records each key down as its virtual-key number, prefixed "Ctrl+" while Control is held.
      // Setting the key to 0 keeps it from the box.
      form.box.on_key_down = [&](Control&, Shortcut& key) {
        keys.push_back((key.ctrl ? "Ctrl+" : "") + std::to_string(key.key));
        if (key.key == VK_HOME) key.key = 0;  // kept from the box: the caret stays
      };
      form.box.on_key_press = [&](Control&, char16_t& key) {
        if (key == u'x') key = u'3';  // before the numeric rules, which would refuse a letter
      };
      form.box.on_change = [&](Control&) { ++changes; };
    });
    driver.press(VK_RETURN);
    driver.press(VK_END, {.ctrl = true});
    driver.press(VK_HOME);
    driver.type(L"x");
    driver.settle();
    driver.on_gui([&] {
      const auto vk = [](int key) { return std::to_string(key); };
      // Ctrl+End gives two key downs, Control and then End, both with Ctrl held, and the typed
      // lowercase x arrives as virtual key 'X'. Trace: "12" has the caret at 2, Home is kept from
      // the box so the caret stays, and x becomes '3', giving "123|" and exactly one change.
      EXPECT_EQ(keys, (std::vector<std::string>{vk(VK_RETURN), "Ctrl+" + vk(VK_CONTROL),
                                                "Ctrl+" + vk(VK_END), vk(VK_HOME), vk('X')}));
      EXPECT_EQ(marked(form.box), "123|");
      EXPECT_EQ(changes, 1);
    });
  });
}

TEST_F(GuiNumEdit, TheFocusArrivingRewritesTheTextThenEntersThenSelectsAll) {
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] {
      // The text is set with one decimal while before is about to take the focus. The events are
      // cleared after that, so only the Tab's events remain.
      form.box.set_text("12,5");
      form.before.set_focus();
      form.events.clear();
    });
    driver.press(VK_TAB);
    driver.settle();
    driver.on_gui([&] {
      EXPECT_TRUE(form.box.focused());
      // Before's exit comes first, and box's enter already sees "12,50", so the rewrite happens
      // before on_enter runs.
      EXPECT_EQ(form.events, (std::vector<std::string>{"saiu antes", "entrou: 12,50"}));
      EXPECT_EQ(marked(form.box), "[12,50]");
    });
    // The whole text is selected, so "7" replaces it, and leaving the box does not reformat it to
    // "7,00".
    driver.type(L"7");
    driver.press(VK_TAB, {.shift = true});
    driver.settle();
    driver.on_gui([&] {
      EXPECT_TRUE(form.before.focused());
      EXPECT_EQ(form.box.text(), "7") << "the text keeps what was typed";
      EXPECT_EQ(form.box.Value(), 7);
    });
  });
}

TEST_F(GuiNumEdit, LeavingIsRefusedOutsideTheRange) {
  // Each case holds the range to set, the text put in the box, and whether Tab may leave it.
  const struct {
    double min, max;
    const char* text;
    bool leaves;
  } cases[] = {
      {0, 0, "-5,00", true},   // both 0: no range
      {1, 10, "1", true},      // both bounds included
      {1, 10, "10", true},     //
      {1, 10, "0,99", false},  //
      {1, 10, "20", false},    //
      {0, 10, "-1", false},    // a bound of 0 is a bound
      {1, 0, "0", false},      // MinValue above MaxValue: nothing passes
      {1, 0, "1", false},      //
      {1, 0, "0,50", false},   //
  };
  int out_of_range = 0;
  drive([&](GuiDriver& driver) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.min) + ".." +
                   std::to_string(c.max));
      driver.on_gui([&] {
        // Focus comes first for the same reason as in the key table: its arrival would otherwise
        // rewrite the text set below.
        form.box.set_focus();
        form.box.MinValue = c.min;
        form.box.MaxValue = c.max;
        form.box.OnOutOfRange = [&](NumEdit& Sender) {
          EXPECT_EQ(&Sender, &form.box);
          ++out_of_range;
        };
        form.box.set_text(c.text);
        // Puts the caret at the start with nothing selected, so the whole-text selection after a
        // refused exit shows as "[text]".
        SendMessageW(form.box.handle(), EM_SETSEL, 0, 0);
        // Cleared last, so the setup's own events and calls are not counted.
        form.events.clear();
        out_of_range = 0;
      });
      driver.press(VK_TAB);
      driver.settle();
      driver.on_gui([&] {
        if (c.leaves) {
          EXPECT_TRUE(form.english_box.focused());
          EXPECT_EQ(form.events, (std::vector<std::string>{std::string("saiu: ") + c.text}));
          EXPECT_EQ(out_of_range, 0);
        } else {
          EXPECT_TRUE(form.box.focused()) << "the focus is back";
          EXPECT_EQ(marked(form.box), std::string("[") + c.text + "]");
          EXPECT_EQ(form.events, std::vector<std::string>{}) << "no exit, nobody else entered";
          EXPECT_EQ(out_of_range, 1) << "told once";
        }
      });
    }
    // Without OnOutOfRange the beep tells it; a click elsewhere is refused as Tab is.
    driver.on_gui([&] {
      // Keeps the same 1..10 range but removes the handler. From here on, only the focus staying
      // in the box and its selection are checked.
      form.box.OnOutOfRange = nullptr;
      form.box.MinValue = 1;
      form.box.MaxValue = 10;
      form.box.set_text("11");
      form.events.clear();
    });
    driver.click(form.before.handle());
    driver.settle();
    driver.on_gui([&] {
      EXPECT_TRUE(form.box.focused());
      EXPECT_EQ(marked(form.box), "[11]");
      EXPECT_EQ(form.events, std::vector<std::string>{});
    });
    // "5" replaces the selected "11" and lies inside 1..10, so the next click may leave the box.
    driver.type(L"5");
    // A click at the earlier spot so soon after the first could be taken as a double click, so
    // another point in before is used.
    driver.click(form.before.handle(), POINT{80, 10});  // not a double click
    driver.settle();
    driver.on_gui([&] {
      EXPECT_TRUE(form.before.focused());
      EXPECT_EQ(form.events, (std::vector<std::string>{"saiu: 5", "entrou antes"}));
    });
  });
}

TEST_F(GuiNumEdit, AClickIntoTheUnfocusedBoxSelectsAll) {
  drive([&](GuiDriver& driver) {
    driver.on_gui([&] {
      // 1234.5 shows as "1234,50", with the box's two decimals.
      form.box.SetValue(1234.5);
      form.before.set_focus();
    });
    // The pointer moves a little while the button is down, as a hand does.
    driver.move_mouse(form.box.handle(), {60, 10});
    // Button down, a move of six pixels across and one down, then button up. This is a small drag
    // into an unfocused box, and it still ends with the whole text selected rather than the
    // dragged part.
    driver.buttons(form.box.handle(), {60, 10}, {MOUSEEVENTF_LEFTDOWN});
    driver.move_mouse(form.box.handle(), {66, 11});
    driver.buttons(form.box.handle(), {66, 11}, {MOUSEEVENTF_LEFTUP});
    driver.settle();
    driver.on_gui([&] {
      EXPECT_TRUE(form.box.focused());
      EXPECT_EQ(marked(form.box), "[1234,50]");
    });
    // Once the box is focused, a click only places the caret. At x 4 the point lies before the
    // right-aligned text, so the caret goes to position 0.
    driver.click(form.box.handle(), POINT{4, 10});  // left of the right-aligned text
    driver.settle();
    driver.on_gui([&] { EXPECT_EQ(marked(form.box), "|1234,50") << "focused: the caret"; });
  });
}

TEST_F(GuiNumEdit, ANewAlignmentRecreatesTheWindowKeepingTextFocusAndSelection) {
  drive([&](GuiDriver& driver) {
    HWND old_window = nullptr;
    driver.on_gui([&] {
      form.box.set_focus();
      form.box.set_text("12,5");
      // Caret at 1 with no selection, to show whether the new window keeps it or replaces it.
      SendMessageW(form.box.handle(), EM_SETSEL, 1, 1);
      form.events.clear();
      old_window = form.box.handle();
      form.box.SetAlignment(TAlignment::taCenter);
      EXPECT_NE(form.box.handle(), old_window);
      EXPECT_EQ(GetWindowLongW(form.box.handle(), GWL_STYLE) & (ES_CENTER | ES_RIGHT), ES_CENTER);
      // Neither auto-scroll style remains on the new window.
      EXPECT_EQ(GetWindowLongW(form.box.handle(), GWL_STYLE) & (ES_AUTOHSCROLL | ES_AUTOVSCROLL),
                0);
      EXPECT_TRUE(form.box.focused());
      EXPECT_EQ(marked(form.box), "[12,5]") << "focused: the whole text selected";
      // The box loses the focus here, so its exit event comes now and not from either recreation.
      form.before.set_focus();
      form.box.SetAlignment(TAlignment::taLeftJustify);
      // ES_LEFT is zero, so left alignment means that neither ES_CENTER nor ES_RIGHT is set.
      EXPECT_EQ(GetWindowLongW(form.box.handle(), GWL_STYLE) & (ES_CENTER | ES_RIGHT), ES_LEFT);
      EXPECT_EQ(form.box.text(), "12,5");
    });
    // Typed after both recreations, the key goes to before, which holds the focus.
    driver.type(L"1");
    driver.settle();
    driver.on_gui([&] {
      EXPECT_EQ(form.events, (std::vector<std::string>{"saiu: 12,5", "entrou antes"}))
          << "re-creating the focused box neither left nor entered it";
      EXPECT_EQ(form.before.text(), "1") << "the keyboard works on";
    });
  });
}

// Eight boxes showing one value unfocused, as the three alignments with and without separators,
// disabled, and negative with no decimals.
struct PaintingForm : Form {
  PaintingForm() {
    set_caption("Pintura");
    set_font(ControlFont::points("MS Sans Serif", 8));
    set_client_size(380, 310);
    const TAlignment alignments[] = {TAlignment::taLeftJustify, TAlignment::taRightJustify,
                                     TAlignment::taCenter};
    // Sets up the first six boxes through boxes. i % 3 cycles left, right and centre, and the
    // first three show separators; for example, i = 4 is right-aligned without separators.
    for (int i = 0; i < 6; ++i) {
      // The constructor body runs after every member is built, so boxes already points at the six
      // boxes declared above.
      TNumEdit& box = *boxes[i];
      box.SetAlignment(alignments[i % 3]);
      box.SetShowSeparator(i < 3);
      box.SetValue(1234567.5);
    }
    disabled.SetValue(1234567.5);
    disabled.set_enabled(false);
    // Decimals are set to 0 before the value, so -98765 is shown with no decimals.
    negative.SetDecimals(0);
    negative.SetValue(-98765);
    // A larger bold font in a set text colour, which the test checks through the ink colour.
    negative.set_font(ControlFont::points("MS Sans Serif", 10, true, RGB(0, 0, 160)));
    negative.set_color(RGB(255, 255, 200));
  }
  Label titles[8] = {{*this, {10, 14, 0, 0}, "Esquerda, com separadores"},
                     {*this, {10, 44, 0, 0}, "Direita, com separadores"},
                     {*this, {10, 74, 0, 0}, "Centro, com separadores"},
                     {*this, {10, 104, 0, 0}, "Esquerda, sem separadores"},
                     {*this, {10, 134, 0, 0}, "Direita, sem separadores"},
                     {*this, {10, 164, 0, 0}, "Centro, sem separadores"},
                     {*this, {10, 194, 0, 0}, "Desabilitado"},
                     {*this, {10, 224, 0, 0}, "Negativo, sem decimais"}};
  TNumEdit left{*this, {170, 10, 140, 21}, "Esquerda", kBrazil};
  TNumEdit right{*this, {170, 40, 140, 21}, "Direita", kBrazil};
  TNumEdit centre{*this, {170, 70, 140, 21}, "Centro", kBrazil};
  TNumEdit left_plain{*this, {170, 100, 140, 21}, "EsquerdaSem", kBrazil};
  TNumEdit right_plain{*this, {170, 130, 140, 21}, "DireitaSem", kBrazil};
  TNumEdit centre_plain{*this, {170, 160, 140, 21}, "CentroSem", kBrazil};
  TNumEdit disabled{*this, {170, 190, 140, 21}, "Desabilitado", kBrazil};
  TNumEdit negative{*this, {170, 220, 140, 24}, "Negativo", kBrazil};
  Edit elsewhere{*this, {170, 260, 140, 21}};  // holds the focus
  TNumEdit* boxes[6] = {&left, &right, &centre, &left_plain, &right_plain, &centre_plain};
};

// Where the ink of a box's unfocused painting lies: printed into a bitmap, the columns and the
// colour of the pixels that differ from the background.
struct Ink {
  int first = -1, last = -1;  // columns; -1: none
  // The colour of the last differing pixel met while scanning column by column, top to bottom,
  // which is the lowest one in the rightmost inked column.
  COLORREF colour = 0;
  int width = 0;  // of the client area
};

Ink ink_of(TNumEdit& box) {
  RECT client;
  // The client rectangle's left and top are 0, so its right and bottom are the width and height.
  GetClientRect(box.handle(), &client);
  HDC screen = GetDC(box.handle());
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The box paints its client area into the memory DC rather than onto the screen.
  SendMessageW(box.handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  Ink ink;
  ink.width = client.right;
  // The top-left pixel is taken as the background, and any other colour counts as ink.
  const COLORREF background = GetPixel(dc, 0, 0);
  for (int x = 0; x < client.right; ++x)
    for (int y = 0; y < client.bottom; ++y)
      if (const COLORREF c = GetPixel(dc, x, y); c != background) {
        if (ink.first < 0) ink.first = x;
        ink.last = x;
        ink.colour = c;
      }
  // The old bitmap goes back in before the bitmap is deleted, since GDI does not delete a bitmap
  // still selected into a DC.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(box.handle(), screen);
  return ink;
}

TEST(GuiNumEditPainting, UnfocusedTheBoxPaintsItsValueAlignedWithItsOwnFontAndColour) {
  TApplication application{library_module()};
  auto& form = application.CreateForm<PaintingForm>();
  GuiDriver::run([&] { form.show_modal(); },
                 [&](GuiDriver& driver) {
                   HWND window = driver.wait_for_window(window_class::kForm, L"Pintura");
                   ASSERT_NE(window, nullptr);
                   driver.on_gui([&] {
                     // Moving the focus to elsewhere makes every box paint unfocused.
                     form.elsewhere.set_focus();
                     EXPECT_EQ(form.left.text(), "1234567,50") << "the text is the editing format";
                     for (TNumEdit* box : form.boxes) {
                       SCOPED_TRACE(box->Name());
                       const Ink ink = ink_of(*box);
                       // On failure, ASSERT returns from the GUI lambda, skipping the remaining
                       // boxes and the checks after the loop.
                       ASSERT_GE(ink.first, 0) << "something painted";
                       // For example, width 136 with ink from column 4 to 129 gives left_gap 4 and
                       // right_gap 136 - 1 - 129 = 6.
                       const int left_gap = ink.first, right_gap = ink.width - 1 - ink.last;
                       switch (box->Alignment()) {
                         case TAlignment::taLeftJustify:
                           EXPECT_LE(left_gap, 5);
                           break;
                         case TAlignment::taRightJustify:
                           EXPECT_LE(right_gap, 6);
                           break;
                         case TAlignment::taCenter:
                           // For centred text, the two gaps may differ by at most 2 pixels.
                           EXPECT_NEAR(left_gap, right_gap, 2);
                           break;
                       }
                       // The six enabled boxes in the default font paint black.
                       EXPECT_EQ(ink.colour, RGB(0, 0, 0));
                     }
                     // These two boxes share alignment and value and differ only in separators.
                     const Ink with = ink_of(form.right), without = ink_of(form.right_plain);
                     EXPECT_GT(with.last - with.first, without.last - without.first)
                         << "1.234.567,50 is wider than 1234567,50";
                     EXPECT_EQ(ink_of(form.disabled).colour, GetSysColor(COLOR_GRAYTEXT));
                     EXPECT_EQ(ink_of(form.negative).colour, RGB(0, 0, 160));
                   });
                   // Taken after the GUI checks. A click then focuses right, and the second
                   // screenshot shows that box focused.
                   driver.screenshot(window, "numedit_unfocused");
                   driver.click(form.right.handle());
                   driver.settle();
                   driver.screenshot(window, "numedit_focused_right");
                   driver.on_gui([&] { form.close(); });
                 });
}

}  // namespace
}  // namespace calha::win32
