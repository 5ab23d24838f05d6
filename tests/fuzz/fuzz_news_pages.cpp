// SPDX-License-Identifier: GPL-3.0-or-later
// The action news pages over a news file: the records are read and told with the shipped clauses as the
// screen does, and laid out page by page in both news fonts, measured with the staged tree's fonts and
// the real line breaking, until the news ends. No display is needed: SDL_ttf measures without one. Every
// page but the last must take at least one record, or the news would never end.
#include <SDL/SDL_ttf.h>

#include "conflict/clauses.h"
#include "fuzz_support.h"
#include "realm/realm.h"
#include "screens/game_screens.h"
#include "shell/draw.h"
#include "storage/reports.h"

namespace {

TTF_Font* g_fonts[2] = {nullptr, nullptr};

void page_through(TTF_Font* font, const std::vector<kesh::news_fields>& records) {
    std::vector<std::optional<std::optional<std::string>>> told(records.size());
    const kesh::news_sentence sentence = [&](std::int32_t r) -> const std::string* {
        if (r < 0 || static_cast<std::size_t>(r) >= records.size()) return nullptr;
        auto& s = told[static_cast<std::size_t>(r)];
        if (!s) s = kesh::expand_clause(records[static_cast<std::size_t>(r)]);
        return *s ? &**s : nullptr;
    };
    const kesh::news_text_height height = [font](const std::string& text) {
        return kesh::draw_text_block(nullptr, 0, 0, kesh::kWindowW - 64, font, text.c_str(), kesh::kHoverRed);
    };
    kesh::NewsPaging p;
    while (p.last_page == -1) {
        kesh::lay_out_news_page(p, TTF_FontLineSkip(font), sentence, height);
        const kesh::_newsrange& laid = p.pages.back();
        if (p.last_page == -1 && laid.end <= laid.first) {
            std::cerr << "kesh fuzz: a news page takes no record and the news never ends\n";
            std::abort();
        }
        if (p.pages.size() > records.size() + 1) {
            std::cerr << "kesh fuzz: more news pages than records\n";
            std::abort();
        }
        ++p.page;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    if (kesh::load_clauses_from(std::string(KESH_SOURCE_DIR) + "/data/actions.clauses") != 0) std::abort();
    kesh::realm().player_name.set("Hrac");
    kesh::realm().realm_name.set("Kraj");
    if (TTF_Init() != 0) std::abort();
    const std::string fonts = std::string(KESH_TREE) + "/fonts/";
    g_fonts[0] = kesh::open_font(fonts + "UOT.ttf", 16);
    g_fonts[1] = kesh::open_font(fonts + "bookos.ttf", 16);
    if (!g_fonts[0] || !g_fonts[1]) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kesh::fuzz::write_bytes(kesh::news_path(), kesh::fuzz::as_string(data, size));
    const auto records = kesh::read_news_records();
    for (TTF_Font* font : g_fonts)
        page_through(font, records);
    return 0;
}
