// How a failure inside an export reaches the host. A C++ host (Linux) gets the C++ exception as
// it is. A Windows host is not C++: there the exception is caught at the boundary and raised again
// as a structured exception that any Windows language can catch (code in library/exports.h).
#pragma once

#include <exception>

namespace calha::library {

#ifdef _WIN32

// Keeps the failure's message as UTF-16 in thread-local storage, where the host can read it until
// the next failure, and returns it. Never throws: on any trouble the message is a fixed text.
const char16_t* keep_failure_message(const char* utf8_message) noexcept;

// Raises the structured exception that carries `message`. Deliberately not noexcept: the host's
// unwinding passes through the export's frame, which must not treat it as a C++ exception escape.
[[noreturn]] void raise_to_host(const char16_t* message);

template <class Operation>
void at_export_boundary(Operation&& operation) {
  const char16_t* message = nullptr;
  try {
    operation();
    return;
  } catch (const std::exception& failure) {
    message = keep_failure_message(failure.what());
  } catch (...) {
    message = keep_failure_message(nullptr);
  }
  // Raised after the catch has ended: no C++ exception is in flight while the host unwinds.
  raise_to_host(message);
}

#else

template <class Operation>
void at_export_boundary(Operation&& operation) {
  operation();
}

#endif

}  // namespace calha::library
