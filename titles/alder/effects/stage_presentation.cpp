// List A kind 6: the presentation that opens a stage (and, in later game
// states, follows one). It fills a message window, draws the stage title,
// brings in the speakers' portraits (kinds 30 and 63), types the story's
// messages one after the other (kind 5) with their voices, then clears the
// text, loads the stage palette again, fades it in and starts the stage
// music.
#include "titles/alder/effects/effects.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/board/switches.h"

using namespace kit;

namespace {

constexpr uint32_t kSceneSeen = 0x1a, kWait = 0x20, kTitleCursor = 0x34, kSetFirst = 0x38, kNextMessage = 0x39;
constexpr uint32_t kTitleChars = 0x3a, kMessagesLeft = 0x3c, kLastMessageIndex = 0x4e, kFirstMessage = 0x4f;
constexpr uint32_t kHoldByte = 0x7acb, kPlayersHeld = 0xa217, kPlayerHeld = 0x6f;

// The boss flag: set while a boss fight runs.
uint8_t BossFlag() { return alder_boss_flags[0]; }

bool EarlyGameState() { return int16_t(rd16(cpu.a5 + kGameState)) <= 5; }
// A story message is typed in the lower window with a portrait at the left.
bool StoryMessage() { return B(kNextMessage) < B(kSetFirst) + 16; }

// ---- Palettes -------------------------------------------------------------------------------------

// Colour pairs from a place of palette set D into bank 0, at full
// brightness: the presentation's 96 pairs from 0x2800 bytes in into the
// portraits' palettes 20-31, and the stage's whole bank from its scene's
// block.
void ColourPairs(uint32_t from, uint32_t to, uint32_t pairs) {
  for (uint32_t i = 0; i < 2 * pairs; ++i) wr16(to + 2 * i, rd16be(from + 2 * i) | 0xf000);
}
void PresentationPalette() {
  ColourPairs(alder_palette_set(alder::kPaletteSetD) + 0x2800, alder_palette_bank(0) + 2 * 320, 96);
}
void StagePalette() {
  const uint32_t block = alder_scene_palettes[alder_scene_row(kSceneDataEntries)].d;
  ColourPairs(alder_palette_set(alder::kPaletteSetD) + block * alder::kPaletteSetBlockBytes, alder_palette_bank(0), 256);
}

void CheckScene() {
  if (Scene() == W(kSceneSeen)) return;
  SetW(kSceneSeen, Scene());
  PresentationPalette();
}

// ---- The stage title ------------------------------------------------------------------------------

// Placeholder titles of ours: "STAGE " before the scene's digit, and the
// last stage's own.
constexpr char kTitle[] = "STAGE ";
constexpr char kLastTitle[] = "FINAL STAGE";
constexpr uint16_t kDigits[7] = {0, 0x382, 0x384, 0x386, 0x388, 0x3a0, 0x3a2};

uint32_t TitleTile(char c) {
  if (c < char(kFontFirst) || c >= char(kFontFirst + kFontChars) || alder_big_font[c - kFontFirst] == 0) return 0x44c;
  return alder_big_font[c - kFontFirst];
}

void PutTitleTile(uint32_t tile) {
  cpu.a0 = L(kTitleCursor);
  cpu.d1 = tile;
  cpu.d2 = 10;
  Call(alder_put_tile_2x2);
  SetL(kTitleCursor, cpu.a0);
  SetW(kTitleChars, W(kTitleChars) + 1);
}

void DrawTitle() {
  if (Scene() == 7) {
    SetL(kTitleCursor, TextCell(14, 14));
    for (const char* c = kLastTitle; *c; ++c) PutTitleTile(TitleTile(*c));
    return;
  }
  for (const char* c = kTitle; *c; ++c) PutTitleTile(TitleTile(*c));
  if (Scene() < sizeof kDigits / sizeof kDigits[0] && kDigits[Scene()] != 0) PutTitleTile(kDigits[Scene()]);
}

// ---- The steps ------------------------------------------------------------------------------------

// Frames to wait after each message, by its number within its set.
constexpr uint16_t kDurations[19] = {288, 300, 300, 332, 332, 308, 316, 300, 308, 250,
                                     300, 300, 316, 300, 200, 333, 148, 258, 316};

// A portrait or message object linked to the presentation; false when
// list A is full (the step is then tried again in the next frame).
bool TakeLinked(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y) {
  if (!TakeA(1, kind, sub_kind)) {
    SetW(kWait, 1);
    return false;
  }
  Place(cpu.a4, x, y);
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  return true;
}

void SetUp() {
  SetB(kSetFirst, alder_message_set_first());
  if (Scene() == 1) {
    Call(alder_extend_load);  // the stage layers' start values
    alder_kind2_state.timer_elapsed = alder_kind2_state.timer_limit = 0;
    wr8(cpu.a5 + kHoldByte, 0);
  }
  if (rd16(cpu.a5 + kStageProgress) == 0) alder_scroll_frozen = 1;
  SetB(kMessagesLeft, 0);
  SetB(kNextMessage, 0);
  SetW(kTitleChars, 0);
  SetW(kSceneSeen, Scene());
  SetL(kTitleCursor, TextCell(16, 14));
  SetState(2);
  SetSub(0);
}

void OpenWindow() {
  SetSub(2);
  SetW(kWait, 10);
  SetB(kNextMessage, B(kFirstMessage));
  SetB(kMessagesLeft, B(kLastMessageIndex));
  if (EarlyGameState()) {
    if (StoryMessage()) {
      alder_fill_window_rows18();
      cpu.d0 = Scene() == 6 ? 28 : 27;
      Call(alder_sound_play);
      DrawTitle();
    } else {
      alder_fill_window_rows11();
    }
  } else {
    alder_fill_window_rows18();
  }
  PresentationPalette();
}

void FirstPortrait() {
  if (!CountDownW(kWait)) return;
  if (EarlyGameState() && !StoryMessage()) {
    if (!TakeLinked(30, 8, 448, 64)) return;
  } else {
    if (!TakeLinked(30, 6, 56, 136)) return;
    if (EarlyGameState()) Sound(Scene() == 6 ? 126 : 114, 0x1000, 0);
  }
  SetSub(4);
  SetW(kWait, 32);
}

void SecondPortrait() {
  CheckScene();
  if (!CountDownW(kWait)) return;
  const bool scene6 = Scene() == 6;
  if (EarlyGameState() && !StoryMessage()) {
    if (!TakeLinked(63, scene6 ? 0 : 4, 448, scene6 ? 80 : 64)) return;
    if (scene6) wr8(cpu.a4 + 0x3b, 1);
  } else if (EarlyGameState() && scene6) {
    if (!TakeLinked(63, 0, 48, 136)) return;
  } else {
    const uint32_t sub_kind = Scene() >= 8 && Scene() <= 11 ? 2 : 0;
    if (!TakeLinked(30, sub_kind, 64, 144)) return;
  }
  SetSub(6);
  SetW(kWait, 60);
}

void NextMessage() {
  CheckScene();
  if (!CountDownW(kWait)) return;
  if (!TakeLinked(5, B(kNextMessage), 0, 0)) return;
  if (EarlyGameState()) Call(alder_watch1_arm);
  const uint32_t within = (B(kNextMessage) - B(kSetFirst)) & 0xff;
  SetW(kWait, within < sizeof kDurations / sizeof kDurations[0] ? kDurations[within] : 300);
  SetB(kNextMessage, B(kNextMessage) + 1);
  SetB(kMessagesLeft, B(kMessagesLeft) - 1);
  if (B(kMessagesLeft) == 0xff) SetSub(8);
}

void LastWait() {
  CheckScene();
  if (!CountDownW(kWait)) return;
  Sound(115, 0x1000, 0);
  SetW(kWait, 30);
  SetState(4);
}

void Close() {
  if (!CountDownW(kWait)) {
    if (W(kWait) == 20) {
      cpu.d0 = 0x7ff02;  // the voice stops
      Call(alder_sound_play);
    }
    return;
  }
  SetState(6);
  StagePalette();
  Call(alder_clear_text_rows);
  Call(alder_palette_fade_in_entry);
}

void End() {
  if (EarlyGameState()) {
    wr8(cpu.a5 + kPlayersHeld, 0);
    wr8(cpu.a5 + kPlayer1 + kPlayerHeld, 0);
    wr8(cpu.a5 + kPlayer2 + kPlayerHeld, 0);
    alder_scroll_frozen = 0;
    Call(alder_start_stage_music);
  }
  Call(alder_watch1_clear);
  alder_obj_free_a();
}

void Step() {
  switch (State()) {
    case 0:
      return SetUp();
    case 2:
      switch (Sub()) {
        case 0:
          return OpenWindow();
        case 2:
          return FirstPortrait();
        case 4:
          return SecondPortrait();
        case 6:
          return NextMessage();
        default:
          return LastWait();
      }
    case 4:
      return Close();
    default:
      return End();
  }
}

}  // namespace

