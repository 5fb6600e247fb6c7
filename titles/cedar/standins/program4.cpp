// Stand-in until CEDAR program IV replaces this file: the area tracking
// (with cedar_area_passed, set once the hero passes the stage's marked
// stretch end),
// the camera's follow, the layers' refresh, the stage's set-up steps, the
// stage timer, the input (with the recorded demo input), the text layer's
// status and messages, the score, the sprite tables and the sprite
// builders, the collision tests, the display control word, the two pools
// of work blocks, the planes' clears, the ranking's drawings, the blinking
// prompt, the palette cycle's steps and the boss arena's stage events
// (its quake's shake, its phase 3), each keeping the contract its
// caller relies on. The areas, times, messages, points and boxes are the
// walk's (data/): its status shows the way, the score, the stomps, the
// gems, the time, the lives, the hero's hearts and mode and the cheat
// selection. The collision tests take the hero's shots (pool F) and his
// box; the families' strike starts the hit state's 600-frame count.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/title_art.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/boxes.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/screens/fx_blocks.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/standins/shared.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/layers.h"

namespace w = cedar_walk;

namespace {

CedarCpuState& C() { return cedar_cpu; }
int32_t I16(uint32_t at) { return int16_t(rd16(at)); }

// ---- Text ------------------------------------------------------------------------------

uint32_t Plane1() { return cedar_image_addr(uint32_t(rd16(cedar_io(kIoMapBase1))) * 256); }

void Cell(int col, int row, uint16_t code, uint16_t attr) {
  const uint32_t cell = Plane1() + uint32_t(col) * 128 + uint32_t(row) * 4;
  wr16(cell, code);
  wr16(cell + 2, attr);
}

// Whether the status is in the sprite form (or none is chosen yet): layer
// 2 then scrolls with its own map, so the status's lines are sprites of the
// small font at the screen places the text layer's form shows them on the
// first plane, queued again every frame.
bool SpriteForm() { return rd8(cedar_wram(kWrStatusForm)) != 0; }

void Line(int col, int row, const char* s, int palette) {
  for (int i = 0; s[i] != '\0'; ++i) Cell(col + i, row, s[i] == ' ' ? w::kEmptyText : w::TextCode(s[i]), uint16_t(palette));
}

// The messages shown while a game is in the sprite form: layer 2 then
// scrolls with its own map (behind the sky), so each message printed is
// queued as sprites at its place every frame until its blank form takes it
// off or the first plane is cleared.
constexpr int kSpriteMessages = 8;
// A sprite at screen y shows 8 lines lower than the first plane's row of
// that y under the text form's held view.
constexpr int kPlaneRowY = -8;
int16_t g_sprite_messages[kSpriteMessages] = {-1, -1, -1, -1, -1, -1, -1, -1};

bool MessagesAsSprites() { return SpriteForm() && rd8(cedar_wram(kWrInGame)) != 0; }

void SpriteMessage(uint32_t k, bool blank) {
  for (int16_t& m : g_sprite_messages) {
    if (m != int16_t(k)) continue;
    if (blank) m = -1;
    return;
  }
  if (blank) return;
  for (int16_t& m : g_sprite_messages) {
    if (m >= 0) continue;
    m = int16_t(k);
    return;
  }
}

void QueueSpriteMessages() {
  if (!MessagesAsSprites()) return;
  for (const int16_t m : g_sprite_messages) {
    if (m < 0) continue;
    const CedarMessage& msg = cedar_messages[m];
    cedar_standin::QueueText(msg.text, 8 * msg.column, 8 * msg.row + kPlaneRowY, (msg.flags & 1) != 0);
  }
}

// A line of the status in its form.
void StatusLine(int col, int row, const char* s, int palette) {
  if (SpriteForm()) {
    cedar_standin::QueueText(s, 8 * col, 8 * row + kPlaneRowY, false);
    return;
  }
  Line(col, row, s, palette);
}

void BigLine(int col, int row, const char* s, int palette, bool blank) {
  for (int i = 0; s[i] != '\0'; ++i) {
    Cell(col + 2 * i, row, blank || s[i] == ' ' ? w::kEmptyText : w::BigTextCode(s[i]), uint16_t(0x20 | palette));
  }
}

uint32_t Bcd(uint32_t at) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < 4; ++i) v = v * 100 + (rd8(at + i) >> 4) * 10 + (rd8(at + i) & 15);
  return v;
}

void ScoreLines();

// The walk's status: the way, the score and top score, the stomps, the
// gems, the time, the lives, the cheat selection.
void Status() {
  if (rd8(cedar_wram(kWrInGame)) == 0) return;
  if (SpriteForm()) ScoreLines();
  const uint32_t p = cedar_player();
  char line[40];
  const int x = std::min<int32_t>(I16(p + kObjX + 2), w::kGoalX);
  std::snprintf(line, sizeof line, "DISTANCE %4d/%d", x, w::kGoalX);
  StatusLine(2, 3, line, w::kPalText);
  std::snprintf(line, sizeof line, "STOMPS %2u", unsigned(rd8(cedar_wram(w::kWrStomps))));
  StatusLine(36, 3, line, w::kPalText);
  if (!SpriteForm()) Cell(2, 5, w::FontSetCode(w::kGlyphGem, 0), w::kPalHud);
  std::snprintf(line, sizeof line, "%2u", unsigned(rd8(cedar_wram(w::kWrGemsTaken))));
  StatusLine(3, 5, line, w::kPalText);
  std::snprintf(line, sizeof line, "TIME %2u", unsigned(rd16(cedar_wram(kWrStageTimer))));
  StatusLine(9, 5, line, w::kPalText);
  std::snprintf(line, sizeof line, "ARMS %u", unsigned(rd8(p + kPlMode)));
  StatusLine(40, 5, line, w::kPalTextYellow);
  if (cedar_cheat_flag != 0) {
    std::snprintf(line, sizeof line, "MODE %d", int(cedar_cheat_selection));
    StatusLine(36, 7, line, w::kPalTextYellow);
  }
}

// ---- Sprites ---------------------------------------------------------------------------

uint32_t SpriteTable() { return cedar_image_addr(uint32_t(rd16(cedar_wram(kWrSpriteBase))) * 256); }

// The tiles of the object's frame (pattern +14 of its frame table) into
// the sprite table from entry n on; the next free entry.
// A frame past its table (an object drawn on the frame it is taken, before
// its script has loaded a frame, keeps the record's last occupant's) draws
// nothing: the tables' lists follow their offsets, so the first offset
// counts the frames.
uint32_t Sprites(uint32_t o, uint32_t table, uint32_t n) {
  if (table == 0) return n;
  const uint32_t frame = rd8(o + kObjFrame);
  if (2 * frame >= rd16(table)) return n;
  const uint32_t list = table + rd16(table + 2 * frame);
  const uint32_t tiles = rd8(list);
  const bool turned = (rd8(o + kObjFlags) & 0x80) != 0;
  const int32_t x = I16(o + kObjX + 2) - I16(cedar_wram(kWrCameraX + 2)) + w::kArcadeX;
  const int32_t y = w::kViewBottom - (I16(o + kObjY + 2) - I16(cedar_wram(kWrCameraY + 2)));
  for (uint32_t t = 0; t < tiles && n < 256; ++t, ++n) {
    const uint32_t tile = list + 2 + 6 * t;
    uint16_t attr = uint16_t(rd16(tile + 4));
    int32_t dx = int8_t(rd8(tile));
    if (turned) {
      const int32_t width = ((attr >> 8) & 15) == 15 ? 8 : (((attr >> 8) & 15) + 1) * 16;
      dx = -dx - width;
      attr ^= 0x40;
    }
    const uint32_t e = SpriteTable() + 8 * n;
    wr16(e, uint32_t(x + dx));
    wr16(e + 2, uint32_t(y + int8_t(rd8(tile + 1))));
    wr16(e + 4, rd16(tile + 2));
    wr16(e + 6, attr);
  }
  return n;
}

