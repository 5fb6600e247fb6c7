/*
 * Runs the effects of the screens between fights: the loser's picture with its companions, the
 * flash, the continue spark, the countdown number, the portraits and the greying at game over.
 * Each routine goes through States, where routine0 picks the set-up, then the run step, then the
 * end. The picture leads: it idles until the loser's side has an entry, spawns a flash, waits for
 * the flash to raise effects_signal, then spawns the spark and an extra picture. At game over it
 * spawns a red flash, whose end moves game_over_phase to 2, and the picture then greys its
 * palettes. Several works run the same code as layers of one picture, so variant 0 alone does the
 * spawning and the greying.
 */
#include "titles/damson/effects/continue_works.h"

#include <algorithm>
#include <iterator>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/effects/continue_pictures.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

using eff::Current;
namespace cp = continue_pictures;

constexpr uint8_t kScreenFixed = 255;
// The tables' places are screen rows, as the spawn lists' are: the work's y
// (upward) is the screen's foot less the row.
constexpr int16_t kScreenFoot = 256;
// Turns a screen row counted from the top into an upward y: row 144 becomes 112.
int32_t ScreenY(int32_t row) { return kScreenFoot - row; }

// ---- Tables -------------------------------------------------------------------------------------

constexpr int16_t kSparkX[12] = {96, 104, 96, 112, 104, 92, 116, 66, 112, 86, 112, 82};
constexpr int16_t kSparkY[12] = {160, 152, 128, 166, 164, 146, 158, 152, 146, 158, 154, 166};
// Indexed by picture number, x then screen row. DrawPicture writes these on each call, so the
// place a companion was spawned at does not show.
constexpr int16_t kPicturePlaces[cp::kPictures][2] = {
    {88, 160}, {104, 144}, {104, 96}, {112, 160}, {104, 160}, {88, 144}, {112, 160}, {72, 144},
    {152, 96}, {112, 96},  {112, 96}, {72, 96},   {72, 96},   {72, 96},  {72, 96},   {72, 96}};
// Four entries a character, read at character x 4 + idle counter. Character 2 at idle 1 reads
// entry 9, picture 12. Character 5 has ten idle steps and so runs on through the entries after its
// own four, up to entry 29. Values of 16 and more have no picture and draw nothing.
constexpr uint8_t kCompanionMap[32] = {26, 27, 28, 27, 8,  8,  8,  8,  11, 12, 13, 11, 9,  10, 9,  0,
                                       58, 59, 60, 59, 14, 14, 14, 14, 14, 14, 14, 15, 14, 15, 14, 0};
// How many entries of the matching kIdleSequence row are in use. The two tables must change
// together, as the rest of a row is filled with zeros that would read as pose 0.
constexpr uint8_t kIdleCycle[12] = {2, 10, 3, 2, 2, 10, 2, 3, 1, 1, 1, 1};
constexpr uint8_t kIdleSequence[12][10] = {
    {0, 1}, {0, 1, 0, 1, 0, 1, 0, 1, 2, 3}, {0, 1, 2}, {0, 1}, {0, 1}, {0, 1, 0, 0, 1, 0, 1, 1, 1, 1},
    {0, 1}, {0, 1, 2},                      {0},       {0},    {0},    {0}};
constexpr uint8_t kExcited[12] = {0, 3, 2, 1, 0, 1, 1, 0, 0, 0, 0, 0};
// Frames between idle poses by countdown digit: 50 at 9, down to 10 at 3 and below, so the figure
// moves faster as time runs out.
constexpr uint16_t kIdleWait[10] = {10, 10, 10, 10, 20, 20, 20, 35, 40, 50};
constexpr int16_t kNumberSounds[10] = {0, 96, 97, 98, 99, 100, 101, 102, 103, 104};
// Looks by character 0-7 and pick 0-4. Look 4 is reached only by character 1 with pick 0.
constexpr uint8_t kLookTable[8][5] = {{0, 0, 1, 1, 0}, {4, 0, 1, 2, 3}, {0, 1, 2, 0, 0}, {0, 1, 1, 0, 0},
                                      {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, {0, 1, 2, 0, 1}};
constexpr uint8_t kStillIndex[12] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
// The greying's steps by distance; entry 12 is 2 (it never passes the
// distance it is used for).
constexpr uint8_t kGreySteps[16] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};

