// HAZEL's own screens, tasks of the game's kernel drawn with the sprite
// primitive: the logo that opens each attract cycle (the options and key
// configuration follow in menus.h).
#pragma once

// Slot 0: the logo (passed over once after a game restart or in locked
// mode), then the title in slot 1 and the coin task in slot 5.
void hazel_logo_task();
