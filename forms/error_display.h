// What the application's error display shows when a failure ends an action of a screen: the
// failure's own text (a database error's, a conversion's, the library's Portuguese ones), or
// nothing at all for a silent abort. The Win32 application object shows the text in a message box.
#pragma once

#include <exception>
#include <optional>
#include <string>

namespace calha {

// Nothing for a SilentAbort; "Falha desconhecida na biblioteca." for a failure without a text.
std::optional<std::string> error_display_text(const std::exception_ptr& failure);

}  // namespace calha
