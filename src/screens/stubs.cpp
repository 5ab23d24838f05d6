// Placeholders for the game screens until each has its own file; a screen that moves to its own file
// takes its two functions out of here.
#include "screens/game_screens.h"

namespace kesh {

int draw_actions_screen() {
    return 0;
}

void bind_actions_screen(handler_slots&) {}

}  // namespace kesh
