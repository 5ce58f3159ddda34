// The C locale switched to Brazilian Portuguese (decimal comma) for the scope of a test, as a host
// application may switch it; restored afterwards. The locale is made for the tests by the build
// (calha_comma_locale_test in tests/CMakeLists.txt).
#pragma once

#include <clocale>
#include <stdexcept>
#include <string>

namespace calha::test {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8"))
      throw std::runtime_error("the test locale pt_BR.UTF-8 is missing (LOCPATH)");
  }
  ~CommaDecimalLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

 private:
  std::string saved_;
};

}  // namespace calha::test
