#include "storage/news_writer.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // One append per record with all its lines: the same bytes as one line per call, and a turn of a
    // thousand deeds opens the file a thousand times rather than ten thousand.
    std::string text;
    for (std::size_t i = 0; written && i < records.size(); ++i) {
        const news_record& rec = records[i];
        text.assign(rec.key);
        text += '\n';
        text += std::to_string(rec.side);
        text += rec.success ? "\n1" : "\n0";
        for (std::int64_t v : rec.values) {
            text += '\n';
            text += std::to_string(v);
        }
        written = write_news(text, true, false);
    }
    if (written) return;
    std::vector<news_fields> kept;
    if (const std::vector<news_fields>* before = unwritten_turn_news()) kept = *before;
    for (const news_record& rec : records)
        kept.push_back(fields_of(rec));
    keep_turn_news(std::move(kept));
}

}  // namespace kesh