// Colours hold red in the low five bits, then green, then blue. 31 is full red, and 31710 is 30 in
// each of the three channels.
constexpr uint16_t kRed = 31, kNearWhite = 31710;
constexpr uint16_t kFlashFrames = 12;
constexpr int16_t kShake = 8;

// ---- Shared -------------------------------------------------------------------------------------

uint8_t LoserChar() { return uint8_t(stage_state.last_loser_char); }
int LoserSide() { return stage_state.last_loser_side != 0 ? 1 : 0; }
// A character-indexed table read for the loser: characters outside 0-11
// read character 0's entry.
uint8_t LoserIndex() { return LoserChar() < 12 ? LoserChar() : 0; }

uint32_t& Word(WorkRecord* w, int n) { return w->words[n]; }

// A screen-fixed work of `routine` at (x, y); null when the pool is full.
WorkRecord* SpawnFixed(uint8_t routine, uint8_t kind, int32_t x, int32_t y) {
  WorkRecord* w = eff::Spawn(routine);
  if (w == nullptr) return nullptr;
  w->kind = kind;
  w->camera = kScreenFixed;
  eff::PlaceAt(w, x, y);
  return w;
}
// A work of a spawn record of the second kind: palette and override set.
WorkRecord* SpawnPainted(uint8_t routine, uint8_t kind, int8_t variant, int16_t palette, WorkRecord* owner) {
  WorkRecord* w = SpawnFixed(routine, kind, owner->x_int(), owner->y_int());
  if (w == nullptr) return nullptr;
  w->variant = variant;
  w->palette = palette;
  w->palette_override = 1;
  w->owner = owner;
  return w;
}

// An init step has to add one to routine0 itself, or it would run again on the next frame. A run
// step ends its work the same way or by freeing it.
void States(eff::Step init, eff::Step run) {
  const EffectRoutine table[4] = {init, run, eff::End, eff::End};
  eff_states_run(table);
}

// ---- Row 49: the flash --------------------------------------------------------------------------

void pal_fill512(uint16_t colour) {
  // Fills two banks, from bank 4 on, in the output only. The source keeps the real colours, from
  // which flash_apply restores them.
  std::fill_n(palettes.output.bank(4), 2 * kBankColours, colour);
  ++palettes.changed;
}

void flash_apply(WorkRecord* w) {
  // Word 0 holds the colour for this frame, and 0 means restore, so black cannot be a flash
  // colour.
  const uint16_t colour = uint16_t(Word(w, 0));
  if (colour != 0) {
    pal_fill512(colour);
  } else {
    std::copy_n(palettes.source.bank(4), 2 * kBankColours, palettes.output.bank(4));
    ++palettes.changed;
  }
}

// Moves layers 0 and 2 and the three other vertical offsets by the same amount. The change adds
// up, so the calls have to cancel out. In flash_run they do: of twelve frames, six add 8 and six
// take 8 away.
void bg_shake_y(int16_t by) {
  bg_layers[0].scroll_y = int16_t(bg_layers[0].scroll_y + by);
  bg_layers[2].scroll_y = int16_t(bg_layers[2].scroll_y + by);
  bg_view.strip_y = int16_t(bg_view.strip_y + by);
  bg_view.tile16_y = int16_t(bg_view.tile16_y + by);
  bg_view.tile32_y = int16_t(bg_view.tile32_y + by);
}

void flash_init() {
  WorkRecord* w = Current();
  ++w->routine0;
  // Lowered here and raised when the flash ends, which is what PoseRun's state 1 waits for.
  stage_state.effects_signal = 0;
  w->timer16 = kFlashFrames;
  Word(w, 0) = 0;
  Word(w, 1) = w->kind != 0 ? kRed : kNearWhite;
  pal_fill512(uint16_t(Word(w, 1)));
}