// Pops a list into the sprite table and empties it.
uint32_t Pop(const CedarDrawList& l, uint32_t n) {
  uint32_t top = rd32(cedar_wram(l.top));
  for (uint32_t k = rd8(cedar_wram(l.count)); k > 0; --k, top += 4) n = Sprites(rd32(top), rd32(rd32(top) + kObjFrames), n);
  wr32(cedar_wram(l.top), cedar_wram(l.end));
  wr8(cedar_wram(l.count), 0);
  return n;
}

// ---- Collisions -----------------------------------------------------------------------

// The hero's box: his feet and 28 pixels up, 8 pixels to each side.
constexpr int32_t kHeroHeight = 28, kBounce = 896;
// The player's state bits of a hit and of dying.
constexpr uint8_t kHit = 4, kHitOrDying = 12;

// The hit sequence under way: knocked back, landing, blinking after it.
bool HitUnderWay() {
  const uint32_t r = rd32(cedar_wram(cedar_players::kWrPlayerHook));
  for (CedarRoutine h : {cedar_players::cedar_player_hit_air, cedar_players::cedar_player_hit_land,
                         cedar_players::cedar_player_hit_blink}) {
    if (r == cedar_routine_addr(h)) return true;
  }
  return false;
}

// The current object's box against the hero's: 0 apart, 1 touched, 2
// stomped (the hero came down onto the top of a stompable box; he bounces).
int Contact(uint32_t o);

int Contact(uint32_t o) {
  const uint8_t kind = rd8(o + kObjHitBox);
  if (kind == 0 || kind >= kCedarBoxes) return 0;
  const int8_t* box = cedar_hit_boxes[kind];
  const uint32_t p = cedar_player();
  const int32_t hx = I16(p + kObjX + 2), feet = I16(p + kObjY + 2);
  const int8_t hw = box[kHitBoxHalfWidth], hh = box[kHitBoxHalfHeight];
  const int32_t cy = I16(o + kObjY + 2) + box[kHitBoxY], top = cy + hh;
  const int32_t dx = hx - I16(o + kObjX + 2);
  if (dx <= -hw || dx >= hw || feet > top || feet + kHeroHeight < cy - hh) return 0;
  if (box[kHitBoxTouch] == kBoxStomp && I16(p + kObjSpeedY) < 0 && feet > top - 8) {
    wr16(p + kObjSpeedY, kBounce);
    return 2;
  }
  return 1;
}

// The second pool's blocks are 64 bytes as the main pool's; byte +0 not 0
// while one is taken.
constexpr uint32_t kBlockBytes = 64;

}  // namespace

// ---- Areas, camera, layers -------------------------------------------------------------

void cedar_area_track() {
  cedar_standin::AreaOnward();
  const uint32_t areas = Addr(cedar_walk_areas);
  const uint32_t camera = rd16(cedar_wram(kWrCameraX + 2));
  const uint32_t n = rd16(areas);
  uint32_t k = 0;
  while (k < n && !(camera >= rd16(areas + 2 + 32 * k) && camera < rd16(areas + 2 + 32 * k + 2))) ++k;
  if (k == n || rd8(cedar_wram(w::kWrAreaEntry)) == k + 1) return;
  wr8(cedar_wram(w::kWrAreaEntry), k + 1);
  const uint32_t e = areas + 2 + 32 * k;
  // The walk's areas all lie in a stage's first area: a stage gone on to a
  // later one keeps it.
  if (rd8(e + 8) >= rd8(cedar_player() + kPlArea)) {
    wr8(cedar_wram(kWrArea), rd8(e + 8));
    wr8(cedar_player() + kPlArea, rd8(e + 8));
  }
  if (rd8(e + 9) != 0) {
    set_w(C().d0, rd8(e + 9));
    cedar_text_print();
  }
  if (rd16(e + 10) != 0xffff) {
    set_w(C().d0, rd16(e + 10));
    cedar_snd_request();
  }
  const struct {
    uint32_t ctrl, mode, sx, sy;
  } kSets[] = {{kWrCtrlA, 12, 14, 16}, {kWrCtrlB, 18, 0, 0}, {kWrCtrlC, 20, 22, 24}};
  for (const auto& s : kSets) {
    wr8(cedar_wram(s.ctrl + kCtrlMode), rd8(e + s.mode));
    if (s.sx != 0) {
      wr16(cedar_wram(s.ctrl + kCtrlSpeedX), rd16(e + s.sx));
      wr16(cedar_wram(s.ctrl + kCtrlSpeedY), rd16(e + s.sy));
    }
  }
}

namespace {
// A thousand points for each hundred pixels of new ground, to the flag
// (the furthest x scored, from his place at the stage's timer reset); none
// while he dies.
void Distance(int32_t hero) {
  if (rd8(cedar_player() + kPlFlags) & 8) return;
  const int32_t x = std::min<int32_t>(hero, w::kGoalX);
  const int32_t furthest = I16(cedar_wram(w::kWrFurthest));
  if (x <= furthest) return;
  for (int32_t k = furthest / 100; k < x / 100; ++k) {
    set_w(C().d0, kScoreDistance);
    cedar_score_add();
  }
  wr16(cedar_wram(w::kWrFurthest), uint32_t(x));
}

// Stage 5's first area: the view keeps the hero from 40 to 160 above its
// bottom edge, no higher than its high ground's view, so that it follows
// him down the cliff and back up.
void FollowDown(uint32_t p) {
  const uint32_t at = cedar_wram(kWrCameraY + 2);
  const int32_t hero = I16(p + kObjY + 2), camera = I16(at);
  const int32_t want = hero - camera < 40 ? hero - 40 : hero - camera > 160 ? hero - 160 : camera;
  wr16(at, uint32_t(std::clamp<int32_t>(want, 0, w::kHighCameraY)));
}
}  // namespace

namespace {
// On the stage whose ground climbs, the view follows the hero's height:
// his feet where the walk's ground shows, the view moving toward it 4
// pixels a frame while he stands, walks or climbs, in a jump or fall only
// when he comes below it or near its top, and at once when he is out of
// it (put somewhere by a test).
constexpr int32_t kHeightStep = 4, kJumpRoom = 160;
void FollowHeight() {
  const uint32_t p = cedar_player();
  const int32_t want = I16(p + kObjY + 2) - w::kGroundWorldY, y = I16(cedar_wram(kWrCameraY + 2));
  int32_t to = y;
  if (want < y - w::kViewBottom || want > y + w::kViewBottom) to = want;
  else if (!(rd8(p + cedar_players::kPlrState) & 1) || want < y || want > y + kJumpRoom)
    to = want < y ? std::max(want, y - kHeightStep) : std::min(want, y + kHeightStep);
  wr16(cedar_wram(kWrCameraY + 2), uint32_t(std::max<int32_t>(to, 0)));
}
}  // namespace

