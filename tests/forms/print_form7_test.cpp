// The report screens' guard: FormCreate's handler swap, the focus leaving first, a second request
// dropped while one runs, and the guard idle again after a failure, with a fake window.
#include "forms/print_form7.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace calha {
namespace {

// Records what happens in order: "leave" when the focus leaves the active control, and whatever
// the screen's handlers note.
struct FakeWindow : PrintFormView {
  std::vector<std::string> events;
  bool leaving_fails = false;
  void leave_active_control() override {
    events.push_back("leave");
    if (leaving_fails) throw std::runtime_error("data inválida");
  }
};

// A concrete screen: both buttons bound to one handler that tells them apart by the sender, as the
// stored layout binds them; the test decides what the handler does.
struct Screen : TCF_Print_Form7 {
  explicit Screen(FakeWindow& window) : TCF_Print_Form7(window), window_(window) {
    B_Visualiza.OnClick = [this](SpeedButton& Sender) { B_VisualizaClick(Sender); };
    B_Imprime.OnClick = B_Visualiza.OnClick;
  }
  void B_VisualizaClick(SpeedButton& Sender) {
    window_.events.push_back(&Sender == &B_Visualiza ? "visualiza" : "imprime");
    if (during) {
      auto action = std::move(during);
      action();
    }
  }
  FakeWindow& window_;
  std::function<void()> during;  // runs once inside the next action
};

using Events = std::vector<std::string>;

TEST(PrintForm7, BeforeFormCreateAClickRunsTheScreensHandlerUnguarded) {
  FakeWindow window;
  Screen screen(window);
  screen.B_Imprime.Click();
  EXPECT_EQ(window.events, Events{"imprime"});
}

TEST(PrintForm7, AfterFormCreateEachClickLeavesTheFocusThenRunsTheHandlerWithItsButton) {
  FakeWindow window;
  Screen screen(window);
  screen.FormCreate();
  screen.B_Visualiza.Click();
  screen.B_Imprime.Click();
  EXPECT_EQ(window.events, (Events{"leave", "visualiza", "leave", "imprime"}));
}

TEST(PrintForm7, ARequestWhileAnActionRunsIsDroppedSilently) {
  const struct {
    const char* name;
    bool second_is_imprime;
  } cases[] = {{"the same button", false}, {"the other button", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindow window;
    Screen screen(window);
    screen.FormCreate();
    screen.during = [&] {
      EXPECT_NO_THROW((c.second_is_imprime ? screen.B_Imprime : screen.B_Visualiza).Click());
    };
    screen.B_Visualiza.Click();
    // The dropped request still took the focus away; its handler did not run.
    EXPECT_EQ(window.events, (Events{"leave", "visualiza", "leave"}));
    window.events.clear();
    screen.B_Imprime.Click();
    EXPECT_EQ(window.events, (Events{"leave", "imprime"}));
  }
}

TEST(PrintForm7, AFailingHandlerLeavesTheGuardIdleAndTheFailureGoesOn) {
  FakeWindow window;
  Screen screen(window);
  screen.FormCreate();
  screen.during = [] {
    throw std::runtime_error("ORA-03113: end-of-file on communication channel");
  };
  try {
    screen.B_Imprime.Click();
    ADD_FAILURE() << "the failure did not reach the caller";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ORA-03113: end-of-file on communication channel");
  }
  window.events.clear();
  screen.B_Visualiza.Click();
  EXPECT_EQ(window.events, (Events{"leave", "visualiza"}));
}

TEST(PrintForm7, AFailureWhileTheFocusLeavesEndsTheActionBeforeTheGuard) {
  FakeWindow window;
  Screen screen(window);
  screen.FormCreate();
  window.leaving_fails = true;
  EXPECT_THROW(screen.B_Visualiza.Click(), std::runtime_error);
  EXPECT_EQ(window.events, Events{"leave"});
  // The guard never became busy.
  window.leaving_fails = false;
  window.events.clear();
  screen.B_Visualiza.Click();
  EXPECT_EQ(window.events, (Events{"leave", "visualiza"}));
}

TEST(PrintForm7, AButtonWithoutAHandlerOfTheScreenRunsNothing) {
  FakeWindow window;
  TCF_Print_Form7 base(window);
  base.FormCreate();
  EXPECT_NO_THROW(base.B_Visualiza.Click());
  EXPECT_NO_THROW(base.B_Imprime.Click());
  EXPECT_EQ(window.events, (Events{"leave", "leave"}));
}

}  // namespace
}  // namespace calha
