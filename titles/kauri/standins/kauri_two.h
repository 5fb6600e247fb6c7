// Stand-ins for KAURI II (the kauri module, its game program and its title
// hooks): the frame's delayed sound-effect step, and the card layer's two
// hooks on KAURI's settings image.
#pragma once

#include <cstdint>

int32_t kauri_effect_frame();
// The settings image back to its defaults; whether a card record may be taken.
void kauri_card_defaults();
bool kauri_card_check(const uint8_t* record);