void flash_run() {
  WorkRecord* w = Current();
  flash_apply(w);
  // Chooses the colour for the next frame, after this frame's has been applied. From a timer of 12
  // the colour shows at 11, 7 and 3, besides the fill at set-up. At 1 word 0 is already 0, so the
  // last frame puts the source colours back.
  Word(w, 0) = (w->timer16 & 3) == 0 ? Word(w, 1) : 0;
  if (w->kind != 0) bg_shake_y((w->timer16 & 1) != 0 ? -kShake : kShake);
  if (--w->timer16 != 0) return;
  stage_state.effects_signal = 1;
  // Only the game over's flash, of nonzero kind, moves the phase on, which takes cont_picture_run
  // from waiting to greying.
  if (w->kind != 0) stage_state.game_over_phase = 2;
  eff_free(w);
}

// ---- Row 29: the loser's picture ----------------------------------------------------------------

void cont_pose_next_idle(WorkRecord* w) {
  uint32_t& idle = Word(w, kPictureIdleWord);
  // Back to 0 once the counter reaches or has passed the cycle's length.
  if (++idle >= kIdleCycle[LoserIndex()]) idle = 0;
  anim_set_linked(cp::pose_anim(kIdleSequence[LoserIndex()][idle], w->variant, LoserChar()), w);
}

void cont_pose_set_wait(WorkRecord* w) {
  // A digit outside 0-9 (the game over's wait) takes digit 9's wait.
  const uint16_t digit = player_works[LoserSide()].cont_digit;
  w->timer16 = kIdleWait[std::min<uint16_t>(digit, 9)];
}

void cont_pose_excite(WorkRecord* w) {
  anim_set_linked(cp::pose_anim(kExcited[LoserIndex()], w->variant, LoserChar()), w);
}

// The companions a pose kind spawns at its start: {picture kind, variant,
// palette}, none past the count.
struct Companions {
  uint8_t count;
  struct {
    uint8_t kind;
    int8_t variant;
    int16_t palette;
  } works[2];
  bool clears_idle;  // the idle counter goes back to 0 on the reaction
};
// Indexed by pose kind. A companion of kind 8 shows picture 8 throughout, while one of kind 0
// looks its picture up from its owner's idle counter on each frame.
constexpr Companions kPoseKinds[12] = {
    {0, {}, false},
    {1, {{8, 0, 7}}, false},
    {2, {{0, 1, 7}, {0, 0, 7}}, true},
    {2, {{0, 1, 6}, {0, 0, 6}}, true},
    {0, {}, false},
    {2, {{0, 1, 6}, {0, 0, 6}}, true},
    {0, {}, false}, {0, {}, false}, {0, {}, false}, {0, {}, false}, {0, {}, false}, {0, {}, false}};

template <int K>
void PoseInit() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->sprite_bank = kEffBank;
  w->layer = 5;
  // Any value past the longest cycle, 10, will do: the call below raises it to 17, finds it beyond
  // the cycle and starts the sequence at 0.
  Word(w, kPictureIdleWord) = 16;
  cont_pose_next_idle(w);
  cont_pose_set_wait(w);
  // Each layer of the picture runs this set-up. Without the test the companions would be spawned
  // once per layer.
  if (w->variant != 0) return;
  const Companions& c = kPoseKinds[K];
  for (int i = 0; i < c.count; ++i) {
    SpawnPainted(kCompanionRoutine, c.works[i].kind, c.works[i].variant, c.works[i].palette, w);
  }
}

void cont_pose_react_spawn(WorkRecord* w) {
  if (w->variant == 0) SpawnFixed(kFlashRoutine, 0, 272, ScreenY(144));
  cont_pose_excite(w);
}

