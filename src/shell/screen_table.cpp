// Which drawing and which handler list belong to each screen id.
#include "screens/game_screens.h"
#include "shell/screens.h"

namespace kesh {

void bind_screen(std::int32_t n, handler_slots& slots) {
    switch (n) {
        case MAIN_MENU:
            bind_main_menu(slots);
            break;
        case GAME_MENU:
            bind_game_menu(slots);
            break;
        case ABOUT:
            bind_about_screen(slots);
            break;
        case BUILDINGS:
            bind_buildings_screen(slots);
            break;
        case PEOPLE:
            bind_people_screen(slots);
            break;
        case MANUAL:
            bind_manual_screen(slots);
            break;
        case SETTINGS:
            bind_settings_screen(slots);
            break;
        case HALL_OF_FAME:
            bind_hall_of_fame_screen(slots);
            break;
        case NEW_GAME_PARAMETERS:
            bind_parameters_screen(slots);
            break;
        case ARMY:
            bind_army_screen(slots);
            break;
        case ACTIONS:
            bind_actions_screen(slots);
            break;
        case ACTION_NEWS:
            bind_action_news(slots);
            break;
        case HOME_NEWS:
            bind_home_news(slots);
            break;
        case END_OF_GAME:
            bind_end_of_game_screen(slots);
            break;
        default:
            break;  // the name screens are keyboard-only; 13 is no screen
    }
}

int draw_screen(std::int32_t n) {
    switch (n) {
        case MAIN_MENU:
            return draw_main_menu();
        case GAME_MENU:
            return draw_game_menu();
        case ABOUT:
            return draw_about_screen();
        case BUILDINGS:
            return draw_buildings_screen();
        case PEOPLE:
            return draw_people_screen();
        case MANUAL:
            return draw_manual_screen();
        case SETTINGS:
            return draw_settings_screen();
        case HALL_OF_FAME:
            return draw_hall_of_fame_screen();
        case NEW_GAME_PARAMETERS:
            return draw_parameters_screen();
        case ARMY:
            return draw_army_screen();
        case ACTIONS:
            return draw_actions_screen();
        case ACTION_NEWS:
            return draw_action_news();
        case HOME_NEWS:
            return draw_home_news();
        case PLAYER_NAME_ENTRY:
        case REALM_NAME_ENTRY:
            return draw_name_screen();
        case END_OF_GAME:
            return draw_end_of_game_screen();
        default:
            return 0;
    }
}

std::int32_t to_main_menu() {
    enter_screen(MAIN_MENU);
    return 0;
}

}  // namespace kesh
