// How a value is typed in a JSON record of the traceability service. The ordinal values (0 to 6)
// are part of the contract with the converter that writes the records, so the order is fixed.
#pragma once

#include <cstdint>

namespace calha {

enum class TJSONTipoCampo : std::uint8_t {
  tpString,
  tpNumeric,
  tpInteger,
  tpBoolean,  // declared for the converter; no entry of the field map carries it
  tpDate,
  tpDateTime,  // declared for the converter; no entry of the field map carries it
  tpMoney,     // declared for the converter; no entry of the field map carries it
};

}  // namespace calha