void cont_pose_spawn_group(WorkRecord* w) {
  // Counted up on every layer, including those that spawn nothing, so the group is tried once even
  // if the pool is full.
  ++w->routine2;
  if (w->variant != 0) return;
  const uint32_t character = Word(w, kPictureCharacterWord);
  if (WorkRecord* s = SpawnFixed(kContinueSparkRoutine, uint8_t(character), w->x_int(), w->y_int())) {
    s->palette = 31;
    s->palette_override = 1;
  }
  // The character number doubles as the picture number, 0-7. Characters from 8 on have no extra
  // picture.
  if (character < 8) SpawnPainted(kExtraPictureRoutine, uint8_t(character), 0, 5, w);
}

template <int K>
void PoseRun() {
  WorkRecord* w = Current();
  switch (w->routine1) {
    case 0:
      // The timer comes first, so an entry made on a frame that changes the pose is noticed one
      // frame later.
      if (--w->timer16 == 0) {
        cont_pose_set_wait(w);
        cont_pose_next_idle(w);
      } else if (player_works[LoserSide()].entry_kind != 0) {
        w->routine1 = 1;
        cont_pose_react_spawn(w);
        // Puts a companion that follows the idle counter back on the first of its character's
        // pictures. The counter then stays put, as states 1 and 2 do not advance it.
        if (kPoseKinds[K].clears_idle) Word(w, kPictureIdleWord) = 0;
      }
      break;
    case 1:
      if (stage_state.effects_signal != 0) w->routine1 = 2;
      break;
    case 2:
      if (w->routine2 == 0) cont_pose_spawn_group(w);
      break;
    default:
      eff::BadSelector(w->routine1);
      return;
  }
  obj_cull_draw(w);
}

template <int K>
void PoseKind() {
  States(PoseInit<K>, PoseRun<K>);
}

constexpr eff::Step kPoseKindTable[12] = {PoseKind<0>, PoseKind<1>, PoseKind<2>, PoseKind<3>,
                                          PoseKind<4>, PoseKind<5>, PoseKind<6>, PoseKind<7>,
                                          PoseKind<8>, PoseKind<9>, PoseKind<10>, PoseKind<11>};

void game_over_flash_spawn(WorkRecord* w) {
  // Phase 1 lasts many frames while the flash runs, so this mark keeps the picture from spawning a
  // new flash on each of them. It is set before the spawn, so a full pool is not tried again.
  if (eff::Word(w, kPictureSpawnedOnce) != 0) return;
  eff::SetWord(w, kPictureSpawnedOnce, 1);
  SpawnFixed(kFlashRoutine, 1, 192, ScreenY(160));
}

void cont_picture_run() {
  WorkRecord* w = Current();
  switch (stage_state.game_over_phase) {
    case 1:
      if (w->variant == 0) game_over_flash_spawn(w);
      obj_cull_draw(w);
      return;
    case 2:
      // The layers share palettes 6-8. If each of them took the step, the colours would fade
      // several times too fast.
      if (w->variant == 0) game_over_grey_step();
      obj_cull_draw(w);
      return;
    default:
      eff::Dispatch(kPoseKindTable, Word(w, kPictureCharacterWord));
      return;
  }
}

// ---- Rows 161, 162: companions and extra pictures -----------------------------------------------

void DrawPicture(WorkRecord* w, uint32_t picture) {
  w->sprite_bank = kEffBank;
  w->layer = 0;
  // Tested before the tables are read, as companion map values can be as high as 60.
  if (picture >= uint32_t(cp::kPictures)) return;
  anim_set_linked(cp::picture_anim(int32_t(picture), w->variant), w);
  w->set_x_int(kPicturePlaces[picture][0]);
  w->set_y_int(ScreenY(kPicturePlaces[picture][1]));
  obj_cull_draw(w);
}

// ---- Row 163: the continue spark ----------------------------------------------------------------

void cont_spark_init() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->sprite_bank = kEffBank;
  w->layer = 1;
  // One field holds two counters: the frame timer, 8, in the high byte and the picture, 1, in the
  // low byte.
  w->timer16 = uint16_t(8 << 8 | 1);
}