// The camera follows the hero to the right, keeping him within the first
// half of the view. In the step stage's first section it first rises from
// the bottom to the stretch's height, kStepRise pixels a frame: the rising
// floor carries the hero up with it, wherever he walks on it.
void cedar_camera_follow() {
  const int32_t hero = I16(cedar_player() + kObjX + 2);
  Distance(hero);
  int32_t camera = I16(cedar_wram(kWrCameraX + 2));
  if (const int32_t y = I16(cedar_wram(kWrCameraY + 2));
      rd8(cedar_wram(kWrStage)) == w::kStepStage && y < w::kStepCameraY && rd8(cedar_wram(kWrSetupAnywhere)) == 0) {
    wr16(cedar_wram(kWrCameraY + 2), uint32_t(std::min<int32_t>(y + w::kStepRise, w::kStepCameraY)));
  }
  if (const uint32_t p = cedar_player(); rd8(p + kPlStage) == w::kCliffStage && rd8(p + kPlArea) == 0) FollowDown(p);
  if (rd8(cedar_wram(kWrStage)) == w::kHighStage && rd8(cedar_wram(kWrSetupAnywhere)) == 0) FollowHeight();
  if (hero - camera > 192) camera = hero - 192;
  camera = cedar_standin::AreaCameraBack(hero, camera);
  // Without the stage's limits (the title sequence's screens) it follows
  // freely.
  if (I16(cedar_wram(w::kWrLimitRight)) != 0) {
    camera = std::max<int32_t>(camera, I16(cedar_wram(w::kWrLimitLeft)));
    camera = std::min<int32_t>(camera, I16(cedar_wram(w::kWrLimitRight)));
  }
  wr16(cedar_wram(kWrCameraX + 2), uint32_t(camera));
}

// Each layer's tile columns and rows its scroll crossed, and its display
// words from the scroll (layer 2 held while the text layer's form shows
// the status on it, layer 3 while its controller drives the plane
// directly); after a refresh of layer 1, the scroll step, except on stage
// 9.
// The boss arena's stage events, ours: while its phase is 1 the view
// shakes by 2 pixels up and down in turn (the offset taken back first each
// frame); 120 frames after phase 2, phase 3 (the sparks go).
void cedar_standin::ArenaEvents() {
  const uint32_t cam = cedar_wram(kWrCameraY + 2), applied = cedar_wram(kWrArenaShake);
  wr16(cam, uint16_t(rd16(cam) - int8_t(rd8(applied))));
  wr8(applied, 0);
  if (rd8(cedar_wram(kWrStage)) != kArenaStage) return;
  const uint8_t phase = rd8(cedar_wram(kWrArenaPhase));
  if (phase == kPhaseQuake) {
    const int8_t shake = (rd8(cedar_wram(kWrFrameCounter)) & 2) ? kArenaShake : int8_t(-kArenaShake);
    wr16(cam, uint16_t(rd16(cam) + shake));
    wr8(applied, uint8_t(shake));
  } else if (phase == kPhaseClosed) {
    const uint32_t time = cedar_wram(kWrArenaClosing);
    wr8(time, rd8(time) + 1u);
    if (rd8(time) >= kArenaClosingFrames) wr8(cedar_wram(kWrArenaPhase), kPhaseOver);
  }
}

void cedar_layers_refresh() {
  cedar_standin::ArenaEvents();
  if (rd8(cedar_wram(kWrStatusForm)) != 0) {
    cedar_layer_refresh(1);
    cedar_layer_refresh_words(1);
  }
  if (!(rd8(cedar_wram(kWrCtrlC + kCtrlMode)) & kCtrlDirect)) {
    cedar_layer_refresh(2);
    cedar_layer_refresh_words(2);
  }
  const bool moved = cedar_layer_refresh(0);
  cedar_layer_refresh_words(0);
  if (moved && rd8(cedar_wram(kWrStage)) != 9) cedar_scroll_update();
}

void cedar_stage_scroll_init() {
  for (uint32_t pos : {kWrLayerAX, kWrLayerAY, kWrCameraX, kWrCameraY, kWrLayerCX, kWrLayerCY, kWrThirdPlaneX, kWrThirdPlaneY}) {
    wr32(cedar_wram(pos), 0);
  }
  std::memset(Mem(cedar_wram(kWrCtrlA)), 0, 3 * 12);
  wr8(cedar_wram(kWrCameraBlock), 0);
  // The step stage's ground lies where its machinery's rows are; its first
  // section in a game rises to it from the bottom.
  const uint32_t p = cedar_player();
  if (rd8(p + kPlStage) == w::kStepStage && (rd8(p + kPlArea) != 0 || rd8(cedar_wram(kWrSetupAnywhere)) != 0)) {
    wr16(cedar_wram(kWrCameraY + 2), uint32_t(w::kStepCameraY));
  }
  // Stage 5's first area starts on its high ground.
  if (rd8(p + kPlStage) == w::kCliffStage && rd8(p + kPlArea) == 0) wr16(cedar_wram(kWrCameraY + 2), uint32_t(w::kHighCameraY));
  cedar_standin::AreaCamera();
  cedar_layers_refresh();
}

// The hero's start: dropping in at the walk's start. Moved on to a later
// area within the stage (stage 0's last plank), the walk goes on from
// where he stands.
void cedar_player_state_apply2() {
  if (cedar_standin::AreaStart()) return;
  const uint32_t p = cedar_player();
  wr32(p + kObjX, uint32_t(w::kHeroStartX) << 16);
  wr32(p + kObjY, uint32_t(I16(cedar_wram(kWrCameraY + 2)) + w::kGroundWorldY + 160) << 16);
}
void cedar_player_state_apply() {
  if (rd8(cedar_player() + kPlArea) == 0) cedar_player_state_apply2();
}
void cedar_table76_clear() {}
void cedar_stage_list_walk() {}

// The walk's stages scroll to the goal (stage 1 on to its flying item's
// target); the boss's arena stays put, the boss in the middle of the view.
void cedar_stage_limits_load() {
  const uint8_t stage = rd8(cedar_player() + kPlStage);
  const bool arena = stage == w::kBossStage;
  wr16(cedar_wram(w::kWrLimitLeft), arena ? w::kArenaCamera : 0);
  wr16(cedar_wram(w::kWrLimitRight), arena ? w::kArenaCamera : stage == 1 ? w::kStage1CameraRight : w::kGoalX - 140);
}

// ---- Timer and input -------------------------------------------------------------------

void cedar_timer_reset() {
  const uint32_t p = cedar_player();
  wr16(cedar_wram(w::kWrFurthest), rd16(p + kObjX + 2));
  const uint32_t stage = rd8(p + kPlStage), area = rd8(p + kPlArea);
  if (!(rd8(p + kPlStateByte) == 2 && area == 0)) {
    wr16(cedar_wram(kWrStageTimer), stage < 10 && area < 2 ? cedar_stage_times[stage][area] : 99);
  }
  wr8(cedar_wram(w::kWrTimerFrames), 60);
}

void cedar_timer_tick() {
  if (rd8(cedar_game_record(kGrObjectHold)) != 0 || rd16(cedar_wram(kWrStageTimer)) == 0) return;
  const uint32_t frames = cedar_wram(w::kWrTimerFrames);
  wr8(frames, rd8(frames) - 1u);
  if (rd8(frames) != 0) return;
  wr8(frames, 60);
  wr16(cedar_wram(kWrStageTimer), rd16(cedar_wram(kWrStageTimer)) - 1u);
  if (rd16(cedar_wram(kWrStageTimer)) != 0) return;
  wr8(cedar_wram(kWrTimeOut), 1);
  set_w(C().d0, kMsgTimeOver);
  cedar_text_print();
}

void cedar_read_player_input() {
  wr8(cedar_wram(kWrPlayerInput + 1), rd8(cedar_wram(kWrPlayerInput)));
  cedar_read_player_input_do();
}

