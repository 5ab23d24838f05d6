// The player's commands for people, buildings and the army. Each returns 0 when carried out, or -1 when
// it cannot be paid, and then nothing has changed.
#pragma once

namespace kesh {

int assign_people(int profession);   // people_amount unemployed into the profession
int fill_workshops(int profession);  // as many as the free workshops and the unemployed allow
int build(int type);                 // build_amount buildings; the castle one level
int build_max(int type);             // as many as stocks and masons allow
int recruit(int unit);               // army_amount units of types 0..3
int recruit_max(int unit);
int toggle_dragon_growth();

}  // namespace kesh
