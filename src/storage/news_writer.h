// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the records of a turn's resolutions to the news file, one "ACTION" record each.
#pragma once

#include "conflict/actions.h"

namespace kesh {

// Starts the turn's news file afresh. When that fails the turn's records are kept in memory for the news
// screens instead, and the older file is left as it is rather than shown as this turn's.
void start_turn_news();
// Appends the records in one write, each the marker and the report key, then the side, the success flag
// and the values. Records that cannot all reach the file are kept in memory, all of them.
void write_news_records(const news_records& records);

}  // namespace kesh
