/*
 * Runs the per-frame state machines behind the select, versus and world map pictures. Each row
 * routine takes the current work record, moves it on through routine0 and routine1 and draws it.
 * The sides' choices are read from player_works and not written here; results go out through
 * select_works and the stage state's effects_signal. Face and portrait colours are worked out at
 * compile time, copied into palette source bank 6 and then committed unless the game is frozen.
 * Some works do a job for their whole row, so one portrait part or one face tile handles the
 * palettes or the commit for the rest.
 */
#include "titles/damson/effects/select_works.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "portlayer/port_math.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/screen_anims.h"
#include "titles/damson/effects/screen_pictures.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"

SelectWorksState select_works;

const uint8_t kPlaneSprites[16] = {6, 6, 5, 5, 4, 4, 3, 2, 2, 1, 1, 1, 0, 0, 7, 6};
const uint8_t kArrivalSounds[kWorldLocations] = {87, 87, 88, 89, 89, 90, 91, 92, 94, 94, 89, 93};
// Characters 0-8 take palettes 14-22 and 9-11 take 32-34, so the number has to be looked up, not
// computed from the character.
const uint8_t kFacePaletteNumbers[12] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 32, 33, 34};

namespace {

namespace sp = screen_pictures;
using eff::Current;

constexpr uint8_t kScreenFixed = 255;
// Five bits a channel with red lowest: Rgb(30, 22, 16) is 30 + 704 + 16384 = 0x42DE. A channel
// above 31 would spill into the next one.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

// ---- The per-character colours ----------------------------------------------------------------

// A face palette (screen_pictures' face layout): 1-3 the letters' white,
// outline and shade, then skin, its shade, hair, its shade, eyes, mouth,
// the tile's back and its shade, clothes, their shade, the accent.
struct Look {
  uint16_t skin, hair, back, cloth, accent;
};
constexpr Look kLooks[12] = {
    {Rgb(30, 22, 16), Rgb(12, 6, 2), Rgb(6, 14, 26), Rgb(28, 4, 4), Rgb(31, 31, 31)},      // RYO
    {Rgb(26, 18, 12), Rgb(24, 6, 4), Rgb(20, 8, 8), Rgb(10, 10, 12), Rgb(31, 26, 4)},      // KAITO
    {Rgb(20, 13, 8), Rgb(14, 4, 20), Rgb(8, 20, 14), Rgb(4, 22, 16), Rgb(31, 24, 4)},      // MIRA
    {Rgb(30, 22, 16), Rgb(30, 28, 20), Rgb(14, 14, 16), Rgb(20, 14, 6), Rgb(4, 20, 28)},   // DOGAN
    {Rgb(31, 24, 18), Rgb(20, 2, 12), Rgb(24, 20, 6), Rgb(24, 4, 20), Rgb(4, 28, 12)},     // ASA
    {Rgb(16, 10, 6), Rgb(6, 4, 2), Rgb(18, 12, 4), Rgb(8, 16, 4), Rgb(31, 31, 31)},        // BRANT
    {Rgb(31, 24, 18), Rgb(31, 24, 6), Rgb(6, 10, 22), Rgb(28, 14, 22), Rgb(4, 28, 4)},     // LENA
    {Rgb(26, 18, 12), Rgb(4, 4, 4), Rgb(14, 20, 8), Rgb(6, 14, 28), Rgb(28, 6, 4)},        // TOMAS
    {Rgb(22, 15, 10), Rgb(22, 22, 24), Rgb(22, 6, 4), Rgb(12, 8, 20), Rgb(31, 24, 4)},     // ODO
    {Rgb(31, 24, 18), Rgb(26, 4, 4), Rgb(4, 16, 20), Rgb(20, 20, 24), Rgb(24, 4, 24)},     // VERA
    {Rgb(28, 20, 14), Rgb(2, 6, 16), Rgb(26, 22, 12), Rgb(4, 18, 6), Rgb(28, 28, 28)},     // JIN
    {Rgb(18, 12, 8), Rgb(28, 28, 28), Rgb(16, 8, 22), Rgb(26, 18, 4), Rgb(4, 24, 28)},     // NIKO
};
// Halves all three channels in one shift. The mask clears the bit each channel would drop into the
// top of the one below it, so white 0x7FFF becomes 0x3DEF, which is 15 in each channel.
constexpr uint16_t Shade(uint16_t c) { return uint16_t((c >> 1) & 0x3DEF); }
// The weights add up to 256, so white stays 31. Rgb(28, 4, 4) gives (2156 + 604 + 112) >> 8 = 11,
// the grey Rgb(11, 11, 11).
constexpr uint16_t Grey(uint16_t c) {
  const int r = c & 31, g = c >> 5 & 31, b = c >> 10 & 31;
  const int y = (r * 77 + g * 151 + b * 28) >> 8;
  return c == 0 ? 0 : Rgb(y, y, y);
}

// Faces are indexed by character, then colour or grey; portraits by character, then colour choice.
// A portrait repeats the same 16 colours three times because its three parts use three consecutive
// palette numbers.
struct Palettes {
  uint16_t faces[12][2][16]{};
  uint16_t portraits[12][2][48]{};
  constexpr Palettes() {
    for (int c = 0; c < 12; ++c) {
      for (int choice = 0; choice < 2; ++choice) {
        const Look& l = kLooks[c];
        // The second colour choice takes the accent for the clothes.
        const uint16_t cloth = choice == 0 ? l.cloth : l.accent, accent = choice == 0 ? l.accent : l.cloth;
        const uint16_t p[16] = {0,         Rgb(31, 31, 31), Rgb(2, 2, 4),  Rgb(18, 18, 20), l.skin,      Shade(l.skin),
                                l.hair,    Shade(l.hair),   Rgb(3, 2, 2),  Rgb(24, 6, 6),   l.back,      Shade(l.back),
                                cloth,     Shade(cloth),    accent,        0};
        for (int i = 0; i < 16; ++i) {
          for (int k = 0; k < 3; ++k) portraits[c][choice][16 * k + i] = p[i];
          if (choice == 0) {
            faces[c][0][i] = p[i];
            // Entries 0-3 keep their values, so the lettering on a grey tile stays as bright as on
            // a coloured one.
            faces[c][1][i] = i < 4 ? p[i] : Grey(p[i]);
          }
        }
      }
    }
  }
};
constexpr Palettes kPalettes;

// A copy of 48 colours to palette n also overwrites n + 1 and n + 2; the portraits rely on this.
uint16_t* PaletteAt(int32_t n) { return palettes.source.bank(6) + 16 * n; }

// ---- Row 44: the face tiles -------------------------------------------------------------------------

bool InColourList(int32_t c) {
  return std::find(std::begin(select_works.colour_list), std::end(select_works.colour_list), int16_t(c)) !=
         std::end(select_works.colour_list);
}
bool ChosenBy(int side, int32_t c) { return player_works[side].confirmed != 0 && player_works[side].character == c; }
// With no list present every character counts as coloured, unless always_search is set: then the
// list is searched whatever its present flag says. A character confirmed by either side is
// coloured in both cases.
bool Coloured(int32_t c, bool always_search) {
  const bool listed = (!always_search && select_works.colour_list_present == 0) || InColourList(c);
  return listed || ChosenBy(0, c) || ChosenBy(1, c);
}

void Tile(WorkRecord* w, int32_t c) {
  w->sprite_bank = bank_items::kScreenBank;
  w->palette_override = 1;
  screen_look(w, uint16_t(sp::kFace + c));
}

// The second select screen's own tables: palette numbers 36-47.
int32_t SecondPalette(int32_t c) { return 36 + c; }

// ---- Row 30: the map markers ------------------------------------------------------------------

// The private bytes: a marker's state, a portrait's character and colour
// shown; the plane's target (words); the spawner's bytes: the plane's
// destination (the next stage) and its start (the previous one).
enum : int { kMarkerState = 0, kShownCharacter = 1, kShownColour = 2, kTargetX = 4, kTargetY = 8 };
enum : int { kGoal = 0, kStart = 1 };

// States 0-2 pick one of three side flags, and higher states fall back to the first. A plain
// marker has two pictures per character, and bit 2 of the state picks the second: character 3 in
// state 4 shows kMarker + 7.
void MarkerLook(WorkRecord* w) {
  const int32_t c = w->variant & 15;
  const uint8_t state = w->private_words[kMarkerState];
  w->sprite_bank = bank_items::kScreenBank;
  switch (w->kind) {
    case 1:
      w->layer = 0;
      screen_look(w, uint16_t(sp::kSideFlag + (state < 3 ? state : 0)));
      break;
    case 2:  // its second pair: the ring around a beaten or chosen one's flag
      screen_look(w, sp::kMarkerGlow);
      break;
    default:
      w->layer = c == 8 ? 1 : 5;
      screen_look(w, uint16_t(sp::kMarker + 2 * std::min<int32_t>(c, 11) + ((state & 4) != 0 ? 1 : 0)));
      break;
  }
}

void MarkerInit() {
  WorkRecord* w = Current();
  const int32_t c = std::clamp<int32_t>(w->variant, 0, 11);
  w->routine0 = 1;
  // Cleared before the first MarkerRun, so a flag left from an earlier screen cannot push the new
  // marker straight into step 1.
  select_works.marker_flags[c] = 0;
  w->private_words[kMarkerState] = 4;
  MarkerLook(w);
  if (c != 8) return;
  w->layer = 1;
  if (select_works.special_marker == 0) {
    // Without the special marker, character 8 goes to state 2, past the running state.
    w->routine0 = 2;
    return;
  }
  const bool chosen = player_works[0].confirmed != 0 && player_works[1].confirmed != 0;
  if (w->kind == 1 && select_works.marker_done == 0 && !chosen) w->routine1 = 2;
}

// State 4 is idle, 5 reserved, 0 a human side still choosing here, and 1 or 2 confirmed by side 0
// or 1. Side 1 is looked at last and wins when both stand on one character: side 0 confirmed and
// side 1 still choosing gives 0.
void MarkerStates(WorkRecord* w, int32_t c) {
  uint8_t state = select_works.reserved[c] != 0 ? 5 : 4;
  for (int side = 0; side < 2; ++side) {
    const PlayerWork& p = player_works[side];
    if (p.human == 0 || p.character != c) continue;
    state = p.confirmed == 0 ? 0 : uint8_t(side + 1);
  }
  if (state != w->private_words[kMarkerState]) {
    w->private_words[kMarkerState] = state;
    MarkerLook(w);
  }
  if (select_works.marker_flags[c] != 0) w->routine1 = 1;
}

// Step 0 follows the players, step 1 runs the animation, and steps 2 to 4 start the glow, count it
// down and then hold it. All of them reach the draw at the end.
void MarkerRun() {
  WorkRecord* w = Current();
  const int32_t c = std::clamp<int32_t>(w->variant, 0, 11);
  switch (w->routine1) {
    case 0:
      MarkerStates(w, c);
      break;
    case 1:
      anim_step_linked(w);
      break;
    case 2:
      w->timer16 = 180;
      w->palette_override = 1;
      w->palette = 32;
      screen_look(w, sp::kMarkerGlow);
      w->routine1 = 3;
      break;
    case 3:
      if (--w->timer16 == 0) {
        // Besides signalling the end of the glow, this keeps a marker created later from starting
        // it again in MarkerInit.
        select_works.marker_done = 1;
        w->routine1 = 4;
      }
      break;
    default:
      break;
  }
  obj_cull_draw(w);
}

// ---- Row 31: the cursors and portraits ------------------------------------------------------------

PlayerWork& SideOf(const WorkRecord* w) { return player_works[w->kind == 0 ? 0 : 1]; }
int SideIndex(const WorkRecord* w) { return w->kind == 0 ? 0 : 1; }
// A computer side's works start only on the second select screen's
// demonstration.
bool Starts(const PlayerWork& p) {
  return p.human != 0 || ((game_settings.game_mode == 2 || game_settings.game_mode == 3) && select_works.demo_step >= 2);
}
bool Selected(const PlayerWork& p) { return p.confirmed != 0 || p.ready != 0 || p.cursor_locked != 0; }

void CursorPlace(WorkRecord* w, const PlayerWork& p) {
  const MapPoint at = kCursorPlaces[p.character < 12 ? p.character : 0];
  eff::PlaceAt(w, at.x, at.y);
}

void CursorInit() {
  WorkRecord* w = Current();
  const PlayerWork& p = SideOf(w);
  // Returning with routine0 still 0 repeats the test on the next frame, so the cursor waits for
  // its side to become active.
  if (!Starts(p)) return;
  w->routine0 = 1;
  w->sprite_bank = bank_items::kScreenBank;
  w->camera = kScreenFixed;
  anim_set_linked(screen_loop(uint16_t(sp::kCursor + 2 * SideIndex(w)), 8), w);
  w->layer = SideIndex(w) == 0 ? 1 : 0;
}

// On selection the loop is set again from its start and no longer stepped, which holds the cursor
// still. Nothing here returns routine1 to 0, but the place still follows the side's character.
void CursorRun() {
  WorkRecord* w = Current();
  const PlayerWork& p = SideOf(w);
  if (w->routine1 == 0) {
    if (Selected(p)) {
      anim_set_linked(screen_loop(uint16_t(sp::kCursor + 2 * SideIndex(w)), 8), w);
      w->routine1 = 1;
    } else {
      anim_step_linked(w);
    }
  }
  CursorPlace(w, p);
  obj_cull_draw(w);
}

// The portrait's parts: the face, the shoulders, the name panel.
uint16_t PortraitItem(int variant, int32_t c) {
  switch (variant) {
    case 1: return uint16_t(sp::kFace + c);
    case 2: return sp::kBody;
    default: return sp::kNameBack;
  }
}

// The name runs: {page flags, palette, codes..., 0}.
struct NameRuns {
  uint8_t label[4] = {28, 1, uint8_t('>' + 64), 0};
  uint8_t names[12][10]{};
  // A run holds two header bytes, at most seven letters and the closing 0, which fills the ten
  // bytes exactly. Letters are stored as their character code plus 64, so 'A' (65) becomes 129. A
  // null name leaves an empty run.
  NameRuns() {
    for (int c = 0; c < 12; ++c) {
      const char* n = chr_name(c);
      names[c][0] = 28, names[c][1] = 1;
      int i = 2;
      for (; n != nullptr && *n != 0 && i < 9; ++n) names[c][i++] = uint8_t(*n + 64);
      names[c][i] = 0;
    }
  }
};
// Built on the first call, so chr_name is not used during static initialisation.
const NameRuns& Runs() {
  static const NameRuns r;
  return r;
}
constexpr int32_t kNameEntries[2] = {200, 210};
// Each letter, and the label before the name, moves the start 8 pixels left, half of the 16 pixels
// between label and name. Three letters count as 4 with the label, so side 0 starts at 40 - 32 = 8
// and side 1 at 312.
int32_t NameX(int side, int32_t c) {
  const int32_t letters = int32_t(std::strlen(chr_name(c) != nullptr ? chr_name(c) : "")) + 1;
  return side == 0 ? 40 - 8 * letters : 344 - 8 * letters;
}

void PortraitShow(WorkRecord* w, const PlayerWork& p) {
  const int32_t c = p.character < 12 ? p.character : 0;
  const int side = SideIndex(w);
  w->facing = uint8_t(w->kind ^ 1);
  screen_look(w, PortraitItem(w->variant, c));
  w->palette_override = 1;
  // Parts 1-3 use palettes 2-4 on side 0 and 6-8 on side 1; side 1's shoulders (variant 2) get 2 +
  // 4 + 1 = 7.
  w->palette = int16_t(2 + 4 * side + (w->variant - 1));
}

void PortraitRun() {
  WorkRecord* w = Current();
  const PlayerWork& p = SideOf(w);
  // Here vx is a flag, not a speed: a portrait with 1 keeps the look PortraitInit gave it and
  // ignores later changes of choice.
  if (w->vx == 1) {
    obj_cull_draw(w);
    return;
  }
  if (p.character != w->private_words[kShownCharacter] || p.colour != w->private_words[kShownColour]) {
    w->private_words[kShownCharacter] = p.character;
    w->private_words[kShownColour] = p.colour;
    PortraitShow(w, p);
    // The face part alone writes the name and the 48 colours for all three parts, so the shoulders
    // and name panel need a face work on the same side.
    if (w->variant == 1) {
      const int side = SideIndex(w);
      const int32_t c = p.character < 12 ? p.character : 0;
      const int32_t x = NameX(side, c);
      text_sprites_put_run(x, 144, kNameEntries[side], Runs().label);
      text_sprites_put_run(x + 16, 144, kNameEntries[side] + 1, Runs().names[c]);
      std::copy_n(portrait_palette(c, p.colour), 48, PaletteAt(2 + 4 * side));
      // During a freeze the new colours stay in the source bank, without a commit from here.
      if (game_state.freeze == 0) {
        pal_banks_commit();
        palettes.changed = 1;
      }
    }
  }
  obj_cull_draw(w);
}

void PortraitInit() {
  WorkRecord* w = Current();
  const PlayerWork& p = SideOf(w);
  w->sprite_bank = bank_items::kScreenBank;
  w->camera = kScreenFixed;
  if (w->vx == 1) {
    if (w->routine1 == 0) {
      w->routine1 = 1;
      w->routine0 = 1;
      w->layer = 5;
      PortraitShow(w, p);
    }
    obj_cull_draw(w);
    return;
  }
  if (!Starts(p)) return;
  w->routine0 = 1;
  // 255 lies outside characters 0-11, so the PortraitRun call below sees a change and shows the
  // part in this same frame.
  w->private_words[kShownCharacter] = w->private_words[kShownColour] = 255;
  PortraitRun();
}

// ---- Row 46: the plane ----------------------------------------------------------------------------

bool Located(uint8_t at) { return at < kWorldLocations; }
// The goal must be below 12, the size of visited. PlaneStart checks this before any path that
// leads here.
void Arrived(uint8_t goal) {
  select_works.visited[goal] = 1;
  stage_state.effects_signal = -1;
}
void PlaneSprite(WorkRecord* w, int32_t d) { screen_look(w, uint16_t(sp::kPlane + kPlaneSprites[d & 15])); }
int32_t PlaneAngle(const WorkRecord* w) {
  return math_ratan2(eff::Word(w, kTargetY) - w->y_int(), eff::Word(w, kTargetX) - w->x_int());
}

// The first call sets the plane up without drawing it. The next 50 calls count down and draw it
// waiting at its start, and the last of them requests a sound and hands over to PlaneRun.
void PlaneStart() {
  WorkRecord* w = Current();
  const uint8_t start = w->params[kStart], goal = w->params[kGoal];
  if (w->routine1 != 0) {
    if (--w->timer16 == 0) {
      w->routine0 = 1;
      w->routine1 = 0;
      snd_request(nullptr, 5, 0);
    }
    obj_cull_draw(w);
    return;
  }
  w->routine1 = 1;
  w->timer16 = 50;
  w->layer = 1;
  w->sprite_bank = bank_items::kScreenBank;
  // A location outside the map's twelve (a bonus stage's) ends the plane as
  // one that does not fly, with no visited flag to set: the screen goes on.
  if (!Located(start) || !Located(goal)) {
    stage_state.effects_signal = -1;
    w->routine0 = 3;
    return;
  }
  // Locations 9 and 8 lie just 4 pixels apart on each axis, (164, 180) and (160, 176). Like a
  // stage that repeats, this pair counts as reached at once, without a flight.
  if (start == goal || (start == 9 && goal == 8)) {
    Arrived(goal);
    w->routine0 = 3;
    return;
  }
  eff::PlaceAt(w, kWorldMap[start].x, kWorldMap[start].y);
  eff::SetWord(w, kTargetX, kWorldMap[goal].x);
  eff::SetWord(w, kTargetY, kWorldMap[goal].y);
  // Turns the angle into one of 16 directions, wrapped by the mask: angle 1024 gives 4 - 4 = 0,
  // which is sprite 6, and angle 0 gives entry 4, sprite 4.
  PlaneSprite(w, (4 - (PlaneAngle(w) >> 8)) & 15);
}

void PlaneRun() {
  WorkRecord* w = Current();
  const uint8_t goal = w->params[kGoal];
  if (w->routine1 == 0) {
    const int32_t dx = eff::Word(w, kTargetX) - w->x_int(), dy = eff::Word(w, kTargetY) - w->y_int();
    // Being within 3 pixels on both axes counts as there, since a step need not land exactly on
    // the target. The angle is measured again each frame from the present position.
    if (std::abs(dx) > 3 || std::abs(dy) > 3) {
      const int32_t a = PlaneAngle(w);
      PlaneSprite(w, a / 256 / 6 + 7);
      w->x += math_rsin(a) * 48;
      w->y += math_rcos(a) * 48;
    } else {
      w->routine1 = 1;
      // The signal goes out on arrival, while the location's sound follows 50 frames later. The
      // timer then stays at 0, so the sound is requested once.
      Arrived(goal);
      w->timer16 = 50;
    }
  } else if (w->timer16 != 0 && --w->timer16 == 0) {
    snd_request(nullptr, kArrivalSounds[goal], 0);
  }
  obj_cull_draw(w);
}

}  // namespace

