// SPDX-License-Identifier: GPL-3.0-or-later
// The clauses that turn the numbers of a news record into a sentence.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kesh {

inline constexpr int kNewsFields = 64;

// Reads clauses/actions.clauses into the clause table; 0 or -1.
int load_clauses();
// Same, from another file (tests and the file checker).
int load_clauses_from(const std::string& path);
// The same, saying in *why (instead of on the standard error stream) which line stopped it and why.
int load_clauses_from(const std::string& path, std::string* why);
void clear_clauses();
// Number of clauses in the table (the file checker and tests).
std::size_t clause_count();

// The first clause under field 0 + "." + field 1, filled from the fields; nothing on any failure.
std::optional<std::string> expand_clause(const std::vector<std::string>& fields);

}  // namespace kesh