// Three steps a frame while the first request watch has its result.
void alder_kind_a6() {
  const uint32_t steps = alder_watch1[1] != 0 ? 3 : 1;
  for (uint32_t i = 0; i < steps && B(kObjActive) != 0; ++i) Step();
}

// ---- The stage music (also the continue sequence's) ------------------------------------------------

void alder_start_stage_music() {
  static constexpr uint8_t kMusic[12] = {0, 0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0};
  // Scene 7's boss themes by the boss flag's value (placeholder codes of ours).
  static constexpr uint8_t kLastBossMusic[4] = {13, 13, 14, 15};
  const uint32_t scene = Scene();
  if (BossFlag() == 0) {
    cpu.d0 = scene < sizeof kMusic ? kMusic[scene] : 0;
    Call(alder_sound_play);
    const uint32_t position = rd16(cpu.a5 + kStageProgress);
    if (scene == 3 && position >= 1232 && position <= 4703) Sound(74, 0x1000, 0);
    return;
  }
  cpu.d0 = scene + 6;
  Call(alder_sound_play);
  if (scene == 3) Sound(68, 0x1000, 0);
  if (scene == 6) Sound(118, 0x1000, 0);
  if (scene == 7) {
    cpu.d0 = kLastBossMusic[BossFlag() & 3];
    Call(alder_sound_play);
  }
}
