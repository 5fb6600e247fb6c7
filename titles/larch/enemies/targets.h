// LARCH's big target (kind 0x4F), a stagecoach good for 30 hits that turns
// about the field, and the window sniper (kind 0x46), a gunman who shows
// himself at a window, fires and hides, beaten twice.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

int32_t larch_target_turn(LarchObject& target);
int32_t larch_target_end(LarchObject& target);
int32_t larch_sniper_approach(LarchObject& sniper);
int32_t larch_sniper_show_1(LarchObject& sniper);
int32_t larch_sniper_hold(LarchObject& sniper);
int32_t larch_sniper_show_2(LarchObject& sniper);
int32_t larch_sniper_hide(LarchObject& sniper);
int32_t larch_sniper_again(LarchObject& sniper);
int32_t larch_sniper_hit(LarchObject& sniper);
int32_t larch_sniper_fall(LarchObject& sniper);

void larch_spawn_kind4f(uint16_t position);
LarchObject* larch_spawn_kind46();
void larch_spawn_kind46_right();