// In play the active player's pad; otherwise the recorded input: pairs
// {frames, input byte} from the pointer, the hold count down to the next.
void cedar_read_player_input_do() {
  if (rd8(cedar_wram(kWrInGame)) != 0) {
    const uint32_t active = rd8(cedar_wram(kWrPlayer2Active)) != 0 ? 2 : 0;
    wr8(cedar_wram(kWrPlayerInput), rd8(cedar_wram(kWrInput + active)));
    return;
  }
  const uint32_t hold = cedar_wram(kWrDemoHold), pointer = cedar_wram(kWrDemoInput);
  const uint32_t record = rd32(pointer);
  if (record == 0) {
    wr8(cedar_wram(kWrPlayerInput), 0);
    return;
  }
  if (rd16(hold) > 1) {
    wr16(hold, rd16(hold) - 1);
    return;
  }
  const uint8_t frames = uint8_t(rd8(record));
  if (frames == 0) {
    wr16(hold, 0);
    wr8(cedar_wram(kWrPlayerInput), 0);
    return;
  }
  wr16(hold, frames);
  wr8(cedar_wram(kWrPlayerInput), rd8(record + 1));
  wr32(pointer, record + 2);
}

// ---- Status and messages -----------------------------------------------------------------

namespace {
void CounterLine() {
  char line[12];
  std::snprintf(line, sizeof line, "LIVES %u", unsigned(rd8(cedar_player() + kPlLives)));
  StatusLine(22, 5, line, w::kPalText);
}
void ScoreLines() {
  const uint32_t p = cedar_player();
  char line[24];
  std::snprintf(line, sizeof line, "SCORE %6u", unsigned(Bcd(p + kPlScore)));
  StatusLine(22, 3, line, w::kPalText);
  std::snprintf(line, sizeof line, "TOP %6u", unsigned(Bcd(cedar_wram(kCedarTopScore))));
  StatusLine(24, 1, line, w::kPalText);
  CounterLine();
}
}  // namespace

// In the sprite form the frame's status queues the score lines with the
// others.
void cedar_hud_init() { cedar_hud_draw_scores(); }

void cedar_hud_draw_scores() {
  if (!SpriteForm()) ScoreLines();
}

void cedar_status_draw_counter() {
  if (!SpriteForm()) CounterLine();
}

void cedar_status_effect_step() {}

// The status display's mode entry: the score area, which shows the mode.
void cedar_status_redraw() { cedar_hud_draw_scores(); }
void cedar_status_draw_both() { cedar_hud_draw_scores(); }
void cedar_status_update() {}
// The stage's events are over at once: the clear walk goes on.
void cedar_stage_events() { set_w(cedar_cpu.d0, 1); }
// The status item itself is the walk's "STAGE CLEAR", which the stand-in
// hero's stage-end routine shows.
void cedar_status_item_end() {
  wr8(cedar_wram(0xc42a), 0);
  wr8(cedar_wram(0xc42b), 80);
}

void cedar_msg_print_19() {
  if (rd8(cedar_wram(kWrInGame)) == 0) return;
  set_w(C().d0, (C().d0 + 19) & 0xffff);
  cedar_text_print();
}

void cedar_msg_print_21() {
  if (rd8(cedar_wram(kWrInGame)) == 0) return;
  const uint32_t base = rd8(cedar_wram(kWrStatusForm)) == 0 ? 22 : 21;
  set_w(C().d0, (C().d0 + base) & 0xffff);
  cedar_text_print();
}

void cedar_flyer_blink_text() {
  if ((rd8(cedar_wram(kWrFrameCounter)) & 3) != 0) return;
  const uint32_t flag = cedar_wram(0xd014);
  wr8(flag, rd8(flag) ^ 1u);
  const bool on = (rd8(flag) & 1) != 0;
  const uint32_t message = rd8(cedar_wram(kWrStatusForm)) == 0 ? (on ? 33 : 34) : (on ? 24 : 24 + 128);
  set_w(C().d0, message);
  cedar_text_print();
}

void cedar_text_print() {
  const uint32_t n = C().d0 & 0xffff;
  const bool blank = n >= 128;
  const uint32_t k = blank ? n - 128 : n;
  if (k >= uint32_t(kCedarMessages)) {
    DebugPrint("cedar_text_print: message %u is outside the table\n", unsigned(n));
    return;
  }
  const CedarMessage& m = cedar_messages[k];
  if (MessagesAsSprites()) {
    SpriteMessage(k, blank);
    return;
  }
  if (m.flags & 1) {
    BigLine(m.column, m.row, m.text, m.palette, blank);
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s", m.text);
  if (blank) std::memset(text, ' ', std::strlen(text));
  Line(m.column, m.row, text, m.palette);
}

void cedar_score_add() {
  if (rd8(cedar_wram(kWrInGame)) == 0) return;
  const uint32_t code = C().d0 & 0xffff;
  if (code >= uint32_t(kCedarScoreCodes)) {
    DebugPrint("cedar_score_add: score code %u is outside the table\n", unsigned(code));
    return;
  }
  const uint32_t score = cedar_player() + kPlScore, before = Bcd(score);
  uint32_t carry = 0;
  for (int i = 3; i >= 0; --i) {
    const uint32_t a = rd8(score + uint32_t(i)), b = cedar_score_points[code / 2][i];
    uint32_t lo = (a & 15) + (b & 15) + carry;
    carry = lo >= 10;
    if (carry) lo -= 10;
    uint32_t hi = (a >> 4) + (b >> 4) + carry;
    carry = hi >= 10;
    if (carry) hi -= 10;
    wr8(score + uint32_t(i), hi << 4 | lo);
  }
  if (Bcd(score) > Bcd(cedar_wram(kCedarTopScore))) std::memcpy(Mem(cedar_wram(kCedarTopScore)), Mem(score), 4);
  if (cedar_standin::score_observer != nullptr) cedar_standin::score_observer(C().a1, code, before, Bcd(score));
  cedar_hud_draw_scores();
}

// ---- Sprite tables -----------------------------------------------------------------------

void cedar_clear_sprite_tables() { std::memset(Mem(cedar_image_addr(kCedarSpriteTable0)), 0, 2 * kCedarSpriteTableBytes); }

namespace {

// The player is on no visible list: his picture is bank slot 0's 48 x 48
// (the set his frame load asked for), its bottom centre at his position,
// under his tile code +10 and attribute +12 (bit 5 the mirrored copy);
// none while +10 is 0 (a blink hides him) or the hidden byte is 1.
constexpr int32_t kPlayerPicture = 48;
constexpr uint16_t kPlayerPictureSize = 0x2200;

uint32_t PlayerSprite(uint32_t n) {
  const uint32_t p = cedar_player();
  const uint16_t code = rd16(p + cedar_players::kPlrSpriteBase);
  if (code == 0 || rd8(cedar_wram(cedar_players::kWrPlayerHidden)) == 1) return n;
  const int32_t x = I16(p + kObjX + 2) - I16(cedar_wram(kWrCameraX + 2)) + w::kArcadeX - kPlayerPicture / 2;
  const int32_t y = w::kViewBottom - (I16(p + kObjY + 2) - I16(cedar_wram(kWrCameraY + 2))) - kPlayerPicture;
  const uint32_t e = SpriteTable() + 8 * n;
  wr16(e, uint32_t(x));
  wr16(e + 2, uint32_t(y));
  wr16(e + 4, code);
  wr16(e + 6, (rd16(p + cedar_players::kPlrAttr) & 0x00ffu) | kPlayerPictureSize);
  return n + 1;
}

}  // namespace

// The player first, then the visible-object lists of pools A-E, F, the
// six-object pool and G.
void cedar_sprite_table_build() {
  uint32_t n = PlayerSprite(0);
  for (const CedarDrawList& l : cedar_draw_lists) n = Pop(l, n);
  for (const CedarDrawList& l : cedar_draw_lists_f) n = Pop(l, n);
  for (const CedarDrawList& l : cedar_draw_lists_96) n = Pop(l, n);
  for (const CedarDrawList& l : cedar_draw_lists_g) n = Pop(l, n);
  // The status and the messages (their sprites in the sprite form), then
  // this frame's pictures of the work blocks (the demo's line).
  Status();
  QueueSpriteMessages();
  n = cedar_standin::AppendQueue(SpriteTable() - cedar_image_addr(0), n);
  std::memset(Mem(SpriteTable() + 8 * n), 0, 8 * (256 - n));
}

// ---- Collisions --------------------------------------------------------------------------

namespace {
void ShotTest(bool damage);
}  // namespace

// The shots first (bit 2: a hit takes the shot's power off the hit points
// and sets +19 bit 4 and +9 bit 3; bit 3 without damage: the shot is
// spent, +18 bit 7 set), then the hero (bit 1).
void cedar_obj_collide() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  if (rd8(o + kObjVisible) == 0) return;
  const uint32_t d0 = c.d0, a2 = c.a2;
  const uint8_t bits = rd8(o + kObjCollide);
  if (bits & 0x0c) {
    const bool damage = (bits & 4) != 0;
    ShotTest(damage);
    c.a1 = o;
    if ((c.d0 & 0xffff) == 0) {
      if (damage) {
        wr8(o + kObjCollide, rd8(o + kObjCollide) | 0x10u);
        wr8(o + kObjFlags, rd8(o + kObjFlags) | 8u);
      } else {
        wr8(o + kObjControl, rd8(o + kObjControl) | 0x80u);
      }
    }
  }
  c.d0 = d0;
  c.a2 = a2;
  if (!(bits & 2)) return;
  const uint8_t kind = rd8(o + kObjHitBox);
  const int8_t touch = kind < kCedarBoxes ? cedar_hit_boxes[kind][kHitBoxTouch] : int8_t(kBoxHarmless);
  // A player hit or dying is not touched by what harms him, nor while he
  // blinks after a hit, though he may stomp a creature then.
  const uint32_t p = cedar_player();
  if (touch != kBoxHarmless && (rd8(p + cedar_players::kPlrState) & kHitOrDying)) return;
  if (touch == kBoxHarm && cedar_standin::HeroGuarded()) return;
  const int contact = Contact(o);
  if (contact == 0) return;
  if (contact == 1 && touch == kBoxStomp && HitUnderWay()) return;
  wr8(o + kObjFlags, rd8(o + kObjFlags) | 8u);
  wr8(o + kObjCollide, rd8(o + kObjCollide) | (contact == 2 ? 0x30u : 0x20u));
  if (touch == kBoxHarm) cedar_standin::StrikeHero();
}

