// The test stage's settings, which the scripts that start a test put in its environment.
#pragma once

#include <cstdlib>
#include <string>

namespace calha::test {

// The variable's value; empty when it is not set.
inline std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace calha::test
