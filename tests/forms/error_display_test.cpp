// What the error display shows: a failure's own text, nothing for a silent abort.
#include "forms/error_display.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/silent_abort.h"
#include "data/database_error.h"

namespace calha {
namespace {

// A SilentAbort shows nothing at all. A DatabaseError or a standard exception shows its own what()
// text. An exception that is not a std::exception, such as the int 42, or one whose what() is
// empty, shows the generic failure text instead.
TEST(ErrorDisplay, ShowsTheFailuresOwnTextAndNothingForASilentAbort) {
  EXPECT_EQ(error_display_text(std::make_exception_ptr(SilentAbort())), std::nullopt);
  EXPECT_EQ(error_display_text(
                std::make_exception_ptr(DatabaseError("ORA-00942: table or view does not exist"))),
            "ORA-00942: table or view does not exist");
  EXPECT_EQ(error_display_text(std::make_exception_ptr(
                std::invalid_argument("Não é possível converter um valor vazio em número."))),
            "Não é possível converter um valor vazio em número.");
  EXPECT_EQ(error_display_text(std::make_exception_ptr(42)), "Falha desconhecida na biblioteca.");
  EXPECT_EQ(error_display_text(std::make_exception_ptr(std::runtime_error(""))),
            "Falha desconhecida na biblioteca.");
}

}  // namespace
}  // namespace calha