const uint16_t* face_tile_palette(int32_t c, bool grey) {
  return c >= 0 && c < 12 ? kPalettes.faces[c][grey ? 1 : 0] : nullptr;
}
const uint16_t* portrait_palette(int32_t c, int32_t choice) {
  return c >= 0 && c < 12 ? kPalettes.portraits[c][choice & 1] : nullptr;
}

void eff_routine44_run() {
  WorkRecord* w = Current();
  const int32_t c = std::min<int32_t>(w->kind, 11);
  const bool grey = !Coloured(c, false);
  // While the hold is set, the tile keeps its last picture and palette but is still drawn.
  if (select_works.palette_hold == 0) {
    const int32_t n = kFacePaletteNumbers[c];
    std::copy_n(face_tile_palette(c, grey), 16, PaletteAt(n));
    w->palette = int16_t(n);
    Tile(w, c);
    // Tile 0 commits for the whole row. Colours copied after it in the same frame wait for a later
    // commit.
    if (w->kind == 0 && game_state.freeze == 0) pal_banks_commit();
  }
  w->layer = 4;
  obj_cull_draw(w);
}

void eff_routine98_run() {
  WorkRecord* w = Current();
  const int32_t c = std::min<int32_t>(w->kind, 11);
  const int32_t n = SecondPalette(c);
  // Writes just the greys: a coloured character uses what palette 36 + c already holds, so its
  // colours must be loaded beforehand.
  if (!Coloured(c, true)) std::copy_n(face_tile_palette(c, true), 16, PaletteAt(n));
  w->palette = int16_t(n);
  Tile(w, c);
  obj_cull_draw(w);
}

