/*
 * Turns each player's pad word into an active-low control byte and pulls bits of one shared start
 * byte low for coins and starts. sequoia_pad_map takes the words as arguments, while the filter
 * rewrites sequoia_pad_words in place and the weapon check reads them, so a weapon check run after
 * the filter sees filtered words. Pause and resume meet in the kGameRuns bit and
 * sequoia_pause_owner: a lost pad clears the bit and names the owner, and the mapping sets it
 * again in that owner's pass.
 */
#include "titles/sequoia/input/pad_map.h"

#include <cstring>

#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_session.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

uint32_t sequoia_pad_words[2];
uint32_t sequoia_pad_prev[2];
uint32_t sequoia_pad_pressed[2];
uint8_t sequoia_control_bytes[2] = {255, 255};
uint8_t sequoia_stick_codes[2][4] = {{kFnNone, kFnNone, kFnNone, kFnNone}, {kFnNone, kFnNone, kFnNone, kFnNone}};
uint8_t sequoia_cross_lock[2];
uint8_t sequoia_rapid_mark[2];
uint8_t sequoia_start_latch[2];
uint32_t sequoia_map_prev[2];
uint32_t sequoia_changed_bits;
uint8_t sequoia_filter_latch[2];
uint32_t sequoia_weapon_prev[2];
uint8_t sequoia_resume_request;

namespace {

constexpr uint32_t kFilteredBits = 0xF0FF;  // the directions and buttons of bits 0-7
constexpr int32_t kConfirmRequest = 4;
constexpr int32_t kConfirmSleep = 5;
constexpr int32_t kNetStartWake = 80;
constexpr int32_t kWeaponCycleUnlock = 5;
constexpr int32_t kFlowTask = 0;

// The weapon text of each player, cleared by a weapon set of 0.
constexpr uint16_t kWeaponText[2] = {kTextBase + 33, kTextBase + 481};

void ZeroCounters() {
  sequoia_frame_counter = 0;
  sequoia_frame_count8 = 0;
  sequoia_task_ticks = 0;
}

// The seeds are fixed, so each game begun through here starts from the same random bytes.
void SeedRandom() { std::memcpy(sequoia_rand_bytes, kRandSeeds, sizeof kRandSeeds); }

bool InPlay(const SequoiaPlayer& p) { return p.state != kPlayerAbsent; }

}  // namespace

void sequoia_button_apply(int32_t code, uint8_t* control, int32_t player) {
  const uint32_t frame = sequoia_frame_counter;
  switch (code) {
    case kFnShot:
      // With rapid fire on, a held shot counts in frames 0 and 1 of each five; in frames 2 to 4
      // only the mark is set and the control byte shows shot released.
      if (GetPlayerRapidFire(player) != 0 && frame % 5 >= 2) sequoia_rapid_mark[player & 1] = 1;
      else *control &= uint8_t(~kCtlShot);
      break;
    case kFnLoop:
      // A loop is shot and crash down together, and it needs stock left and a player status of 0.
      if (sequoia_special_stock > 0 && sequoia_player(player).status == 0) *control &= uint8_t(~(kCtlShot | kCtlCrash));
      break;
    case kFnCrash:
      *control &= uint8_t(~kCtlCrash);
      break;
    case kFnRapidLow:
      // Two frames in 20: shot is down in frames 40 and 41 and up from 42 to 59.
      if (frame % 20 < 2) *control &= uint8_t(~kCtlShot);
      break;
    case kFnRapidHigh:
      if (frame % 5 < 2) *control &= uint8_t(~kCtlShot);
      break;
    default:  // none, the weapon cycle, and codes no key configuration holds
      break;
  }
}