void cont_spark_run() {
  WorkRecord* w = Current();
  const uint8_t was = w->timer();
  w->set_timer(uint32_t(was - 1));
  // The first seven calls draw picture 1. The eighth resets the timer and goes to picture 0, which
  // is drawn eight times. On the sixteenth the picture falls to -1, and the work moves to its end
  // state without drawing.
  if (was == 1) {
    w->set_timer(8);
    const int8_t picture = int8_t(int8_t(w->timer16 & 0xFF) - 1);
    w->timer16 = uint16_t((w->timer16 & 0xFF00) | uint8_t(picture));
    if (picture < 0) {
      ++w->routine0;
      return;
    }
  }
  if (w->kind >= 12) return;
  w->set_x_int(kSparkX[w->kind] + 8);
  w->set_y_int(ScreenY(kSparkY[w->kind]));
  anim_set_linked(cp::spark_picture_anim(w->timer16 & 0xFF), w);
  obj_cull_draw(w);
}

// ---- Row 27: the countdown number ---------------------------------------------------------------

void cont_number_init() {
  WorkRecord* w = Current();
  ++w->routine0;
  // timer16 is no timer here but the last digit shown. Starting at 0, it leaves the number unset
  // until a digit other than 0 comes up.
  w->timer16 = 0;
  w->sprite_bank = kEffBank;
}

void cont_number_watch() {
  WorkRecord* w = Current();
  const int side = w->kind != 0 ? 1 : 0;
  const uint16_t digit = player_works[side].cont_digit;
  // Side 0 is bit 1 and side 1 is bit 2 of continue_sides. Comparing with the stored digit makes
  // the sound play once per change, and the limit of 10 keeps both table reads in range.
  if ((stage_state.continue_sides & (side + 1)) != 0 && digit != w->timer16 && digit < 10) {
    w->timer16 = digit;
    snd_request_fwd(nullptr, kNumberSounds[digit], side);
    anim_set_linked(cp::number_anim(digit), w);
  }
  // There is no frame to step until the first digit has been set.
  if (w->frame_ptr.get() != nullptr) anim_step_linked(w);
  obj_cull_draw(w);
}

// ---- Rows 158-160, 74: portraits and pieces -----------------------------------------------------

// The loser's look picks, one for the result screen's pieces and one for
// the win quote's; each persists between screens.
uint8_t g_result_pick = 0, g_quote_pick = 0;

void PieceInit(uint8_t& pick) {
  WorkRecord* w = Current();
  ++w->routine0;
  w->layer = 5;
  // Bit 0 of the kind picks the facing, and bit 0x10 the loser's pieces instead of the winner's.
  w->facing = uint8_t(1 - (w->kind & 1));
  if ((w->kind & 0x10) == 0) {
    // plain_anim takes variant and character as one index: variant 1 of character 3 is 21, which
    // it splits again by 18.
    anim_set_linked(cp::plain_anim(w->variant * 18 + stage_state.last_winner_char), w);
    w->sprite_bank = 1;
    return;
  }
  uint8_t look = 0;
  if (LoserChar() < 8) {
    // Only variant 2 draws a new pick; the others use the stored one. It has to be set up before
    // them if all pieces are to show the same look.
    if (w->variant == 2) {
      // The sum runs from 6 to 35 and is brought down to 0-9, then halved to a pick of 0-4. For
      // example 14 + 15 + 6 = 35 becomes 5, and so pick 2.
      int32_t n = (rand8() & 0x0E) + int32_t(flow_state.frame_count & 0x0F) + 6;
      while (n > 9) n -= 10;
      pick = uint8_t(n / 2);
    }
    look = kLookTable[LoserChar()][pick];
  }
  anim_set_linked(cp::look_anim(look, w->variant, LoserChar()), w);
  w->sprite_bank = kEffBank;
}

void result_piece_init() { PieceInit(g_result_pick); }
void winquote_piece_init() { PieceInit(g_quote_pick); }
void piece_run() { obj_cull_draw(Current()); }

