// The player of ours of sequoia_bot and the benchmark: SEQUOIA played by
// him. At each vertical blank,
// before the host takes the pad's sample, he reads the game's records and
// sets the live pad as a person would press it (the module itself is
// unchanged):
// - in the attract he presses START, and on the shell's screens answers
//   (a question yes, the others decided), after one game no more;
// - in flight he lines up under the nearest target or enemy he can shoot
//   and fires in quick presses, goes for an item low on the field, and
//   steps aside from an enemy shot coming at him; once the craft flies he
//   loops (circle) and then makes a special attack (triangle); in stage 1,
//   once, he flies into a small enemy (the hit spins him); from stage 2 on
//   he flies into the big formations until he is shot down, continues the
//   first time (START in the countdown), not the second;
// - at the initials entry he enters BOT and the end mark.
// With ms0:/BOT.TXT reading "energy kept from position P" he plays the whole
// game: from stage position P (1-10) on his craft's energy is kept full (the
// setting a person would not have), he flies into nothing, continues every
// loss, and says which enemy kinds he first meets; where the module has a
// hidden weapon command, he holds the stage's command once for 120 frames
// in his second stage and lets it go.
// He prints (with --log -), N the vertical blank:
//   "bot: state A to B at N"  player 1's craft state changes
//   "bot: weapon W at N"      a weapon picked up
//   "bot: weapon 16 gone at N"  weapon 16 taken away (by its time or a
//                             command let go)
//   "bot: command held at N"  the hidden weapon command pressed
//   "bot: formation phase at N"  the formation phase begins
//   "bot: stage S flashes at N"  layer B goes from 0xD500 to 0xD100 (a
//                             fleet's flash), once a stage
//   "bot: fired weapon W at N"  the first shots of each weapon
//   "bot: loop at N", "bot: special R at N" (the special's kind)
//   "bot: spin at N"          a hit's spin begins
//   "bot: continue at N"      START in the countdown
//   "bot: ship beaten at N", "bot: scroll mode M at N"
//   "bot: energy A to B at N" when it rises in a pickup, "bot: refill from A
//   at N" as the results refill it, "bot: taxi at N" as the craft taxis
//   "bot: initials at N", "bot: game over at N, best B"
//   "bot: meets event E at N" a stage event of an enemy kind first fired
//   (the whole game); "bot: ending shows K objects at N" once the ending's
//   picture is laid, "bot: ending sound C at N" as its sounds (50 and the
//   record's two ending sounds) play
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/ctrl.h"
#include "console/kernel.h"
#include "host/input.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/debug_print.h"
#include "tests/support/module_driver.h"
#include "tests/support/shell_answers.h"
#include "titles/sequoia/tests/bot_player.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"

namespace {

constexpr uint32_t kUp = PSP_CTRL_UP, kDown = PSP_CTRL_DOWN, kLeft = PSP_CTRL_LEFT, kRight = PSP_CTRL_RIGHT;
constexpr uint32_t kFire = PSP_CTRL_CROSS, kLoop = PSP_CTRL_CIRCLE, kSpecial = PSP_CTRL_TRIANGLE;
constexpr uint32_t kStart = PSP_CTRL_START;

int g_blanks = 0;
bool g_game_seen = false, g_game_over = false;
int g_flown = 0;  // frames flown in the game
bool g_taxied = false, g_refilled = false;
bool g_looped = false, g_special = false, g_rammed = false;
int g_continues = 0, g_downs = 0;
uint8_t g_state = 0, g_weapon = 0, g_energy = 0, g_hit = 0, g_mode = 0, g_beaten = 0, g_active = 0;
uint8_t g_entry = 0, g_shots = 0;
uint32_t g_fired_weapons = 0;
int g_initials_step = 0;
// The whole game: energy kept from this stage position (1-10; 0 off).
int g_keep_from = 0;
int32_t g_event_seen = -1;
bool g_ending_shown = false, g_ending_sounds[3] = {};
uint8_t g_timed = 0;
uint16_t g_clock = 0;
int32_t g_flashed = -1;
int g_command_frames = 0;
bool g_met[339] = {};
// The enemy kinds' spawn events (one or more a kind) the whole game says.
constexpr int16_t kKindEvents[] = {
    46, 47, 48, 49, 50, 51, 53, 69, 70, 73, 74, 80, 81, 86, 87, 9, 10, 15, 16, 31, 122, 125, 94, 95, 20, 21, 22,
    23, 24, 25, 337, 338, 244, 243, 58, 104, 313, 286, 331, 272, 273, 304, 312, 131, 57, 302, 328, 321, 320,
    271, 39, 12, 143, 83, 170, 89, 72, 71, 76, 75, 227, 226, 192, 190, 199, 188, 162, 163, 164, 187, 198, 189,
    191, 228, 229, 246, 245, 231, 232, 79, 135, 67, 96, 97, 193, 194, 195, 196, 197, 167, 168, 19, 335, 137,
    90, 200, 37, 40, 32, 138, 285, 174, 108, 211, 111, 235, 207, 268, 252, 251, 253, 132, 133, 249, 250, 296, 297};

uint32_t Pulse(uint32_t b) { return (g_blanks & 7) < 3 ? b : 0; }

SequoiaPlayer& Me() { return *sequoia_player1; }
SequoiaObject& Rec(int32_t i) { return *sequoia_obj_record(i); }

struct Spot {
  int x = -1, y = -1;
};

// The nearest live object above the craft that a shot can take, or an item
// low enough to fly to (items first).
Spot Target(const SequoiaPlayer& p, bool want_item) {
  Spot best;
  int best_d = 1 << 30;
  auto consider = [&](const SequoiaObject& o, int x, int y) {
    if (o.kind == kKindFree || (o.attr & 0x10) != 0 || o.x == 0) return;
    const bool item = (o.item & 15) != 0;
    if (want_item != item) return;
    if (item ? y > 150 : (o.hit_flags & kShootable) == 0 || y < p.y) return;
    const int d = std::abs(x - (p.x + 8)) + (item ? std::abs(y - p.y) : 0);
    if (d < best_d) best_d = d, best = {x, y};
  };
  for (int32_t i = kGeneral; i < kGeneral + 16; ++i) consider(Rec(i), Rec(i).x, Rec(i).y);
  for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i) consider(Rec(i), Rec(i).x, Rec(i).y);
  if (!want_item) {
    for (int32_t g = 0; g < 12; ++g) {
      const SequoiaObject& o = Rec(kBigArea1 + 4 * g);
      if (o.kind != kBigAnchor) consider(o, o.x + 8, o.y - 8);
    }
  }
  return best;
}

