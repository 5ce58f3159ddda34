// Rethrows the failure to read its kind: a silent abort shows nothing, any other exception its own
// text, and a failure with no text or of no known type a fixed Portuguese message.
#include "forms/error_display.h"

#include "core/silent_abort.h"

namespace calha {

std::optional<std::string> error_display_text(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const SilentAbort&) {
    return std::nullopt;
  } catch (const std::exception& e) {
    if (*e.what()) return e.what();
  } catch (...) {
  }
  return "Falha desconhecida na biblioteca.";
}

}  // namespace calha
