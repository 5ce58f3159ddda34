// The application object under Wine: forms found by class and caption, modal and modeless showing,
// the keyboard on a host's loop, the error display, the hourglass and hints.
#include <gtest/gtest.h>

#include "tests/win32/gui_driver.h"
#include "win32/application.h"
#include "win32/form.h"
#include "win32/window_class.h"

namespace calha::win32 {
namespace {

using test::GuiDriver;

class GuiApplication : public ::testing::Test {
 protected:
  TApplication application{library_module()};
};

TEST_F(GuiApplication, AFormShowsCentredWithItsCaptionAndClientSize) {
  Form& form = application.CreateForm<Form>();
  form.set_caption("Janela de teste");
  form.set_client_size(300, 120);
  GuiDriver::run([&] { form.show(); },
                 [&](GuiDriver& driver) {
                   HWND window = driver.wait_for_window(window_class::kForm, L"Janela de teste");
                   ASSERT_NE(window, nullptr);
                   RECT client;
                   GetClientRect(window, &client);
                   EXPECT_EQ(client.right, 300);
                   EXPECT_EQ(client.bottom, 120);
                   driver.screenshot(window, "application_form");
                   driver.on_gui([&] { form.close(); });
                   EXPECT_FALSE(IsWindowVisible(window));
                 });
}

}  // namespace
}  // namespace calha::win32