// A mode action's hold keeps him from harm too. The hold byte is also the
// game record's +0x77, which a down and the boss's end set: only with an
// action running does it guard him.
bool cedar_standin::strike_guard = false;

bool cedar_standin::HeroGuarded() {
  if (strike_guard) return true;
  const bool action_hold = rd8(cedar_wram(kWrModeHold)) != 0 && rd8(cedar_wram(kWrActionActive)) != 0;
  return (rd8(cedar_player() + cedar_players::kPlrState) & kHitOrDying) != 0 || action_hold || HitUnderWay() ||
         rd8(cedar_wram(cedar_players::kWrUntouchable)) != 0;
}

void cedar_standin::StrikeHero() {
  if (HeroGuarded()) return;
  const uint32_t p = cedar_player() + cedar_players::kPlrState;
  wr8(p, rd8(p) | kHit);
}

void cedar_video_ctrl_set() {
  wr16(cedar_wram(kWrLayerControl), (rd16(cedar_wram(kWrLayerControl)) & 0xC03F) | 0x1380);
}

// ---- Work blocks -------------------------------------------------------------------------

// Stand-ins of the effect blocks' services until their subsystem is
// built: the free stack and the four draw lists are the stand-in's own.
namespace {
struct FxStore {
  uint32_t free[kFxBlockCount];
  uint32_t free_count;
  uint32_t list[4][kFxBlockCount];
  uint32_t list_count[4];
};
FxStore fx_store;

uint32_t FxBlock(uint32_t k) { return cedar_wram(kWrFxBlocks + kFxBlockBytes * k); }
}  // namespace

void cedar_fx_lists_clear() { std::fill(std::begin(fx_store.list_count), std::end(fx_store.list_count), 0u); }
uint32_t cedar_fx_list_count(int k) { return fx_store.list_count[k]; }
uint32_t cedar_fx_list_block(int k, uint32_t i) { return fx_store.list[k][i]; }

void cedar_blocks_init() {
  std::memset(Mem(FxBlock(0)), 0, kFxBlockBytes * kFxBlockCount);
  for (uint32_t k = 0; k < kFxBlockCount; ++k) fx_store.free[k] = FxBlock(k);
  fx_store.free_count = kFxBlockCount;
  cedar_fx_lists_clear();
}

void cedar_block_alloc() {
  if (fx_store.free_count == 0) {
    set_w(C().d0, 1);
    return;
  }
  C().a4 = fx_store.free[--fx_store.free_count];
  set_w(C().d0, 0);
}

void cedar_block_free() {
  const uint32_t b = C().a5;
  if (fx_store.free_count == kFxBlockCount) {
    DebugPrint("cedar_block_free: the free stack is full; the block at 0x%08x is not pushed\n", unsigned(b));
    return;
  }
  std::memset(Mem(b), 0, 8);
  std::memset(Mem(b + kFxPalette), 0, 4);
  fx_store.free[fx_store.free_count++] = b;
}

void cedar_fx_add_offset() {
  const uint32_t b = C().a5;
  const uint32_t pair = rd32(b + kFxPairs) + 4 * rd8(b + kFxPair);
  wr32(b + kFxX, rd32(b + kFxX) + uint32_t(int32_t(int16_t(rd16(pair))) * 256));
  wr32(b + kFxY, rd32(b + kFxY) + uint32_t(int32_t(int16_t(rd16(pair + 2))) * 256));
}

void cedar_fx_anim_set() {
  CedarCpuState& c = C();
  const uint32_t table = c.a0;
  wr32(c.a5 + kFxAnim, table + uint32_t(int32_t(int16_t(rd16(table + 2 * int32_t(int8_t(c.d0 & 0xff)))))));
  wr16(c.a5 + kFxTimer, 1);
  cedar_fx_anim_tick();
}

void cedar_fx_anim_set_own() {
  set_b(C().d0, rd8(C().a5 + kFxPair));
  cedar_fx_anim_set();
}

void cedar_fx_anim_tick() {
  const uint32_t b = C().a5;
  const uint16_t t = uint16_t(rd16(b + kFxTimer) - 1);
  wr16(b + kFxTimer, t);
  if (t != 0) return;
  uint32_t r = rd32(b + kFxAnim);
  if (rd16(r) & 0x8000) r += uint32_t(int32_t(int16_t(rd16(r))));
  wr32(b + kFxFrame, r);
  wr16(b + kFxTimer, rd16(r));
  wr32(b + kFxAnim, r + kFxRecordBytes);
}

