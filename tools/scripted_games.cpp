// SPDX-License-Identifier: GPL-3.0-or-later
// Plays scripted games through the player's commands and the turn computation and prints how each ends:
// both strategies of tests/unit/scripted_player.h at difficulties 0, 3 and 7 (all four parameters equal),
// several seeds each. The games run in a scratch folder; the rules come from the staged tree.
//
// usage: kesh_scripted_games TREE_DIR [SEEDS [TURN_CAP]]   (default 5 seeds, 2000 turns)
// KESH_GAMES_OUT=DIR keeps the savegames and per-turn copies of the games played there.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "realm/rules.h"
#include "scripted_player.h"

namespace {

const char* outcome_name(kesh::TurnOutcome o) {
    switch (o) {
        case kesh::TurnOutcome::VICTORY:
            return "won";
        case kesh::TurnOutcome::DEFEAT:
            return "lost";
        default:
            return "unfinished";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TREE_DIR [SEEDS [TURN_CAP]]\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path tree = fs::absolute(argv[1]);
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 5;
    const long long cap = argc > 3 ? std::atoll(argv[3]) : 2000;
    if (kesh::load_rules_from((tree / "constdata" / "buildings.const").string(),
                              (tree / "constdata" / "units.const").string()) != 0) {
        std::fprintf(stderr, "%s: the rules in %s do not load\n", argv[0], tree.c_str());
        return 1;
    }
    const fs::path scratch = fs::temp_directory_path() / ("kesh_scripted_" + std::to_string(::getpid()));
    fs::create_directories(scratch / "games");
    fs::create_directories(scratch / "gamedata");
    fs::current_path(scratch);

    using kesh::test::Strategy;
    // KESH_TRACE=defend|neglect,DIFFICULTY,SEED: one game, turn by turn.
    if (const char* t = std::getenv("KESH_TRACE")) {
        const std::string trace = t;
        const Strategy s = trace.starts_with("neglect") ? Strategy::NEGLECT : Strategy::DEFEND;
        int d = 3;
        unsigned seed = 1;
        std::sscanf(trace.c_str() + trace.find(',') + 1, "%d,%u", &d, &seed);
        const auto g = kesh::test::play_scripted_game(s, {d, d, d, d}, seed, cap, stdout);
        std::printf("%s %lld\n", outcome_name(g.outcome), static_cast<long long>(g.turn));
        if (const char* out = std::getenv("KESH_GAMES_OUT"))
            fs::copy(scratch / "games", out,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::current_path(tree);
        fs::remove_all(scratch);
        return 0;
    }
    for (Strategy s : {Strategy::DEFEND, Strategy::NEGLECT})
        for (int d : {0, 3, 7}) {
            std::printf("%-8s difficulty %d:", s == Strategy::DEFEND ? "defend" : "neglect", d);
            for (int seed = 1; seed <= seeds; ++seed) {
                const auto g =
                    kesh::test::play_scripted_game(s, {d, d, d, d}, static_cast<std::uint32_t>(seed), cap);
                std::printf("  %s %lld (stage %d, %lld people)", outcome_name(g.outcome),
                            static_cast<long long>(g.turn), g.highest_stage,
                            static_cast<long long>(g.peak_population));
                std::fflush(stdout);
            }
            std::printf("\n");
        }
    fs::current_path(tree);
    fs::remove_all(scratch);
    return 0;
}
