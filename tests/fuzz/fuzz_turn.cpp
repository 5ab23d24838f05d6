// SPDX-License-Identifier: GPL-3.0-or-later
// Whole turns after a restored game, each after the counsel for it: the input is the saved values (the first number of each line, one
// per slot, saved again with honest checks so that the reader takes every value), a NUL, the player's
// orders one a line, a NUL, then the generator's seed. Each order is given only when its button's check
// allows it, as the screens do; "q" lines queue one of the enemy's records directly, with any counts. "t"
// ends a turn, and one more turn ends after the last order. Every turn must leave a savegame that reads back
// as it was written, and every record it writes must be told by the shipped clauses.
#include <charconv>

#include "common/random.h"
#include "conflict/actions.h"
#include "conflict/clauses.h"
#include "conflict/orders.h"
#include "fuzz_support.h"
#include "realm/commands.h"
#include "realm/realm.h"
#include "storage/reports.h"
#include "storage/savegame.h"
#include "turn/counsel.h"
#include "turn/turn.h"
#include "world/world.h"

namespace {

constexpr int kMaxTurns = 8;
constexpr int kMaxOrders = 64;

// The numbers of a line after its first character; missing ones are 0.
std::array<std::int64_t, 5> numbers(std::string_view line) {
    std::array<std::int64_t, 5> out{};
    std::size_t pos = 1;
    for (auto& v : out) {
        pos = line.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) break;
        auto r = std::from_chars(line.data() + pos, line.data() + line.size(), v);
        if (r.ec != std::errc()) break;
        pos = static_cast<std::size_t>(r.ptr - line.data());
    }
    return out;
}

template <typename E>
E pick(std::int64_t v, int count) {
    return static_cast<E>(static_cast<std::uint64_t>(v) % static_cast<std::uint64_t>(count));
}

void give_order(std::string_view line) {
    using namespace kesh;
    if (line.empty()) return;
    const auto n = numbers(line);
    const auto kind = pick<action_kind>(n[0], kActionKinds);
    const auto prof = pick<Profession>(n[0], PEOPLE_COUNT);
    const auto type = pick<BuildingType>(n[0], BUILDING_COUNT);
    const auto unit = pick<UnitType>(n[0], UNIT_COUNT);
    switch (line[0]) {
        case 'p':
            if (can_assign(prof, n[1])) assign_people(prof, n[1]);
            break;
        case 'w':
            if (can_fill_workshops(prof)) fill_workshops(prof);
            break;
        case 'b':
            if (can_build(type, n[1])) build(type, n[1]);
            break;
        case 'B':
            if (can_build_max(type)) build_max(type, n[1]);
            break;
        case 'r':
            if (can_recruit(unit, n[1])) recruit(unit, n[1]);
            break;
        case 'R':
            if (can_recruit_max(unit)) recruit_max(unit, n[1]);
            break;
        case 's':
            if (can_send_units(kind, n[1])) send_units(kind, n[1]);
            break;
        case 'S':
            if (can_send_all_units(kind)) send_all_units(kind);
            break;
        case 'c':
            if (can_cast(static_cast<int>(n[0] & 3))) cast_spell(static_cast<int>(n[0] & 3));
            break;
        case 'k':
            if (can_add_pending(unit, n[1])) add_pending(unit, n[1]);
            break;
        case 'K':
            add_all_pending(unit);
            break;
        case 'a':
            if (can_send_attack()) send_attack();
            break;
        case 'g':
            toggle_dragon_growth();
            break;
        case 'q': {
            const kesh_action a{1, kind, n[1], n[2], n[3]};
            enqueue_action(a, kActionKindTable[kind].queue);
            break;
        }
        default:
            break;
    }
}

// What the end of a turn leaves behind must be readable by the next start.
void check_turn_files(kesh::TurnOutcome outcome) {
    if (outcome == kesh::TurnOutcome::ONGOING) {
        kesh::SavedState back{};
        if (kesh::read_savegame(back) != 0 || back != kesh::saved_state()) {
            std::cerr << "kesh fuzz: the turn's savegame does not read back\n";
            std::abort();
        }
    }
    for (const auto& record : kesh::read_news_records())
        if (!kesh::expand_clause(record)) {
            std::cerr << "kesh fuzz: a news record of the turn has no sentence: " << record[0] << '\n';
            std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    kesh::fuzz::enter_scratch_dir(argc, argv);
    kesh::fuzz::load_shipped_rules();
    if (kesh::load_clauses_from(std::string(KESH_SOURCE_DIR) + "/data/actions.clauses") != 0) std::abort();
    kesh::realm().player_name.set("Hrac");
    kesh::realm().realm_name.set("Kraj");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto in = kesh::fuzz::parts(data, size, 3);
    kesh::reset_game_state();

    kesh::SavedState record{};
    int slot = 0;
    for (std::string_view line : kesh::split_lines(in[0])) {
        if (slot == kesh::kSavedSlots) break;
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) continue;
        std::int64_t v = 0;
        if (std::from_chars(line.data() + start, line.data() + line.size(), v).ec != std::errc()) continue;
        record[static_cast<std::size_t>(slot++)] = v;
    }
    kesh::write_savegame(record);
    if (kesh::continue_saved_game() != 0) {
        std::cerr << "kesh fuzz: a savegame with honest checks is refused\n";
        std::abort();
    }

    std::uint32_t seed = 0;
    (void)std::from_chars(in[2].data(), in[2].data() + in[2].size(), seed);
    kesh::rng_seed(seed);

    int turns = 0;
    int orders = 0;
    auto end_turn = [&] {
        // The counsel reads whatever a damaged game holds, and draws nothing from the generator.
        const std::uint64_t draws = kesh::rng_draw_count();
        (void)kesh::counsel();
        if (kesh::rng_draw_count() != draws) {
            std::cerr << "kesh fuzz: the counsel drew from the generator\n";
            std::abort();
        }
        const kesh::TurnOutcome outcome = kesh::run_turn();
        check_turn_files(outcome);
        ++turns;
        return outcome == kesh::TurnOutcome::ONGOING;
    };
    for (std::string_view line : kesh::split_lines(in[1])) {
        if (orders++ == kMaxOrders) break;
        if (line == "t") {
            if (turns == kMaxTurns || !end_turn()) return 0;
        } else {
            give_order(line);
        }
    }
    if (turns < kMaxTurns) end_turn();
    return 0;
}