void eff_routine30_run() { eff::RunStates(MarkerInit, MarkerRun); }

void eff_state_run_by_side() { eff::RunStates(CursorInit, CursorRun); }
void eff_state_run_by_side_b() { eff::RunStates(PortraitInit, PortraitRun); }
void eff_routine31_run() {
  if (Current()->variant == 0) eff_state_run_by_side();
  else eff_state_run_by_side_b();
}

void eff_routine46_run() { eff::RunStates(PlaneStart, PlaneRun); }

namespace {
constexpr int16_t kPlateOffsets[2] = {-96, 96};
void PlateInit() {
  WorkRecord* w = Current();
  const int side = w->kind == 0 ? 0 : 1;
  const int32_t c = std::min<int32_t>(player_works[side].character, 11);
  w->routine0 = 1;
  w->sprite_bank = bank_items::kScreenBank;
  // The shift is applied once to the spawn position, so that position must be set before the first
  // run.
  w->set_x_int(w->x_int() + kPlateOffsets[side]);
  screen_look(w, uint16_t(sp::kPlate + c));
}
void DrawOnly() { obj_cull_draw(Current()); }

void SideMarkInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->sprite_bank = bank_items::kScreenBank;
  w->layer = 0;
  w->facing = uint8_t((w->variant & 1) ^ 1);
}
void SideMarkRun() {
  WorkRecord* w = Current();
  if (w->kind != 0) {
    screen_look(w, sp::kSideMark + 1);
  } else {
    const PlayerWork& p = player_works[w->variant & 1];
    screen_look(w, sp::kSideMark);
    // A mark of kind 0 is hidden while its side is neither human nor joined. This is tested every
    // frame, so it appears as soon as the side joins.
    if (p.human == 0 && p.joined == 0) return;
  }
  obj_cull_draw(w);
}
}  // namespace

void eff_routine57_run() { eff::RunStates(PlateInit, DrawOnly); }
void eff_routine146_run() { eff::RunStates(SideMarkInit, SideMarkRun); }
