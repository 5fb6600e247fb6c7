// ILEX's map screen and the stage clear's leaves: the walk to the exit,
// the turn there, the exit key and the clear text with its bonus.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/scenes.h"
#include "titles/ilex/flow/stage_checks.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"

using namespace ilexmap;
using ilexcam::kXMax, ilexcam::kYMax, ilexcam::kMapPos;
using namespace ilexscene;

namespace {

// The map screen's own state sits in this record: the step is at R + 3, which is the byte at
// 0x1595 that ilex_ready_clear zeroes before the map is shown.
constexpr uint32_t R = kMapRecord;
constexpr uint32_t kMarkerX = R + 21, kSaved = R + 22, kWait = R + 26;  // the saved x then y scroll bytes
constexpr uint32_t kEnemies = 0x0880, kEnemyBytes = 48, kEnemyCount = 40;

void Next(uint32_t step) { ilex_wr8(step, ilex_rd8(step) + 1u); }

// The map picture: rows of (code, attribute) pairs written leftwards from
// the start cell, a 0 ending a row (the next starts 32 cells on), a second
// 0 the picture. A stream without its ends stops at the background layer's
// end: nothing is written outside it.
void DrawMapPicture() {
  // `start` keeps the row's right end while `cell` moves left, so a row may be of any length. The
  // first row starts at 0x284D, the second at 0x286D.
  uint32_t p = ilexrom::kMapPicture, start = kMapStart, cell = start;
  bool row_ended = false;
  while (p < 0xFFFF) {
    const uint8_t code = ilex_rd8(p);
    if (code == 0) {
      // Any cell resets row_ended, so only two zeros in a row end the picture, and an empty row in
      // the middle cannot be written in the stream.
      if (row_ended) return;
      row_ended = true;
      start += 32;
      cell = start;
      // A 0 has no attribute byte after it, so it takes one byte of the stream where a cell takes
      // two.
      ++p;
      continue;
    }
    row_ended = false;
    if (cell < kBackground || cell >= kBackgroundAttributes) return;
    ilex_wr8(cell, code);
    ilex_wr8(cell + 0x400, ilex_rd8(p + 1));
    --cell;
    p += 2;
  }
}

void PlaceMarker() {
  ilex_wr8(kMarker, 0x5B);
  ilex_wr8(kMarker + 1, 0x84);
  // The restart point picks a table and the stage a pair of bytes in it. With restart point 1 and
  // stage 2 the address is read at kMapMarkers + 2 and the pair at table + 4.
  const uint32_t table = ilex_rd16(ilexrom::kMapMarkers + 2u * ilex_rd8(kRestartPoint));
  const uint32_t at = table + 2u * ilex_rd8(kStage);
  ilex_wr8(kMarker + 2, ilex_rd8(at));
  ilex_wr8(kMarker + 3, ilex_rd8(at + 1));
  // The x is kept apart as well, because Blink overwrites the sprite's own x with the hidden value
  // and needs it back.
  ilex_wr8(kMarkerX, ilex_rd8(at));
}

// Bit 3 of the frame count's low byte gives 8 frames shown, then 8 hidden.
void Blink() { ilex_wr8(kMarker + 2, (ilex_rd8(kFrameCount + 1) & 8) != 0 ? ilex_rd8(kMarkerX) : kHiddenSprite); }

}  // namespace

// One call runs one step, and the argument is not used. The ready steps call this each frame until
// step 6 sets kMapDone.
void ilex_map_screen(uint32_t) {
  IlexPort& p = ilex_port;
  switch (ilex_rd8(R + 3)) {
    case 0:
      if (ilex_rd8(kServiceBusy) != 0) break;
      ilex_wr8(R + 3, 1);
      p.loop_sound = 0;
      p.blank_frames = 6;
      for (uint32_t i = 0; i < kEnemyCount; ++i) ilex_wr8(kEnemies + kEnemyBytes * i, 0);
      ilex_load_palette_rows(ilex_buffers.palette, 1);
      break;
    case 1:
      for (uint32_t i = 0; i < 4; ++i) {
        // Saved before it is cleared: step 6 puts these four bytes back, so nothing between may
        // write to kSaved.
        ilex_wr8(kSaved + i, ilex_rd8(kScrollRegs + i));
        ilex_wr8(kScrollRegs + i, 0);
      }
      bg_clut_x = ilexdata::kMapClutX;
      bg_clut_y = 480;
      // The map's own palette is not the darkened stage's.
      for (int32_t& level : p.fade_level) level = 128;
      DrawMapPicture();
      ilex_hide_all_sprites();
      // Stages 0 to 3 show their marker from the start and scroll it away; for the later ones
      // PlaceMarker waits until step 4, when the scroll has ended.
      if (ilex_rd8(kStage) > 3) {
        ilex_wr8(kMarker, 0x30);
        ilex_wr8(kMarker + 1, 0);
      } else {
        PlaceMarker();
      }
      ilex_wr8(kWait, kMapWait);
      ilex_wr8(R + 3, 2);
      break;
    case 2:
    case 5:
    // A wait already out (stage 0-3's second wait) ends at once.
      ilex_wr8(kScrollRegs + 2, 0);
      // Loaded with 63, the wait reaches 0 on the 63rd call and the step moves on in that same
      // call.
      if (ilex_rd8(kWait) != 0) ilex_wr8(kWait, ilex_rd8(kWait) - 1u);
      if (ilex_rd8(kWait) == 0) Next(R + 3);
      Blink();
      break;
    case 3: {
      Blink();
      // The marker's last byte falls by one while the scroll grows by one, so it moves with the
      // picture. When it reaches 0 the kept x is cleared too, and Blink no longer brings the old
      // place back.
      ilex_wr8(kMarker + 3, ilex_rd8(kMarker + 3) - 1u);
      if (ilex_rd8(kMarker + 3) == 0) ilex_wr8(kMarkerX, 0);
      const uint16_t x = uint16_t(ilex_rd16(kScrollRegs) + 1u);
      ilex_wr16(kScrollRegs, x);
      // The scroll starts from the 0 of step 1 and leaves when it gets to 143, so this step lasts
      // 143 calls.
      if (x > kMapScrollEnd) ilex_wr8(R + 3, 4);
      break;
    }
    case 4:
      if (ilex_rd8(kStage) >= 4) {
        PlaceMarker();
        ilex_wr8(kWait, kMapWait);
      }
      ilex_wr8(R + 3, 5);
      break;
    case 6:
      for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kScrollRegs + i, ilex_rd8(kSaved + i));
      ilex_wr8(kMapDone, 1);
      // Back at step 0, the next showing begins with the set-up again.
      ilex_wr8(R + 3, 0);
      ilex_hide_all_sprites();
      ilex_wr8(kServiceBusy, 1);
      PushServiceRequest(0x0E00);
      p.blank_frames = 60;
      break;
    default: break;
  }
}

