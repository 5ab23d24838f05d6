// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played by the scripted player at the middle difficulty: the war can be won by a realm
// that defends itself and breeds dragons, and it is lost by one that neglects its defence.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kesh
