/*
 * Turns a fighter's or object's event into a vibration request and a banner, and shows the banner
 * as a caption. hud_banner_event picks the side, takes the code from hud_banner_code and passes it
 * to hud_banner_show, which fills that side's record. hud_banners_draw counts the records down, so
 * a banner's time is measured in draw calls.
 */
#include "titles/damson/flow/hud_banners.h"

#include <cstdio>

#include "shell/system/debug_print.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/vibration.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"

BannerRecord hud_banners[2] = {{-1, 0, 0}, {-1, 0, 0}};
uint8_t shot_banner_flag = 0;

namespace {

int32_t Priority(int32_t code) { return code & 0x7F; }

// The side of a work: a fighter's record's, else the work's own byte.
int32_t SideOf(const WorkRecord* work) {
  for (const PlayerWork& p : player_works) {
    if (work == &p.work) return p.side & 1;
  }
  return work->side & 1;
}

}  // namespace

void hud_banner_show(int32_t side, int32_t code, int32_t flag) {
  BannerRecord& b = hud_banners[side & 1];
  // Equal priority replaces and starts the time again: over a shown 5, code 133 (5 with bit 7) is
  // taken and 3 is refused.
  if (b.code >= 0 && Priority(code) < Priority(b.code)) return;
  b.code = int16_t(code & 0xFF);
  b.flag = uint8_t(flag);
  b.frames = kBannerFrames;
}

void hud_banner_clear(int32_t code) {
  for (BannerRecord& b : hud_banners) {
    if (b.code == (code & 0xFF)) b = BannerRecord{-1, 0, 0};
  }
}

void hud_banner_reset() {
  for (BannerRecord& b : hud_banners) b = BannerRecord{-1, 0, 0};
}

void hud_banners_draw() {
  static bool drawn[2] = {false, false};
  for (int side = 0; side < 2; ++side) {
    BannerRecord& b = hud_banners[side];
    if (b.frames != 0 && --b.frames == 0) b.code = -1;
    // `drawn` keeps an ended banner for one more pass that blanks its entries. With kBannerFrames
    // at 60, the caption shows for 59 draws and the 60th removes it.
    if (b.code < 0 && !drawn[side]) continue;
    for (int i = 0; i < kBannerEntryCount; ++i) text_layer.sprites[kBannerEntries[side] + i] = TextSprite{};
    drawn[side] = b.code >= 0;
    if (b.code < 0) continue;
    char caption[12];
    std::snprintf(caption, sizeof caption, "%s%d", (b.code & 0x80) != 0 ? "SHOT" : "HIT", b.code & 0x7F);
    text_line_write(kBannerEntries[side], side == 0 ? 40 : 248, 60, 1, caption);
  }
}

int32_t hud_banner_code(const WorkRecord* work, int32_t event) {
  // The cast folds byte values onto the negative cases: 253 becomes -3 and gives 9.
  switch (int8_t(event)) {
    case -3: return 9;
    case -2: return 8;
    case -1: return 7;
    case 3: case 4: return 6;
    case 7: return 4;
    case 10: return 3;
    case 12: case 13: case 17: return 5;
    default: break;
  }
  for (const PlayerWork& p : player_works) {
    if (work != &p.work) continue;
    if ((p.work.routine0 == 1 && p.work.routine1 == 6) || p.special_move != 0) return 3;
    if (p.attack_strength <= 2) return p.attack_strength;
    static bool reported = false;
    if (!reported) FaultPrint("side %d: attack strength %u has no banner; banner 2\n", int(p.side), unsigned(p.attack_strength));
    reported = true;
    return 2;
  }
  // Code 0 is a real banner of the lowest priority, not "none", which is -1.
  return 0;
}

void hud_banner_event(const WorkRecord* work, int32_t event, int32_t flag) {
  if (work == nullptr) return;
  const int32_t own = SideOf(work);
  // The vibration of the event, as before the banners.
  vib_request(own, event >= 0 && event < kVibCodes ? event : 0, flag);
  int32_t code = hud_banner_code(work, event);
  if (stage_state.bonus_stage == 0 || game_state.sides_playing == 3) {
    if (shot_banner_flag != 0) {
      // The codes from hud_banner_code stay below 128, so adding 128 just sets bit 7.
      code += 128;
      shot_banner_flag = 0;
    }
    const int32_t side = stage_state.bonus_stage == 0 || flag == 0 ? own ^ 1 : own;
    hud_banner_show(side, code, flag);
    return;
  }
  if (shot_banner_flag != 0) return;
  hud_banner_show(own ^ 1, code, flag);
}