// ---- The clear's walk ----------------------------------------------------------------------

void ilex_clear_walk_to_exit(uint32_t handle) {
  // Handles point 16 bytes into a record, so the record's start is 16 below.
  const uint32_t r = handle - 16;
  ilex_read_input();
  ilex_player_frame();
  const uint16_t x_max = ilex_rd16(kXMax);
  // Stages 0 to 3 end at the right, 48 short of the x limit; the later ones end by y, 32 past the
  // y limit.
  const bool there = ilex_rd8(kStage) <= 3 ? ilex_rd16(r + ilexplayer::kX) >= uint16_t(x_max - 48)
                                           : ilex_rd16(r + ilexplayer::kY) >= uint16_t(ilex_rd16(kYMax) + 32);
  if (there) {
    // The sum is x_max + 37, the same x that ilex_exit_key_appear gives the key.
    // ilex_clear_reach_exit reads it back as its target, so the two must change together.
    ilex_wr16(r + 33, uint16_t(x_max - 48 + 85));
    ilex_wr8(0x0553, 1);
    Next(kSub2Step);
  }
  StageClockTick();
}

void ilex_clear_reach_exit(uint32_t handle) {
  const uint32_t r = handle - 16, key = kKeyHandle - 16;
  ilex_read_input();
  ilex_player_frame();
  // Signed 32-bit values let either difference go below 0; the limits count as near, so with w = 8
  // a distance of 8 passes and 9 does not.
  const auto near = [](int32_t a, int32_t b, int32_t w) { return a - b <= w && b - a <= w; };
  const int32_t x = ilex_rd16(r + ilexplayer::kX), y = ilex_rd16(r + ilexplayer::kY);
  if (ilex_rd8(ilexplayer::kAirborne) == 0 && near(x, ilex_rd16(r + 33), 8) && near(y, ilex_rd16(key + 32), 8) &&
      near(ilex_rd8(key + 10), ilex_rd8(r + 10), 16)) {
    PushServiceRequest(0x0C09);
    Next(kSub2Step);
    ilex_wr8(0x0555, 9);
    // The clock is not ticked on the frame the exit is reached.
    return;
  }
  StageClockTick();
}

// ---- The exit key ----------------------------------------------------------------------------

void ilex_exit_key_appear(uint32_t handle) {
  const uint32_t r = handle - 16;
  // The key stays away until its record's byte 35 is set.
  if (ilex_rd8(r + 35) == 0) return;
  ilex_wr16(r + ilexobj::kX, uint16_t(ilex_rd16(kXMax) + 37));
  ilex_wr16(r + ilexobj::kY, ilex_rd16(ilexrom::kExitKeyY + 2u * ilex_rd8(kStage)));
  ilex_wr8(r + ilexobj::kActive, 1);
  ilex_wr8(r + ilexobj::kVisible, 1);
  ilex_wr8(r + ilexobj::kKind, 0);
  ilex_sound_code(62);
  ilex_wr8(r + 38, 30);
  ilex_anim_set_next_state(handle, ilexrom::kExitKeyScript);
  ilex_obj_test_visible(handle);
}

void ilex_exit_key_frame(uint32_t handle) {
  ilex_anim_step(handle);
  ilex_obj_test_visible(handle);
}

// ---- The clear text ------------------------------------------------------------------------

void ilex_clear_text(uint32_t address) {
  const uint32_t text = ilexrom::kClearTexts + 10u * ilex_rd8(kStage);
  const uint32_t n = ilex_rd8(0x00E3);
  for (uint32_t i = 0; i < 10; ++i) {
    // The first n characters run from `address`; the rest go to address + 59 + i. With n = 5 the
    // sixth character lands at address + 64.
    const uint32_t cell = i < n ? address + i : address + n + 59 + (i - n);
    // The second part has at most five characters: with n = 4 the loop stops at i = 9, leaving the
    // tenth byte unread.
    if (i >= n + 5) break;
    ilex_wr8(cell, ilex_rd8(text + i));
    ilex_wr8(cell + 0x400, 0);
  }
  PushServiceRequest(ilex_rd16(ilexrom::kBonusRequests + 2u * ilex_rd8(kStage)));
  Next(kSub3Step);
}
