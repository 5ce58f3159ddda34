// The Windows side of the export boundary: the failure's message kept for the host, and the
// structured exception that carries it. Only built for Windows.
#include "library/export_boundary.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/text.h"
#include "library/exports.h"

namespace calha::library {
namespace {

constexpr char16_t kUnknownFailure[] = u"Falha desconhecida na biblioteca.";

thread_local std::u16string last_failure_message;

}  // namespace

const char16_t* keep_failure_message(const char* utf8_message) noexcept {
  if (utf8_message == nullptr) return kUnknownFailure;
  try {
    last_failure_message = utf8_to_utf16(utf8_message);
    return last_failure_message.c_str();
  } catch (...) {
    return kUnknownFailure;
  }
}

void raise_to_host(const char16_t* message) {
  const ULONG_PTR arguments[] = {reinterpret_cast<ULONG_PTR>(message)};
  RaiseException(kExportFailureCode, EXCEPTION_NONCONTINUABLE, 1, arguments);
  // Only a vectored handler that wrongly asks to continue a non-continuable exception comes back
  // here; the export must still not return normally.
  std::abort();
}

}  // namespace calha::library
