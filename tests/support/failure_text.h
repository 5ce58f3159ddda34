// The text of the exception an action throws, or an empty text when it returns normally.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace calha::test {

inline std::string failure_text(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace calha::test
