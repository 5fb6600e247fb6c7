// Stand-in until the closing fight pages and the cast roll are built
// (ending_finale.cpp): the finale ends at once.
#pragma once

void ending_fight_run();
void cast_roll_run();