// A small enemy (the stage's crossing plane) on the field, or a big object.
Spot Ram(bool big) {
  if (big) {
    for (int32_t area = 1; area <= 3; ++area) {
      const SequoiaObject& a = *sequoia_big_anchor(area);
      if (a.kind == kBigAnchor && (a.attr & 0x10) == 0 && a.hit_flags != 0) return {a.x - 8, a.y - 24};
    }
    return {};
  }
  for (int32_t i = kGeneral; i < kGeneral + 16; ++i) {
    const SequoiaObject& o = Rec(i);
    if (o.kind != kKindFree && (o.hit_flags & kHitsPlayers) != 0 && (o.item & 15) == 0 && (o.attr & 0x10) == 0 &&
        o.y < 150 && o.x > 24 && o.x < 200)
      return {o.x, o.y};
  }
  return {};
}

// An enemy shot within reach above the craft: the side to step to.
uint32_t Dodge(const SequoiaPlayer& p) {
  for (int32_t i = 0; i < 16; ++i) {
    const SequoiaObject& s = Rec(kEnemyShots + i);
    if (s.kind == kKindFree || (s.attr & 0x10) != 0) continue;
    if (std::abs(s.x - p.hit_x) < 18 && s.y > p.y - 8 && s.y < p.y + 48) return s.x < p.hit_x ? kRight : kLeft;
  }
  return 0;
}

uint32_t Steer(const SequoiaPlayer& p, int want_x, int want_y) {
  uint32_t b = 0;
  if (want_x >= 0) {
    const int x = p.x + 8;
    if (x < want_x - 2) b |= kRight;
    if (x > want_x + 2) b |= kLeft;
  }
  if (want_y >= 0) {
    if (p.y < want_y - 2) b |= kUp;
    if (p.y > want_y + 2) b |= kDown;
  }
  return b;
}

// The stage's hidden command of player 1 as pad buttons (its code's bits
// pressed: the directions, shot and crash).
uint32_t CommandButtons() {
  const uint8_t code = sequoia_stage_data().stages[sequoia_stage].weapon[0][0];
  static constexpr uint32_t kBits[6] = {kRight, kLeft, kDown, kUp, kFire, kSpecial};
  uint32_t b = 0;
  for (int32_t k = 0; k < 6; ++k)
    if (code & (1 << k)) b |= kBits[k];
  return b;
}