void cedar_fx_draw() {
  const uint32_t b = C().a5;
  if (rd8(b + kFxActive) == 0) return;
  wr8(b + kFxVisible, 0);
  const CedarFxWindow& w = cedar_fx_window(rd8(b + kFxType));
  const uint16_t dx = uint16_t(rd16(b + kFxX + 2) - rd16(cedar_wram(kWrCameraX + 2)) + w.x_offset);
  const uint16_t dy = uint16_t(rd16(b + kFxY + 2) - rd16(cedar_wram(kWrCameraY + 2)) + w.y_offset);
  if (dx > w.x_span || dy > w.y_span) return;
  wr8(b + kFxVisible, 1);
  const int k = int(std::min(uint32_t(rd8(b + kFxList)) >> 1, 3u));
  if (fx_store.list_count[k] < kFxBlockCount) fx_store.list[k][fx_store.list_count[k]++] = b;
}

namespace {
// The first free block of a pool into a5 (d0.w 0), or d0.w 1.
void TakeBlock(uint32_t blocks, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t b = cedar_wram(blocks + kBlockBytes * k);
    if (rd8(b) != 0) continue;
    wr8(b, 1);
    C().a5 = b;
    set_w(C().d0, 0);
    return;
  }
  set_w(C().d0, 1);
}
}  // namespace


void cedar_nop() {}

void cedar_spawn_set_72() { wr8(C().a0 + kObjMotion, 6); }

void cedar_spawn_init_state() {
  const uint32_t o = C().a0;
  wr8(o + 74, 2);
  wr8(o + kObjVariant, 2);
  wr8(o + 37, 0);
  for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(o + f, 0);
}

void cedar_spawn_init_kind_b() {
  const uint32_t o = C().a0;
  for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(o + f, 0);
  wr8(o + kObjKind, 'B');
}

// ---- Entries of the script call table this part owns ---------------------------------------

// Call 3: the loop counter +34 := 26 (the letter chain's script is not
// ours yet); calls 22-27: their contact bits +19 (the records they select
// are not ours yet); 28 (its type-50 object not ours yet) and 29 as the
// program has them: on behind their entry with the script running.
void cedar_acall_pick_letter() {
  wr8(C().a1 + kObjLoop, 26);
  cedar_standin::GoOnBehindCall();
}
namespace {
void Record(uint8_t collide) {
  wr8(C().a1 + kObjCollide, collide);
  cedar_standin::GoOnBehindCall();
}
}  // namespace
void cedar_acall_rec0() { Record(2); }
void cedar_acall_rec1() { Record(2); }
void cedar_acall_rec2() { Record(2); }
void cedar_acall_rec3() { Record(2); }
void cedar_acall_rec4() { Record(6); }
void cedar_acall_rec5() { Record(6); }
void cedar_acall_spawn_b50() { cedar_standin::GoOnBehindCall(); }
void cedar_acall_go_on() {
  wr8(C().a1 + 85, 0);
  cedar_standin::GoOnBehindCall();
}

// ---- Planes ----------------------------------------------------------------------------------

void cedar_clear_plane1() {
  for (int16_t& m : g_sprite_messages) m = -1;
  cedar_fill_pairs(cedar_image_addr(kCedarPlane1), cedar_image_addr(kCedarPlane1 + kCedarPlaneBytes), kCedarBlankCell, 0);
}
void cedar_clear_plane2() {
  cedar_fill_pairs(cedar_image_addr(kCedarPlane2), cedar_image_addr(kCedarPlane2 + kCedarPlaneBytes), 0, 0);
}
void cedar_clear_plane3() {
  cedar_fill_pairs(cedar_image_addr(kCedarPlane3), cedar_image_addr(kCedarPlane3 + kCedarPlaneBytes), 0, 0);
}

void cedar_clear_layers() {
  switch (C().d0 & 0xffff) {
    case 0:
      cedar_clear_plane1();
      cedar_clear_plane2();
      cedar_clear_plane3();
      break;
    case 1: cedar_clear_sprite_tables(); break;
    case 2: cedar_clear_plane1(); break;
    case 3: cedar_clear_plane2(); break;
    case 4: cedar_clear_plane3(); break;
    default: break;
  }
}

void cedar_scroll_reset() {
  wr16(cedar_wram(kWrScroll1X), uint32_t(-64));
  wr16(cedar_wram(kWrScroll1Y), 0);
  Status();
}

// ---- The screens' texts ------------------------------------------------------------------------

namespace {

// A line of 8 x 8 characters into the first plane from column `col`.
void Chars(uint32_t col, uint32_t row, const char* s, uint16_t attr) {
  for (uint32_t i = 0; s[i] != '\0'; ++i) Cell(int(col + i), int(row), uint16_t(0x4800 | uint8_t(s[i])), attr);
}

// "1ST  NAME....    00035000": rank p's row of the ranking block's lists.
void RankRow(uint32_t p, char* line, size_t size) {
  static constexpr const char* kPlaces[5] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
  const uint32_t name = rd32(cedar_wram(kCedarRecordNamePointers + kCedarRecordWorkRam) + 4 * p);
  const uint32_t score = rd32(cedar_wram(kCedarRecordScorePointers + kCedarRecordWorkRam) + 4 * p);
  char who[9];
  for (uint32_t i = 0; i < 8; ++i) {
    const uint8_t c = uint8_t(rd8(name + i));
    who[i] = c >= 0x20 && c < 0x7f ? char(c) : ' ';
  }
  who[8] = '\0';
  std::snprintf(line, size, "%s  %s    %08u", kPlaces[p], who, unsigned(Bcd(score)));
}

constexpr uint16_t kAttrRanking = 1, kAttrHeading = 3;

}  // namespace

// The extra-life setting the second switch selects, in tens of thousands.
void cedar_bonus_info_draw() {
  const uint32_t k = (~uint32_t(cedar_setting_switch(1)) & 0x30) >> 4;
  const uint16_t* e = cedar_extra_life_settings + cedar_extra_life_settings[k] / 2;
  const auto points = [](uint16_t bcd) {
    return 10000u * ((bcd >> 12) * 1000u + ((bcd >> 8) & 15) * 100u + ((bcd >> 4) & 15) * 10u + (bcd & 15));
  };
  char line[48];
  std::snprintf(line, sizeof line, "EXTRA LIFE AT %u AND %u", points(e[0]), points(e[1]));
  Chars(24 - uint32_t(std::strlen(line)) / 2, 23, line, 2);
  std::snprintf(line, sizeof line, "AND EVERY %u AFTER", points(e[2]));
  Chars(24 - uint32_t(std::strlen(line)) / 2, 24, line, 2);
}

void cedar_blink_message_task() {
  C().a7 = cedar_wram(kStackBlink);
  for (;;) {
    set_w(C().d0, rd16(cedar_wram(kWrPromptMessage)));
    cedar_text_print();
    cedar_front_sleep(16);
    set_w(C().d0, rd16(cedar_wram(kWrPromptMessage)) + 128);
    cedar_text_print();
    cedar_front_sleep(16);
  }
}

void cedar_ranking_draw() {
  set_w(C().d0, 27);
  cedar_text_print();
  char line[40];
  for (uint32_t p = 0; p < 5; ++p) {
    RankRow(p, line, sizeof line);
    Chars(12, 17 + 2 * p, line, kAttrRanking);
  }
}

// The rows at the game over's row places (column 26, rows 17-25), the
// layer scrolled so they stand in the middle.
void cedar_status_rows_draw() {
  wr16(cedar_wram(kWrScroll1X), 52);
  wr16(cedar_wram(kWrScroll1Y), 40);
  Chars(32, 13, "BEST RANKING", kAttrHeading);
  char line[40];
  for (uint32_t p = 0; p < 5; ++p) {
    RankRow(p, line, sizeof line);
    Chars(26, 17 + 2 * p, line, kAttrRanking);
  }
}

// ---- Sprite builders ---------------------------------------------------------------------------