void sequoia_pad_map(uint32_t player1_word, uint32_t player2_word) {
  sequoia_start_bits = 255;
  sequoia_changed_bits = 0;
  for (int32_t p = 0; p < 2; ++p) {
    const uint32_t w = p == 0 ? player1_word : player2_word;
    sequoia_rapid_mark[p] = 0;
    // Starts with everything released and loses one bit for each input: up (8) and shot (16) leave
    // 231. Buttons may share a function, since clearing a bit twice changes nothing.
    uint8_t control = 255;
    if (w & kPadUp) control &= uint8_t(~kCtlUp);
    if (w & kPadDown) control &= uint8_t(~kCtlDown);
    if (w & kPadLeft) control &= uint8_t(~kCtlLeft);
    if (w & kPadRight) control &= uint8_t(~kCtlRight);
    for (int32_t b = 0; b < 8; ++b) {
      if (kKeyButtons[b] == kPadCross) {
        // The lock opens in the first frame with Cross up; until then a Cross still held from
        // before the resume reaches no function.
        if ((w & kPadCross) == 0) sequoia_cross_lock[p] = 0;
        if (sequoia_cross_lock[p] != 0) continue;
      }
      if (w & kKeyButtons[b]) sequoia_button_apply(sequoia_key_code(p, b), &control, p);
    }
    const int32_t stick = GetStickDirections(p);
    for (int32_t i = 0; i < 4; ++i) {
      if (stick & kStickBits[i]) sequoia_button_apply(sequoia_stick_codes[p][i], &control, p);
    }
    // Reset as it is read, so player 2's pass does not act on the same result.
    if (wireless_entry_result != 0) {
      wireless_entry_result = 0;
      if (kSequoiaModule.counter_reset_restarts) {
        ZeroCounters();
        SeedRandom();
      }
      sequoia_start_bits &= uint8_t(~(kStartCoin | kStartNet));
      DebugPrint("sequoia: wireless game starts\n");
    }
    // -1 means no start is pending; any other value is used up here and also ends the demo.
    if (wireless_start_mode != -1) {
      const int32_t event = wireless_start_mode;
      if (kSequoiaModule.entry_clears_word != nullptr) *kSequoiaModule.entry_clears_word = 0;
      if (event == 0 || event == 6) {
        sequoia_start_bits &= uint8_t(~(kStartCoin | kStartP1));
      } else if (event == 2) {
        BeginWirelessPlay(2);
        ZeroCounters();
        // The ticks were zeroed just before, so none already pending is taken off the 80 a
        // sleeping flow task must wait.
        sequoia_task_slots[kFlowTask].wait = kNetStartWake;
        SeedRandom();
      }
      wireless_start_mode = -1;
      sequoia_demo_running = 0;
    }
    // The latch opens only on an empty word: letting go of Start with another button still held
    // does not allow a second coin.
    if (w == 0) sequoia_start_latch[p] = 0;
    if (w & kPadStart) {
      if (sequoia_credit_logic != 0 && sequoia_start_latch[p] == 0) {
        sequoia_start_latch[p] = 1;
        if (sequoia_playing != 0 || sequoia_demo_running != 0) {
          sequoia_start_bits &= uint8_t(~(kStartCoin | (p == 0 ? kStartP1 : kStartP2)));
        } else {
          // With the scheduler on, the sleep after this request lets other tasks run in
          // mid-mapping, so shared state can differ when it returns.
          PostScreenRequest(kConfirmRequest);
          sequoia_task_sleep(kConfirmSleep);
        }
      }
      // Not latched: the start bit stays low in every frame Start is held during play.
      if (sequoia_pause_state == 0 && sequoia_playing != 0 && sequoia_ending_flag == 0) {
        sequoia_start_bits &= uint8_t(~(p == 0 ? kStartP1 : kStartP2));
      }
    }
    // Only the pass of the player who owns the pause may resume. It leaves that player's control
    // byte at 255 and locks Cross, so the buttons held at this moment do not act in the game.
    if (sequoia_resume_request != 0 && (sequoia_game_options & kGameRuns) == 0 && p == sequoia_pause_owner) {
      sequoia_game_options |= kGameRuns;
      sequoia_sound_resume();
      sequoia_warning_loop = 0;
      sequoia_resume_request = 0;
      sequoia_cross_lock[sequoia_pause_owner & 1] = 1;
      sequoia_control_bytes[p] = 255;
      return;
    }
    // Takes the whole word of a player whose word differs from the last one, not just the new
    // bits: adding Cross to a held Up gives 0x1040.
    if (w != sequoia_map_prev[p]) sequoia_changed_bits |= w;
    sequoia_map_prev[p] = w;
    sequoia_control_bytes[p] = control;
  }
}

