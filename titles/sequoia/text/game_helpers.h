// The small services SEQUOIA's routines share: the output and layer-enable
// latches, the sound request gate, the aiming at the nearer player, the
// difficulty table, the stage reset and the weapon time.
#pragma once

#include <cstdint>

struct SequoiaObject;
struct SequoiaPlayer;

// The control output latch (coin counter and lamps; nothing reads it) and
// the layer-enable byte, each with a shadow copy.
extern uint8_t sequoia_ctrl_out, sequoia_ctrl_out_shadow;
extern uint8_t sequoia_layer_enable, sequoia_layer_enable_shadow;
enum : uint8_t { kLayerText = 0x80, kLayerSprites = 0x40, kLayerA = 0x20, kLayerB = 0x10, kLayersAll = 0xF0 };

void sequoia_ctrl_flags_set(uint8_t bits);
void sequoia_ctrl_flags_clear(uint8_t bits);
void sequoia_layer_enable_set(uint8_t bits);
void sequoia_layer_enable_clear(uint8_t bits);
// Outputs 0xE0 and every layer off, the text map blank, the object area
// clear, layer B's position and offset 0; then output 0x80 and layers 0x50.
void sequoia_ctrl_reset();

// The gate: a code reaches the driver while a game or the credit screen
// runs, or the attract's sound is on. Code 0 also ends the warning loop.
void sequoia_sound_request(int32_t code);
void sequoia_sound_code(int32_t code);
void sequoia_sound_stop();

// The direction 0-31 from the object to the nearer player (into the
// object's aim byte too), and that player's record.
int32_t sequoia_dir_to_player(SequoiaObject* object, SequoiaPlayer** player);

// The 8-bit quotient a x 256 / b of an 8-step shift-and-subtract division:
// each step shifts the remainder up and takes b off it when it can. Every
// pair gives a result (b = 0 gives 255, a above b the quotient's low byte).
uint8_t sequoia_div_u8(uint8_t a, uint8_t b);

// The difficulty table: 16 levels of {enemy-shot limit, second value,
// general-pool limit, fourth value}.
extern const int16_t sequoia_difficulty_table[16][4];
void sequoia_difficulty_load();

// Kills tasks 3 and 7 and clears the stage: its positions, timer, number,
// script, objects, text blocks and flags.
void sequoia_stage_reset();
void sequoia_weapon_time_set(SequoiaPlayer* player);
