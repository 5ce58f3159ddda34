// Natively the library serves a Brazilian plant whatever the machine's locale says: the C locale
// of a build machine or a server must not turn the report's numbers into 1,234.50.
#include "core/format_settings.h"

namespace calha {

FormatSettings FormatSettings::system() { return {}; }

}  // namespace calha
