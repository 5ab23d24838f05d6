// The actions screen: the turn's thieves' deeds, spells, the army attack and the fleet. Its drawing is
// still to come; until then it shows nothing and offers no region.
#include "screens/game_screens.h"

namespace kesh {

void enter_actions_screen() {
    // Entering starts a new attack: the knights and cavalry gathered for the last one go back. The
    // gathered attack belongs to the orders, which are not written yet; until then there is nothing to
    // clear.
}

int draw_actions_screen() {
    return 0;
}

void bind_actions_screen(handler_slots&) {}

}  // namespace kesh
