#include "storage/news_writer.h"

#include "storage/reports.h"

namespace kesh {

void write_news_records(const news_records& records) {
    for (const news_record& rec : records) {
        write_news(rec.key, true, false);
        write_news_int64(rec.side, false, false);
        write_news_bool(rec.success, false, false);
        for (std::int64_t v : rec.values)
            write_news_int64(v, false, false);
    }
}

}  // namespace kesh
