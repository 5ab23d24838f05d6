#include "storage/news_writer.h"

#include <string>

#include "storage/reports.h"

namespace kesh {

void write_news_records(const news_records& records) {
    // One append per record with all its lines: the same bytes as one line per call, and a turn of a
    // thousand deeds opens the file a thousand times rather than ten thousand.
    std::string text;
    for (const news_record& rec : records) {
        text.assign(rec.key);
        text += '\n';
        text += std::to_string(rec.side);
        text += rec.success ? "\n1" : "\n0";
        for (std::int64_t v : rec.values) {
            text += '\n';
            text += std::to_string(v);
        }
        write_news(text, true, false);
    }
}

}  // namespace kesh
