// The type-21 lift of pool C: waits until the player has walked to its
// trigger x, then after its delay moves up or down for its time and stays
// or goes, by its sub-type 0-6. It carries the player and the second
// rider by its player box, and pool F's type-3 objects by its own box.
#pragma once

#include <cstdint>

namespace cedar_lift {

struct Box {
  uint16_t x_margin, x_span, y_margin, y_span;
};
struct Row {
  uint16_t trigger_x;
  int16_t speed_y;
  uint8_t delay, move_time;
  bool ends;
  Box player, item;
};
inline constexpr int kRows = 7;
extern const Row cedar_t21_table[kRows];
// Pattern n the lift of sub-type n (ours).
extern const uint8_t* const cedar_t21_frames;
// The lift's fields.
enum : uint32_t { kTrigger = 68, kRiding = 70, kRider2 = 72 };

// o inside the lift l's box.
bool Inside(uint32_t l, uint32_t o, const Box& b);

}  // namespace cedar_lift

void cedar_t21_init();
void cedar_t21_run();
void cedar_t21_wait();
void cedar_t21_move();
void cedar_t21_remove();
void cedar_t21_carry_player();
void cedar_t21_second_rider();
void cedar_t21_carry_items();
// d0.w := 0 when the pool-F object a0 is inside the lift a1's item box, else 1.
void cedar_t21_item_box();
