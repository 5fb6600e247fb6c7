// Stand-in until SEQUOIA IV (the players' craft and phases, the player
// phase, the large ships, player join, continue and ranking entry). The
// craft take off when a stage event turns them to state 16 and then fly by
// their input bytes; they neither shoot nor bank. The entry tasks end at
// once; the large ships' events and routines do nothing and are counted.
#include "titles/sequoia/standins/craft_and_ships.h"

#include <cstring>

#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/play_task.h"

uint8_t sequoia_shadows_on = 0;
uint8_t sequoia_demo_over = 0;
uint8_t sequoia_partner_down = 0;
uint8_t sequoia_state_request = 0;
uint8_t sequoia_ship_beaten = 0;
uint8_t sequoia_ship_armed = 0;
uint8_t sequoia_enemies_flee = 0;
uint8_t sequoia_ship_index = 0;
SequoiaObject* sequoia_ship_record = nullptr;
uint8_t sequoia_special_active = 0;
uint8_t sequoia_entry_counter[2];
uint8_t sequoia_entry_state[2];
int32_t sequoia_standin_calls_ships = 0;

namespace {

constexpr uint8_t kCtlRight = 0x01, kCtlLeft = 0x02, kCtlDown = 0x04, kCtlUp = 0x08;
constexpr int32_t kStep = 2;

// The craft's two halves at (x, y) as codes 32 and 33, shown.
void Fly(SequoiaPlayer& p, int32_t x, int32_t y) {
  p.x = uint8_t(x < 16 ? 16 : x > 208 ? 208 : x);
  p.y = uint8_t(y < 18 ? 18 : y > 208 ? 208 : y);
  p.code = 32;
  p.attr = uint8_t(p.attr & ~0x10);
  p.right_code = 33;
  p.right_attr = p.attr;
  p.hit_x = uint8_t(p.x + 16);
  p.right_y = p.y;
}

void ShipRoutine() { ++sequoia_standin_calls_ships; }

constexpr int16_t kShipEvents[] = {61, 112, 157, 280, 220, 262, 309, 332, 179, 238, 289};

}  // namespace

void sequoia_player_state_run(int32_t player) {
  SequoiaPlayer& p = sequoia_player(player);
  switch (p.state) {
    case 16:
      p.state = kPlayerPlaying;
      Fly(p, p.x, p.y);
      break;
    case kPlayerPlaying: {
      const uint8_t in = sequoia_input_of(player);
      int32_t x = p.x, y = p.y;
      if ((in & kCtlLeft) == 0) x -= kStep;
      if ((in & kCtlRight) == 0) x += kStep;
      if ((in & kCtlUp) == 0) y += kStep;
      if ((in & kCtlDown) == 0) y -= kStep;
      Fly(p, x, y);
      break;
    }
    default:  // 0 waits, 14 parks on the deck
      break;
  }
}

void sequoia_players_phase() { sequoia_task_chain(sequoia_play_input); }

void sequoia_entry_task_p1() { sequoia_task_end(); }
void sequoia_entry_task_p2() { sequoia_task_end(); }

void sequoia_explosion_burst(int32_t, int32_t) {}

void sequoia_player_score_reset(int32_t player) {
  static constexpr uint8_t kZero[8] = {};
  std::memset(sequoia_player(player).score, 0, 8);
  sequoia_score_add(kZero, player);
}

SequoiaRoutine sequoia_standin_ship_routine(int32_t id) { return id >= 517 && id <= 556 ? ShipRoutine : nullptr; }

SequoiaRoutine sequoia_standin_ship_event(int32_t id) {
  for (const int16_t e : kShipEvents)
    if (e == id) return ShipRoutine;
  return nullptr;
}
