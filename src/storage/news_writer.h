// Writes the records of a turn's resolutions to the news file, one "ACTION" record each.
#pragma once

#include "conflict/actions.h"

namespace kesh {

// Appends each record: the marker and the report key, then the side, the success flag and the values.
void write_news_records(const news_records& records);

}  // namespace kesh