uint32_t Fly(SequoiaPlayer& p) {
  ++g_flown;
  // The whole game's second stage: the command held 120 frames, once.
  const bool command_stage = sequoia_stage_slot == 1 && sequoia_stage < kSequoiaStageSlots;
  if (kSequoiaModule.weapon_command != nullptr && g_keep_from != 0 && command_stage && g_command_frames < 120 &&
      (g_command_frames > 0 || p.control == 255)) {
    if (g_command_frames++ == 0) DebugPrint("bot: command held at %d\n", g_blanks);
    return CommandButtons();
  }
  uint32_t fire = (g_blanks & 1) == 0 ? kFire : 0;
  if (!g_looped && g_flown > 240 && sequoia_special_stock > 0 && p.status == 0 && p.control == 255) {
    g_looped = true;
    DebugPrint("bot: loop at %d\n", g_blanks);
    return kLoop;
  }
  if (g_looped && !g_special && g_flown > 360 && p.energy >= 12 && p.control == 255 && sequoia_phase_lock == 0)
    return (g_blanks & 3) < 2 ? kSpecial : 0;
  const bool formations = sequoia_stage >= 2 && g_keep_from == 0;
  if (formations) {
    // Into the formation, holding fire so that it lives to meet him.
    const Spot s = Ram(true);
    if (s.x >= 0) return Steer(p, s.x, s.y);
  } else if (!g_rammed && g_flown > 480 && sequoia_ship_beaten == 0 && g_keep_from == 0) {
    const Spot s = Ram(false);
    if (s.x >= 0) return Steer(p, s.x + 8, s.y);
  }
  if (const uint32_t side = Dodge(p)) return side | fire;
  const Spot item = Target(p, true);
  if (item.x >= 0) return Steer(p, item.x + 8, item.y) | fire;
  const Spot t = Target(p, false);
  return Steer(p, t.x >= 0 ? t.x + 8 : 120, 48) | fire;
}

// BOT: the character indices 2, 15 and 20 from the hyphen, each accepted;
// then the end mark.
uint32_t Initials() {
  static constexpr int kRights[3] = {2, 15, 20};
  // A press of two frames (the entry reads every second frame), then two
  // released.
  if ((g_blanks & 3) >= 2) return 0;
  int step = g_initials_step;
  if ((g_blanks & 3) == 1) ++g_initials_step;
  for (int k = 0; k < 3; ++k) {
    if (step < kRights[k]) return kRight;
    step -= kRights[k];
    if (step == 0) return kFire;
    --step;
  }
  return step == 0 ? kFire : 0;
}

// The log of what the game did to player 1's craft.
void Note(SequoiaPlayer& p) {
  if (p.state != g_state) {
    DebugPrint("bot: state %d to %d at %d\n", int(g_state), int(p.state), g_blanks);
    if (p.state == kPlayerDown) ++g_downs;
    g_state = p.state;
  }
  if (p.weapon != g_weapon) {
    if (p.weapon != 0) DebugPrint("bot: weapon %d at %d\n", int(p.weapon), g_blanks);
    if (p.weapon == 0 && g_weapon == 16) DebugPrint("bot: weapon 16 gone at %d\n", g_blanks);
    g_weapon = p.weapon;
  }
  const uint32_t family = 1u << sequoia_weapon_family(p.weapon);
  // New shots in flight (a shot's pose can end in the frame it began).
  if (p.shots > g_shots && (g_fired_weapons & family) == 0) {
    g_fired_weapons |= family;
    DebugPrint("bot: fired weapon %d at %d\n", int(p.weapon), g_blanks);
  }
  if (sequoia_special_active != 0 && g_active == 0 && sequoia_special_killer == 1) {
    g_special = true;
    DebugPrint("bot: special %d at %d\n", int(p.special_result), g_blanks);
  }
  g_shots = p.shots;
  g_active = sequoia_special_active;
  if (p.hit_mark != 0 && g_hit == 0) {
    g_rammed = true;
    DebugPrint("bot: spin at %d\n", g_blanks);
  }
  g_hit = p.hit_mark;
  // Pickups in flight; on the deck, the results' refill (its first step).
  if (p.energy > g_energy && g_energy != 0 && p.state != kPlayerDeck)
    DebugPrint("bot: energy %d to %d at %d\n", int(g_energy), int(p.energy), g_blanks);
  if (p.energy > g_energy && g_energy != 0 && p.state == kPlayerDeck && !g_refilled) {
    g_refilled = true;
    DebugPrint("bot: refill from %d at %d\n", int(g_energy), g_blanks);
  }
  if (p.state == kPlayerTakeoff) g_refilled = false;
  if (p.state == kPlayerDeck && p.code != 74 && p.code != 75 && !g_taxied) {
    g_taxied = true;
    DebugPrint("bot: taxi at %d\n", g_blanks);
  }
  if (p.state != kPlayerDeck) g_taxied = false;
  g_energy = p.energy;
  if (sequoia_ship_beaten != g_beaten && sequoia_ship_beaten != 0) DebugPrint("bot: ship beaten at %d\n", g_blanks);
  g_beaten = sequoia_ship_beaten;
  if (g_clock == 0xD500 && sequoia_stage_pos == 0xD100 && g_flashed != sequoia_stage) {
    g_flashed = sequoia_stage;
    DebugPrint("bot: stage %d flashes at %d\n", int(sequoia_stage), g_blanks);
  }
  g_clock = sequoia_stage_pos;
  if (sequoia_timed_spawn_on != g_timed && sequoia_timed_spawn_on != 0)
    DebugPrint("bot: formation phase at %d\n", g_blanks);
  g_timed = sequoia_timed_spawn_on;
  if (sequoia_scroll_mode != g_mode) DebugPrint("bot: scroll mode %d at %d\n", int(sequoia_scroll_mode), g_blanks);
  g_mode = sequoia_scroll_mode;
  if (p.entry_state != g_entry && p.entry_state == kEntryStateInitials) DebugPrint("bot: initials at %d\n", g_blanks);
  g_entry = p.entry_state;
}

