// The program's turn towards the player, which its enemy families share,
// and the item pickup, which the items of the stage call with the item as
// the current object (a1).
#pragma once

// The player's copied x less the object's x, as a signed 16-bit value:
// negative sets +9 bit 6 and clears bit 7 (facing left), else the other
// way round.
void cedar_obj_face_player();

// The pickup test: while the player is not struck (+8 bit 3) and lies
// within 24 of the item's x and 32 of its y, the item's +64 := 4
// (collected) and the reward of its class (+10) and kind (+11) is given:
// a mode (kinds 0-6, within 16 of its y, else the item stays), score
// codes 8, 12 and 20 (kinds 7-9), a life (10); class 3 the special
// pickup; class 2 and kinds from 11 on nothing.
void cedar_item_pickup_test();
void cedar_item_collect();
void cedar_item_collect_special();
