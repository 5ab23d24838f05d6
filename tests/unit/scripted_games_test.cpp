// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played by the scripted player at the middle difficulty: the war can be won by a realm
// that defends itself and breeds dragons, and it is lost by one that neglects its defence.
#include <gtest/gtest.h>

#include "conflict/enemy.h"
#include "scripted_player.h"
#include "test_support.h"

namespace kesh {
namespace {

class ScriptedGames : public RulesFixture {
  protected:
    test::InScratchDir scratch;
};

TEST_F(ScriptedGames, DefenceWinsAndNeglectLosesAtTheMiddleDifficulty) {
    const NewGameParameters middle{3, 3, 3, 3};

    const auto defended = test::play_scripted_game(test::Strategy::DEFEND, middle, 1);
    EXPECT_EQ(defended.outcome, TurnOutcome::VICTORY) << "ended at turn " << defended.turn;
    EXPECT_GT(defended.turn, 65) << "dragons grow only after the peace";

    const auto neglected = test::play_scripted_game(test::Strategy::NEGLECT, middle, 1);
    EXPECT_EQ(neglected.outcome, TurnOutcome::DEFEAT) << "ended at turn " << neglected.turn;
    EXPECT_GE(neglected.turn, 65) << "the enemy does not act in the peace";
}

// At the enemy's hardest parameters its fleet and army grow past what a plain product of them holds long
// before the game ends; the player's sums must stay defined (the sanitizers' run checks them).
TEST_F(ScriptedGames, ALongGameAtTheHardestParametersStaysWithinItsNumbers) {
    const auto game = test::play_scripted_game(test::Strategy::DEFEND, NewGameParameters{3, 3, 7, 7}, 97);
    EXPECT_GT(game.turn, 150) << "the game ended too early to reach the enemy's largest numbers";
    EXPECT_GT(enemy_fleet().ships(), Quantity{1} << 62);
}

}  // namespace
}  // namespace kesh