// The ending's picture (its records from kEndingFirstRecord) and sounds.
void NoteEnding() {
  if (sequoia_ending_flag == 0) return;
  int32_t shown = 0;
  const int32_t records = kSequoiaModule.ending_records;
  for (int32_t i = 0; i < records; ++i) shown += Rec(kEndingFirstRecord + i).x != 0 ? 1 : 0;
  if (!g_ending_shown && shown == records) {
    g_ending_shown = true;
    DebugPrint("bot: ending shows %d objects at %d\n", int(shown), g_blanks);
  }
  const int32_t sounds[3] = {50, kSequoiaModule.ending_sounds[0], kSequoiaModule.ending_sounds[1]};
  for (int32_t k = 0; k < 3; ++k)
    if (!g_ending_sounds[k] && sequoia_sound_codes[sounds[k]].played != 0) {
      g_ending_sounds[k] = true;
      DebugPrint("bot: ending sound %d at %d\n", int(sounds[k]), g_blanks);
    }
}

uint32_t Decide() {
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu != nullptr && menu->topLevel >= 0) return testsupport::AnswerShellScreen(*menu, kLeft, kFire, Pulse);
  if (sequoia_playing != 1) {
    if (g_game_seen && !g_game_over) {
      g_game_over = true;
      uint32_t best = 0;
      for (int32_t e = 0; e < 5; ++e) {
        const uint8_t* row = sequoia_ranking + 16 * e;
        if (row[8] == 11 && row[9] == 24 && row[10] == 29) {
          for (int32_t i = 0; i < 8; ++i) best = best * 10 + row[i];
        }
      }
      DebugPrint("bot: game over at %d, best %u\n", g_blanks, unsigned(best));
    }
    // START on the title asks to start a game (once the layers are on).
    return !g_game_seen && sequoia_playing == 0 && sequoia_layers_ready != 0 ? Pulse(kStart) : 0;
  }
  g_game_seen = true;
  // Player 1's record is there only while a game is played.
  SequoiaPlayer& p = Me();
  Note(p);
  NoteEnding();
  if (g_keep_from != 0) {
    if (sequoia_stage_slot + 1 >= g_keep_from && p.state == kPlayerPlaying) p.energy = sequoia_energy_max;
    if (sequoia_event_id != g_event_seen) {
      g_event_seen = sequoia_event_id;
      const int32_t e = sequoia_event_id;
      for (const int16_t k : kKindEvents)
        if (k == e && !g_met[e]) {
          g_met[e] = true;
          DebugPrint("bot: meets event %d at %d\n", int(e), g_blanks);
        }
    }
  }
  if (p.entry_state == kEntryStateInitials) return Initials();
  // The first loss is continued, the second not.
  if (p.state == kPlayerAbsent && p.entry_state == kEntryStateCountdown && (g_downs == 1 || g_keep_from != 0)) {
    if (g_continues == 0) DebugPrint("bot: continue at %d\n", g_blanks);
    g_continues = 1;
    return Pulse(kStart);
  }
  if (p.state == kPlayerPlaying) return Fly(p);
  return 0;
}

int OnVblank(int, void*) {
  ++g_blanks;
  pf::ctrl::PadState pad;
  pad.buttons = Decide();
  host::input::SetLive(pad);
  return 0;
}

}  // namespace

int sequoia_bot_main(int argc, char* argv[], int keep_from, int (*game_main)(int, char**)) {
  g_keep_from = keep_from;
  std::string text;
  if (keep_from == 0 && moduledriver::ReadStickFile("ms0:/BOT.TXT", text))
    std::sscanf(text.c_str(), "energy kept from position %d", &g_keep_from);
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(OnVblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  return (game_main != nullptr ? game_main : sequoia_main)(argc, argv);
}