void PortraitInit() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->facing = uint8_t(w->variant ^ 1);
  w->layer = 0;
  w->sprite_bank = kEffBank;
  // Kind 0 shows still 0 for everyone. Other kinds go by the loser, where only character 5 has
  // still 1.
  anim_set_linked(cp::still_anim(w->kind != 0 ? kStillIndex[LoserIndex()] : 0), w);
  obj_cull_draw(w);
}
void PortraitRun() {
  WorkRecord* w = Current();
  if (w->variant != 0) anim_step_linked(w);
  obj_cull_draw(w);
}

}  // namespace

uint16_t colour_grey_shift(uint16_t colour) {
  // Works on the top four bits of each channel, 0-15. A colour whose channels are equal there is
  // returned unchanged, low bits included, so repeated steps come to rest.
  int32_t b = colour >> 11 & 15, g = colour >> 6 & 15, r = colour >> 1 & 15;
  if (b == g && g == r) return colour;
  int32_t *p, *q, *s;
  // p ends up on the lowest channel, q and s on the other two. The lowest is below 15, since the
  // three are not all equal, so raising it by one cannot overflow.
  if (g >= b) {
    if (r >= b) p = &b, q = &g, s = &r;
    else p = &r, q = &b, s = &g;
  } else if (r >= g) {
    p = &g, q = &b, s = &r;
  } else {
    p = &r, q = &b, s = &g;
  }
  *p += 1;
  // Distances are measured after the raise, so they are at most 14, and no step is larger than its
  // distance. Full red (15, 0, 0) has blue raised to 1 and red, at distance 14, lowered by 3 to
  // 12. The next call raises green to 1 and lowers red by 2 to 10.
  if (const int32_t d = *q - *p; d > 0) *q -= kGreySteps[d];
  if (const int32_t d = *s - *p; d > 0) *s -= kGreySteps[d];
  return uint16_t(b << 11 | g << 6 | r << 1);
}

void colour_grey_shift(uint16_t* colours, int32_t count) {
  for (int32_t i = 0; i < count; ++i) colours[i] = colour_grey_shift(colours[i]);
}

void game_over_grey_step() {
  // One step every eighth frame. The source palettes are changed too, so each step builds on the
  // one before, and the real colours are gone until they are loaded again.
  if ((flow_state.frame_count & 7) != 0) return;
  uint16_t* bank = palettes.source.bank(6);
  for (int palette = 6; palette <= 8; ++palette) colour_grey_shift(bank + 16 * palette, 16);
  std::copy_n(bank, kBankColours, palettes.output.bank(6));
  ++palettes.changed;
}

void eff_routine27_run() { States(cont_number_init, cont_number_watch); }

void eff_routine29_run() {
  if (Current()->kind == 0) cont_picture_run();
}

void eff_routine49_run() { States(flash_init, flash_run); }
void eff_routine74_run() { States(winquote_piece_init, piece_run); }
void eff_routine158_run() { States(PortraitInit, PortraitRun); }
void eff_routine159_run() { States(PortraitInit, PortraitRun); }
void eff_routine160_run() { States(result_piece_init, piece_run); }

void eff_routine161_run() {
  WorkRecord* w = Current();
  // A nonzero kind is itself the picture number. Kind 0 follows the owner, so its picture changes
  // along with the owner's idle pose.
  uint32_t picture = w->kind;
  if (picture == 0) {
    const WorkRecord* owner = w->owner.get();
    if (owner == nullptr) return;
    // Read at the owner's character word x 4 + its idle counter; past the
    // map (a character of 8-11) the companion draws nothing.
    const uint32_t at = owner->words[kPictureCharacterWord] * 4 + owner->words[kPictureIdleWord];
    if (at >= std::size(kCompanionMap)) return;
    picture = kCompanionMap[at];
  }
  DrawPicture(w, picture);
}

void eff_routine162_run() {
  WorkRecord* w = Current();
  DrawPicture(w, w->kind);
}

void eff_routine163_run() { States(cont_spark_init, cont_spark_run); }
