// A printer the GUI tests can read: Wine's PostScript driver writing to a file the test names,
// made the default printer while a test needs it and deleted after (the other GUI tests of the
// prefix find no printer), and what it wrote read back as pages and texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calha::test {

// Adds the printer, writing to `file` (a path of this machine, outside Wine), as the default one;
// a printer of a run that ended early goes first.
void add_readable_printer(const std::string& file);
void delete_readable_printer();

// What the printer wrote, once the job has ended: the page count and the texts, their glyphs'
// names read back as characters (a glyph of no name known as '?').
struct Printed {
  std::vector<std::string> texts;
  int pages = 0;
};

// Nothing while the file is missing or the job not yet ended.
std::optional<Printed> read_printed(const std::string& file);
void forget_printed(const std::string& file);

}  // namespace calha::test
