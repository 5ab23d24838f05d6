// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/news_writer.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/files.h"
#include "storage/reports.h"

namespace kesh {

namespace {

// A record as the news file gives it back: its lines after the marker, empty ones skipped.
news_fields fields_of(const news_record& rec) {
    news_fields f;
    if (!rec.key.empty()) f.emplace_back(rec.key);
    f.push_back(std::to_string(rec.side));
    f.emplace_back(rec.success ? "1" : "0");
    for (std::int64_t v : rec.values) {
        if (f.size() == kNewsRecordFields) break;
        f.push_back(std::to_string(v));
    }
    return f;
}

}  // namespace

void start_turn_news() {
    // Until the records come, the turn's news are none.
    keep_turn_news(write_news(std::nullopt, false, true)
                       ? std::nullopt
                       : std::optional<std::vector<news_fields>>(std::in_place));
}

void write_news_records(const news_records& records) {
    // Nothing is added to an older turn's file: once the news could not be written, they stay in memory.
    bool written = !unwritten_turn_news();
    if (written && !records.empty()) {
        // All the records in one append: the same bytes as a line per call, and the file opened once
        // however many deeds the turn resolved.
        std::string text, body;
        for (const news_record& rec : records) {
            body.assign(rec.key);
            body += '\n';
            append_decimal(body, rec.side);
            body += rec.success ? "\n1" : "\n0";
            for (std::int64_t v : rec.values) {
                body += '\n';
                append_decimal(body, v);
            }
            add_news(text, body, true);
        }
        written = append_news(text);
    }
    if (written) return;
    std::vector<news_fields> kept;
    if (const std::vector<news_fields>* before = unwritten_turn_news()) kept = *before;
    for (const news_record& rec : records)
        kept.push_back(fields_of(rec));
    keep_turn_news(std::move(kept));
}

}  // namespace kesh
