// The silent abort: a failure that ends the running action and everything that called it, but
// that the error display does not show (the person already sees why the action stopped). Every
// other failure is shown with its own text.
#pragma once

#include <exception>

namespace calha {

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operação interrompida."; }
};

}  // namespace calha
