// Oracle's character functions on UTF-8 text, counted in characters (code points), for the ORA_
// emulations on SQLite. Platform-free and free of SQLite so they are unit-tested everywhere.
// Oracle has no empty text: callers turn an empty result into NULL.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calha::dialect::oracle {

// Oracle's longest text, in characters (PL/SQL's VARCHAR2 limit). Every function that could
// answer a longer text refuses before doing the work, so no statement can make a text of
// millions of characters.
inline constexpr std::size_t kLongestText = 32767;

std::size_t length(std::string_view s);

// ||: the pieces one after the other. Throws std::runtime_error (ORA-01489) for a result longer
// than kLongestText.
std::string concat(const std::vector<std::string_view>& parts);

// SUBSTR: start 0 counts as 1, a negative start counts from the end; a start beyond either end
// or a count below 1 gives "".
std::string substr(std::string_view s, long long start, std::optional<long long> count);

std::string ltrim(std::string_view s, std::string_view set);
std::string rtrim(std::string_view s, std::string_view set);

// UPPER / LOWER: core's Latin case mapping (ASCII, Latin-1 and Latin Extended-A letters).
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// LIKE: case-sensitive, % any run of characters, _ one character. escape: one character or
// none. Throws std::runtime_error (ORA-01424 / ORA-01425) for a bad escape.
bool like(std::string_view s, std::string_view pattern, std::optional<std::string_view> escape);

// INSTR: 1-based position of the occurrence-th match searching from position (backwards when
// negative, counted from the end); 0 when there is none, also for a position beyond either end.
// Throws std::runtime_error (ORA-01428) for occurrence < 1.
long long instr(std::string_view s, std::string_view sub, long long position, long long occurrence);

// Throws std::runtime_error (ORA-06502) for a result longer than kLongestText.
std::string replace(std::string_view s, std::string_view from, std::string_view to);

// LPAD / RPAD to width characters with fill repeated; a longer s is cut to width. Throws
// std::runtime_error (ORA-06502) for a width beyond kLongestText.
std::string pad(std::string_view s, long long width, std::string_view fill, bool left);

}  // namespace calha::dialect::oracle