namespace cedar_standin {

void (*score_observer)(uint32_t object, uint32_t code, uint32_t before, uint32_t after) = nullptr;

namespace {

struct Entry {
  int16_t x, y;
  uint16_t code, attr;
};
Entry g_queue[256];
uint32_t g_queued = 0;
// The frame the queue holds (the vertical blank's frame counter): the
// first picture of a later frame starts it again.
uint32_t g_frame = 0;

uint32_t Frame() { return rd8(cedar_wram(kWrVblankCount)); }
uint32_t Queued() { return g_frame == Frame() ? g_queued : 0; }

void Put(uint32_t at, const Entry& e) {
  wr16(at, uint16_t(e.x + 64));
  wr16(at + 2, uint16_t(e.y));
  wr16(at + 4, e.code);
  wr16(at + 6, e.attr);
}

}  // namespace

void Queue(int32_t x, int32_t y, uint16_t code, uint16_t attribute) {
  if (g_frame != Frame()) {
    g_frame = Frame();
    g_queued = 0;
  }
  if (g_queued < kMessageEntries) g_queue[g_queued++] = {int16_t(x), int16_t(y), code, attribute};
}

void WriteQueue(uint32_t table) {
  const uint32_t t = cedar_image_addr(table), n = Queued();
  for (uint32_t k = 0; k < kMessageEntries; ++k) Put(t + 8 * k, k < n ? g_queue[k] : Entry{0, 0, 0, 0});
}

uint32_t AppendQueue(uint32_t table, uint32_t first) {
  const uint32_t t = cedar_image_addr(table), n = std::min(Queued(), kMessageEntries - std::min(first, kMessageEntries));
  for (uint32_t k = 0; k < n; ++k) Put(t + 8 * (first + k), g_queue[k]);
  return first + n;
}

void QueueText(const char* text, int32_t x, int32_t y, bool big) {
  for (int32_t i = 0; text[i] != '\0'; ++i) {
    const uint8_t c = uint8_t(text[i]);
    if (c == ' ') continue;
    if (big) {
      const int k = (c - 0x20) & 63;
      Queue(x + 16 * i, y, uint16_t(0x1200 | (k >> 3) << 4 | (8 + (k & 7))), kPalBigText);
    } else {
      Queue(x + 8 * i, y, uint16_t(0x4800 | c), 0x0f00 | kPalSmallText);
    }
  }
}

void QueuePicture(int picture, int32_t x, int32_t y) {
  if (picture < 0 || picture >= cedar_title_art::kPictureCount) return;
  const cedar_title_art::Picture& p = cedar_title_art::kPictures[picture];
  const uint16_t code = cedar_title_art::SpriteCode(p.page, p.u, p.v);
  Queue(x, y - p.h, code, uint16_t(p.palette | (p.w / 16 - 1) << 8 | (p.h / 16 - 1) << 12));
}

int32_t ScreenX(int32_t x) { return x - int16_t(rd16(cedar_wram(kWrScroll2Pos))) - 32; }
int32_t ScreenY(int32_t y) { return 240 - (y - int16_t(rd16(cedar_wram(kWrScroll2PosY)))); }

}  // namespace cedar_standin

namespace {
uint32_t BackTable() { return (rd16(cedar_wram(kWrSpriteBase)) ^ 8u) * 256u; }
uint32_t FrontTable() { return rd16(cedar_wram(kWrSpriteBase)) * 256u; }
}  // namespace

// The effect blocks of the four draw lists (list 4 first, each in the
// order its blocks were added) by their current frame records, then this
// frame's queue of the second pool's pictures; the lists are emptied.
// Every frame record is of one form of ours (a tile list, as the objects'
// frame tables give it), whichever form +0 bits 7 and 0 choose; +34 not 0
// puts the palette of +32 in place of the tiles' own.
void cedar_sprites_build() {
  const uint32_t base = rd16(cedar_wram(kWrSpriteBase));
  const uint32_t table = cedar_image_addr(BackTable() >= kCedarSpriteTable0 ? BackTable() : kCedarSpriteTable0);
  uint32_t n = 0;
  for (int k = 3; k >= 0; --k) {
    for (uint32_t i = 0; i < cedar_fx_list_count(k); ++i) {
      const uint32_t b = cedar_fx_list_block(k, i), frame = rd32(b + kFxFrame);
      if (frame == 0) continue;
      const uint32_t list = rd32(frame + 2), tiles = rd8(list);
      const int32_t x = cedar_standin::ScreenX(int16_t(rd16(b + kFxX + 2)));
      const int32_t y = cedar_standin::ScreenY(int16_t(rd16(b + kFxY + 2)));
      for (uint32_t t = 0; t < tiles && n < cedar_standin::kMessageEntries; ++t, ++n) {
        const uint32_t tile = list + 2 + 6 * t, e = table + 8 * n;
        uint16_t attr = uint16_t(rd16(tile + 4));
        if (rd8(b + kFxPaletteOn) != 0) attr = uint16_t((attr & ~31u) | (rd8(b + kFxPalette) & 31u));
        wr16(e, uint32_t(x + int8_t(rd8(tile)) + 64));
        wr16(e + 2, uint32_t(y + int8_t(rd8(tile + 1))));
        wr16(e + 4, rd16(tile + 2));
        wr16(e + 6, attr);
      }
    }
  }
  cedar_fx_lists_clear();
  QueueSpriteMessages();
  n = cedar_standin::AppendQueue(table - cedar_image_addr(0), n);
  std::memset(Mem(table + 8 * n), 0, 8 * (cedar_standin::kMessageEntries - n));
  wr16(cedar_wram(kWrSpriteBase), base ^ 8u);
}

void cedar_sprites_draw_queued() {
  cedar_standin::WriteQueue(FrontTable() >= kCedarSpriteTable0 ? FrontTable() : kCedarSpriteTable0);
}

// Sprite message 151, "TIME OVER", in the big font into both tables from
// entry 160 on.
void cedar_text_print_sprites() {
  if ((C().d0 & 0xff) != 151) return;
  static constexpr char kText[] = "TIME OVER";
  for (uint32_t table : {kCedarSpriteTable0, kCedarSpriteTable0 + kCedarSpriteTableBytes}) {
    uint32_t e = cedar_image_addr(table) + 8 * cedar_standin::kMessageEntries;
    for (int i = 0; kText[i] != '\0'; ++i) {
      if (kText[i] == ' ') continue;
      const int k = (kText[i] - 0x20) & 63;
      wr16(e, uint32_t(64 + 120 + 16 * i));
      wr16(e + 2, 140);
      wr16(e + 4, uint32_t(0x1200 | (k >> 3) << 4 | (8 + (k & 7))));
      wr16(e + 6, cedar_standin::kPalBigText);
      e += 8;
    }
  }
}

// ---- The second block pool ---------------------------------------------------------------------

namespace {
// 18 blocks of 64 bytes in work RAM beyond the program's places.
constexpr uint32_t kBlocks2 = 0xdc00, kBlocks2Count = 18;
}  // namespace

void cedar_blocks2_init() { std::memset(Mem(cedar_wram(kBlocks2)), 0, kBlockBytes * kBlocks2Count); }

void cedar_block2_alloc() { TakeBlock(kBlocks2, kBlocks2Count); }

// Type 0: a line of small text (variant 0 the demo's, 1 the closing's),
// type 1 the game over's big "GAME OVER"; each counts its frames at +2.
void cedar_fx2_run_all() {
  for (uint32_t k = 0; k < kBlocks2Count; ++k) {
    const uint32_t b = cedar_wram(kBlocks2 + kBlockBytes * k);
    if (rd8(b) == 0) continue;
    const uint32_t frames = rd16(b + 2);
    wr16(b + 2, frames + 1);
    switch (rd8(b + 31)) {
      case 0:
        if (rd8(b + 30) == 0) {
          if ((frames & 32) == 0) cedar_standin::QueueText("DEMO PLAY", 156, 24, false);
        } else {
          cedar_standin::QueueText("THANK YOU FOR PLAYING", 108, 24, false);
        }
        break;
      case 1:
        cedar_standin::QueueText("GAME OVER", 120, 100, true);
        break;
      default:
        break;
    }
  }
}

