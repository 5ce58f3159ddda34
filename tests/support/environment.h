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

// The host's settings for the stage's plant database (tests/support/plant_stage.sh): its
// connection text, user and password, and company 1.
inline std::string stage_settings() {
  return "SERVER NAME=" + environment("CALHA_TEST_SERVER") +
         "\r\nUSER NAME=" + environment("CALHA_TEST_USER") +
         "\r\nPASSWORD=" + environment("CALHA_USER_PASSWORD") + "\r\nDEFAULT COMPANY=1\r\n";
}

}  // namespace calha::test
