// The button configuration screen: both players assign their eight pad
// buttons to the eight game actions at the same time. The assignment lives
// in the live option table's action masks (mask k: the pad bits of action
// k) and goes to a store when the screen closes on START.
#pragma once

#include <cstdint>

struct ButtonConfigState {
  int8_t cursor[2];
};
extern ButtonConfigState button_config;

// Pad bit of each row.
inline constexpr uint16_t kButtonConfigRows[8] = {0x80, 0x10, 0x04, 0x40, 0x20, 0x08, 0x01, 0x02};

void button_config_screen();
void button_config_init();
void button_config_input(int32_t side, uint16_t pressed);
int8_t button_config_cursor_move(int32_t delta, int8_t cursor);
void button_config_assign(int32_t delta, int32_t side);
void button_config_draw(int32_t side);
void button_config_names_draw(int32_t side);
