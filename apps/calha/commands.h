// The subcommands of the calha command. Each takes the words after its own name and answers the
// process exit status: 0 done, 1 the work failed, 2 the command was used wrongly or its input
// could not be read.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace calha {

using Args = std::vector<std::string>;

int settings_command(const Args& args, std::ostream& out, std::ostream& err);
int sql_command(const Args& args, std::ostream& out, std::ostream& err);
int plantdb_command(const Args& args, std::ostream& out, std::ostream& err);
int report_command(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace calha
