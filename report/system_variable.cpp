// Prints through the same display formatting as a date field, so the run's date and time look
// exactly like the dates of the report's rows; the time is the one the run started with.
#include "report/system_variable.h"

#include "core/value.h"
#include "report/display_format.h"

namespace calha {

void SystemVariable::print(PrintContext& context) const {
  context.scratch.clear();
  if (kind == Kind::PageNumber) {
    context.scratch = std::to_string(context.page.number());
  } else {
    append_display_text(context.scratch, Value::date_time(context.printed_at),
                        DisplayFormat::DateTime);
  }
  print_text(context, context.scratch);
}

}  // namespace calha