// ---- The palette cycle -------------------------------------------------------------------------

void cedar_palcycle_copy() {
  CedarCpuState& c = C();
  const uint32_t r = c.a1;
  if (!(rd8(r + 11) & 0x80)) return;
  wr8(r + 11, rd8(r + 11) & 0x7f);
  const uint32_t table = c.a0;
  const uint32_t set = table + uint32_t(int32_t(int16_t(rd16(table + 2 * rd8(r + 9)))));
  const uint32_t palette = c.d0 + 32 * rd8(r + 10);
  const uint32_t count = (c.d1 & 0xffff) + 1;
  for (uint32_t i = 0; i < count; ++i) wr16(palette + 2 * i, rd16(set + 2 * i));
}

void cedar_palcycle_script_step() {
  CedarCpuState& c = C();
  const uint32_t r = c.a1;
  if (rd8(r + 11) != 0) {
    wr8(r + 11, rd8(r + 11) - 1u);
    return;
  }
  const uint32_t script = c.a0;
  uint32_t at = rd8(r + 3);
  wr8(r + 1, at);
  // Jumps, a bounded number of them.
  for (int jumps = 0; (rd8(script + at) & 0x80) && jumps < 8; ++jumps) at = rd8(script + at + 1);
  wr8(r + 11, rd8(script + at) | 0x80);
  wr8(r + 9, rd8(script + at + 1));
  wr8(r + 10, rd8(script + at + 2));
  wr8(r + 3, at + 3);
}

// ---- The player's shots against the objects, the player's touch ------------------------

namespace {

// The player's shots are pool-F objects of type kCedarPlayerShotType
// (players/shots.h): +17 the power, +37 the death kind they give. So that
// the player's mode actions strike, an active pool-F object with +19 bit 1
// counts as one too (its +17 and +37 the same).
uint32_t ShotHitting(uint32_t o) {
  const uint8_t kind = rd8(o + kObjHitBox);
  if (kind == 0 || kind >= kCedarBoxes) return 0;
  const int8_t* box = cedar_hit_boxes[kind];
  const int8_t hw = box[kHitBoxHalfWidth], hh = box[kHitBoxHalfHeight];
  // A kind without a box of ours is not met (its row all 0).
  if (hw == 0 && hh == 0) return 0;
  const int32_t ox = I16(o + kObjX + 2), oy = I16(o + kObjY + 2) + box[kHitBoxY];
  for (uint32_t k = 0; k < kCedarPoolFCount; ++k) {
    const uint32_t s = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    const bool attack = rd8(s + kObjType) == kCedarPlayerShotType || (rd8(s + kObjCollide) & 2) != 0;
    if (!(rd8(s + kObjState) & kObjActive) || !attack || rd8(s + kObjHits) == 0) continue;
    const int32_t dx = I16(s + kObjX + 2) - ox, dy = I16(s + kObjY + 2) - oy;
    if (dx > -hw - 4 && dx < hw + 4 && dy > -hh - 4 && dy < hh + 4) return s;
  }
  return 0;
}

// What a shot run by pool F's loop (not a plain one, nor the hero's of
// players/shots.h) is told of its hit: its one-shot routine runs (+9 bit
// 3); without damage it was blocked (+19 bit 4); with damage its power
// and the object's hit points are compared: equal, both spent (+19 bit
// 5); the object stronger, the shot spent; the shot stronger, the object
// spent and the shot keeps the rest and goes on hitting. A spent or
// blocked shot stops hitting (bit 1).
void TellShot(uint32_t o, uint32_t s, bool damage) {
  wr8(s + kObjFlags, rd8(s + kObjFlags) | 8u);
  uint8_t bits = rd8(s + kObjCollide);
  const uint8_t hits = rd8(o + kObjHits), power = rd8(s + kObjHits);
  if (!damage) {
    bits = uint8_t((bits | 0x10u) & ~2u);
  } else if (power == hits) {
    wr8(o + kObjHits, 0);
    wr8(s + kObjHits, 0);
    bits = uint8_t((bits | 0x20u) & ~2u);
  } else if (hits > power) {
    wr8(o + kObjHits, hits - power);
    wr8(s + kObjHits, 0);
    bits = uint8_t(bits & ~2u);
  } else {
    wr8(o + kObjHits, 0);
    wr8(s + kObjHits, power - hits);
  }
  wr8(s + kObjCollide, bits);
}

// The hit effect where the shot s struck the object o: at the shot's place
// against the centre of o's hit box; the registers as they were but d7,
// which counts an effect the pool-B pass of o has still to reach.
void PlaceHitEffect(uint32_t o, uint32_t s, bool damage) {
  CedarCpuState& c = C();
  CedarCpuState before = c;
  c.a1 = o;
  cedar_obj_hitbox_center();
  c.d4 = c.d6;
  c.d3 = uint32_t(rd16(s + kObjX + 2)) << 16 | rd16(s + kObjY + 2);
  c.a0 = s;
  if (damage) {
    cedar_hit_effect_spawn_dmg();
  } else {
    cedar_hit_effect_spawn();
  }
  before.d7 = c.d7;
  c = before;
}

// The shot test: 0 after a hit (a2 the shot, which is spent; with `damage`
// its power comes off the hit points, down to 0), 1 when none hit.
// Each hit places its hit effect.
void ShotTest(bool damage) {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  const uint32_t s = rd8(o + kObjVisible) != 0 ? ShotHitting(o) : 0;
  if (s == 0) {
    set_w(c.d0, 1);
    return;
  }
  PlaceHitEffect(o, s, damage);
  if (rd8(s + kObjOwnRoutine) == 0 && rd8(s + kObjType) != kCedarPlayerShotType) {
    TellShot(o, s, damage);
    c.a2 = s;
    set_w(c.d0, 0);
    return;
  }
  if (damage) {
    const uint8_t hits = rd8(o + kObjHits), power = rd8(s + kObjHits);
    wr8(o + kObjHits, hits > power ? hits - power : 0);
  }
  wr8(s + kObjHits, 0);
  c.a2 = s;
  set_w(c.d0, 0);
}

}  // namespace

void cedar_obj_damage_by_shots() { ShotTest(true); }
void cedar_obj_hit_by_shots() { ShotTest(false); }

// Nothing while the hero cannot be struck (knocked back, blinking, or
// struck already this frame); a touch marks the object and strikes him.
void cedar_obj_touch_player() {
  const uint32_t o = C().a1;
  if (cedar_standin::HeroGuarded()) return;
  if (Contact(o) == 0) return;
  wr8(o + kObjFlags, rd8(o + kObjFlags) | 8u);
  wr8(o + kObjCollide, rd8(o + kObjCollide) | 0x20u);
  cedar_standin::StrikeHero();
}

void cedar_obj_collide_shots_player() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  if (rd8(o + kObjVisible) == 0) {
    set_w(c.d0, 0);
    return;
  }
  cedar_obj_damage_by_shots();
  c.a1 = o;
  if ((c.d0 & 0xffff) == 0) return;
  if (!(rd8(o + kObjCollide) & 2)) {
    set_w(c.d0, 0);
    return;
  }
  cedar_obj_touch_player();
  c.a1 = o;
  set_w(c.d0, 1);
}