// Start hides everything but Select and leaves the latch as it was; Select in turn cancels Start.
// Otherwise Up held passes once, and adding Cross in the next frame is blocked too, until all
// directions and buttons are up together.
void sequoia_input_filter() {
  for (int32_t p = 0; p < 2; ++p) {
    uint32_t w = sequoia_pad_words[p];
    if (w & kPadSelect) w &= ~uint32_t(kPadStart);
    if (w & kPadStart) {
      w &= kPadStart | kPadSelect;
    } else if ((w & kFilteredBits) == 0) {
      sequoia_filter_latch[p] = 0;
    } else if (sequoia_filter_latch[p] != 0) {
      w &= ~kFilteredBits;
    } else {
      sequoia_filter_latch[p] = 1;
    }
    sequoia_pad_words[p] = w;
  }
}

void sequoia_weapon_button_check() {
  if (!IsUnlockableOn(kWeaponCycleUnlock) || sequoia_playing == 0) return;
  uint32_t words[2];
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    int32_t next = 1;
    for (const auto& [flags, kind] : kSequoiaModule.weapon_cycle) {
      if (pl.weapon == flags) {
        next = kind;
        break;
      }
    }
    // The pad word with the stick directions above it.
    words[p] = (sequoia_pad_words[p] & 0xFFFF) | uint32_t(GetStickDirections(p) & 15) << 16;
    // The word is stored before this test, so a weapon button already held when the player starts
    // playing is not taken as a new press.
    if (pl.state != kPlayerPlaying) continue;
    uint32_t mask = 0;
    for (int32_t b = 0; b < 8; ++b) {
      if (sequoia_key_code(p, b) == kFnWeapon) mask |= kKeyButtons[b];
    }
    for (int32_t i = 0; i < 4; ++i) {
      if (sequoia_stick_codes[p][i] == kFnWeapon) mask |= uint32_t(kStickBits[i]) << 16;
    }
    // A bit counts only if it was up at the last check, so a held button steps the cycle once.
    if ((words[p] & ~sequoia_weapon_prev[p] & mask) != 0) sequoia_player_weapon_set(next, p);
  }
  sequoia_weapon_prev[0] = words[0];
  sequoia_weapon_prev[1] = words[1];
}

void sequoia_player_weapon_set(int32_t number, int32_t player) {
  SequoiaPlayer& p = sequoia_player(player);
  const uint8_t* kinds = kSequoiaModule.weapon_kind_flags;
  switch (number) {
    case 0:
      p.weapon = 0, p.burst = 0, p.weapon_time = 0;
      sequoia_text_clear_block(kWeaponText[player & 1], 3, 1, 0);
      break;
    case 1: case 2: case 3: case 4: case 7:
      sequoia_weapon_time_set(&p);
      p.weapon = kinds[number];
      break;
    case 5:
      if (p.status == 0 || p.status == 3) p.status = 2;
      break;
    // The stock is one count for both players: 4 with both in play, else 2. It is refilled even
    // when the player cannot enter the special state, and sound 27 replaces the usual sound 7.
    case 6:
      if (p.status == 0 && p.state != kPlayerSpecial) {
        p.state = kPlayerSpecial;
        p.control = 240;
        sequoia_sound_request(27);
      }
      sequoia_special_stock = InPlay(*sequoia_player1) && InPlay(*sequoia_player2) ? 4 : 2;
      sequoia_stock_marks();
      break;
    default:
      return;
  }
  if (number != 6) sequoia_sound_request(7);
}

// Does nothing when the game is already paused, so a pad that stays lost neither changes the owner
// nor pauses the sound again.
void sequoia_pad_loss_pause(int32_t player) {
  if ((sequoia_game_options & kGameRuns) == 0 || sequoia_playing == 0 || sequoia_ending_flag != 0) return;
  const SequoiaPlayer& p = sequoia_player(player);
  if (p.state != kPlayerPlaying && p.state != kPlayerSpecial) return;
  sequoia_pause_owner = uint8_t(player & 1);
  sequoia_game_options &= uint8_t(~kGameRuns);
  sequoia_sound_pause();
}
