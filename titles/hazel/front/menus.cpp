/*
 * Draws and runs two menu screens from one table of texts, whose entries point either at fixed
 * strings or at buffers that the value setters rewrite. The options task draws a frame, reads the
 * newly pressed buttons, changes the live record and then rebuilds the value texts for the next
 * frame. The key configuration runs as a second task while the options task waits for its slot to
 * come free. The layout follows the working copy of the record, taken when the screen opens, while
 * edits go to the live one and reach the game when START closes the screen.
 */
#include "titles/hazel/front/menus.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

HazelMenuState hazel_menu;

// The low seven bits are the track and the top bit is passed on as a separate argument. Number 6,
// for example, gives code 42: track 42 with a top bit of 0. The length must match the count of 13
// by which SoundTest wraps its number.
const uint8_t kHazelSoundTestCodes[13] = {32, 33, 34, 35, 36, 37, 42, 43, 44, 45, 47, 48, 49};

namespace {

// ---- The texts ------------------------------------------------------------------------------

constexpr int16_t GlyphOf(char c) {
  // 'A' becomes 10 and 'Z' 35. A character without a case of its own, a lower-case letter
  // included, becomes a space.
  if (c >= '0' && c <= '9') return int16_t(c - '0');
  if (c >= 'A' && c <= 'Z') return int16_t(10 + (c - 'A'));
  switch (c) {
    case '\n': return kHazelGlyphNewLine;
    case '|': return kHazelGlyphSeparator;
    case '_': return kHazelGlyphBar;
    case '@': return kHazelGlyphCircle;
    case '#': return kHazelGlyphCross;
    case '$': return kHazelGlyphSquare;
    case '^': return kHazelGlyphTriangle;
    default: return kHazelGlyphSpace;
  }
}

template <size_t N>
using Glyphs = hazel_art::CodedText<int16_t, N>;
template <size_t N>
constexpr Glyphs<N> T(const char (&s)[N]) {
  return hazel_art::CodeText<int16_t>(s, GlyphOf, kHazelGlyphEnd);
}

// The table keeps pointers into these coded texts, so they have to stay objects of static storage.
constexpr auto kOptionsTitle = T("OPTIONS");
constexpr auto kPlayer = T("PLAYER");
constexpr auto kSoundTest = T("SOUND TEST");
constexpr auto kScreenMode = T("SCREEN MODE");
constexpr auto kSoundRemix = T("SOUND REMIX");
constexpr auto kKeyConfig = T("KEY CONFIG|");
constexpr auto kMemoryCard = T("MEMORY CARD");
constexpr auto kExit = T("PRESS START BUTTON TO EXIT");
constexpr auto kVibration = T("VIBRATION");
constexpr auto kPressTight = T("PRESS#BUTTON");
constexpr auto kSoundTest2 = T("SOUND\nTEST");
constexpr auto kScreenMode2 = T("SCREEN\nMODE");
constexpr auto kSoundRemix2 = T("SOUND\nREMIX");
constexpr auto kKeyConfig2 = T("KEY\nCONFIG");
constexpr auto kSoundVolume = T("SOUND VOLUME");
constexpr auto kSeVolume = T("SE    VOLUME");
constexpr auto kPress = T("PRESS # BUTTON");
constexpr auto kKeyTitle = T("KEY CONFIG");
constexpr auto k1P = T("1P");
constexpr auto k2P = T("2P");
constexpr auto kCircle = T("@");
constexpr auto kCross = T("#");
constexpr auto kSquare = T("$");
constexpr auto kTriangle = T("^");
constexpr auto kR1 = T("R1");
constexpr auto kR2 = T("R2");
constexpr auto kL1 = T("L1");
constexpr auto kL2 = T("L2");
constexpr auto kEmpty = T("");

// The names need equal lengths, since the elements of one std::array share a type and the type
// holds the length.
constexpr auto kModeNames = std::array{T("TYPE1"), T("TYPE2"), T("TYPE3")};
// The space after ON gives both texts the same type, which the choice between them in the setters
// needs, and lets ON cover all of OFF.
constexpr auto kOn = T("ON ");
constexpr auto kOff = T("OFF");
// Indexed by the function code in a player's button map. Eight characters and the end mark take 9
// of a buffer's 10 glyphs.
constexpr auto kFunctionNames = std::array{T("  SHOT  "), T(" CRASH  "), T("R|SHOT|L"), T("R|SHOT|H"), T("  ____  ")};

// The value texts the setters write.
constexpr int32_t kValueGlyphs = 10;
// The table points at these buffers for good, so a setter changes what is drawn without touching
// the table. They start as zeros, which are digits and not end marks, so the setters have to run
// before the first draw.
int16_t g_values[6][kValueGlyphs];  // stock, number, mode, remix, vibration, volume
int16_t g_se_volume[kValueGlyphs];
// Rows 0-7 are the first player's buttons, 8-15 the second's.
int16_t g_functions[16][kValueGlyphs];

enum : int32_t { kStock, kNumber, kMode, kRemix, kVibrationValue, kVolume };

constexpr const int16_t* kButtonNames[8] = {kCircle.c, kCross.c, kSquare.c, kTriangle.c, kR1.c, kR2.c, kL1.c, kL2.c};

constexpr HazelMenuText E(int16_t font, const int16_t* text, int16_t x, int16_t y, int16_t rx, int16_t ry) {
  return HazelMenuText{font, 0, text, x, y, rx, ry};
}

// The entry numbers are fixed by their users: the item lists and the draw functions name entries
// by index. The last four numbers of an entry are its place in the horizontal layouts, then in the
// rotated one.
constexpr std::array<HazelMenuText, kHazelMenuEntries> MakeTable() {
  std::array<HazelMenuText, kHazelMenuEntries> t{};
  t[0] = E(0, kOptionsTitle.c, 120, 32, 80, 264);
  t[1] = E(1, kPlayer.c, 48, 64, 24, 240);
  t[2] = E(1, kSoundTest.c, 48, 80, 0, 40);
  t[3] = E(1, kScreenMode.c, 48, 112, 0, 40);
  t[4] = E(1, kSoundRemix.c, 48, 128, 0, 40);
  t[5] = E(1, kKeyConfig.c, 48, 160, 0, 40);
  t[6] = E(1, kMemoryCard.c, 48, 176, 24, 104);
  t[7] = E(1, kExit.c, 56, 200, 16, 72);
  t[8] = E(1, kVibration.c, 48, 144, 24, 144);
  t[9] = E(1, kPressTight.c, 0, 0, 120, 128);
  t[10] = E(1, kPressTight.c, 0, 0, 120, 104);
  t[11] = E(1, g_values[kStock], 208, 64, 160, 240);
  t[12] = E(1, g_values[kNumber], 208, 80, 160, 224);
  t[13] = E(1, g_values[kMode], 200, 112, 152, 192);
  t[14] = E(1, g_values[kRemix], 208, 128, 160, 168);
  t[15] = E(1, g_values[kVibrationValue], 208, 144, 160, 144);
  t[16] = E(1, kSoundTest2.c, 0, 0, 24, 224);
  t[17] = E(1, kScreenMode2.c, 0, 0, 24, 192);
  t[18] = E(1, kSoundRemix2.c, 0, 0, 24, 168);
  t[19] = E(1, kKeyConfig2.c, 0, 0, 24, 128);
  t[20] = E(1, kSoundVolume.c, 48, 88, 24, 216);
  t[21] = E(1, kSeVolume.c, 48, 96, 24, 208);
  t[22] = E(1, kPress.c, 160, 160, 0, 40);
  t[23] = E(1, kPress.c, 160, 176, 0, 40);
  t[24] = E(0, kKeyTitle.c, 100, 32, 60, 272);
  t[25] = E(1, k1P.c, 72, 80, 112, 244);
  t[26] = E(1, k2P.c, 240, 80, 112, 160);
  // Blocks of eight, one entry a button, so that 27 + 8 * p + b finds a button's name and 43 + 8 *
  // p + b its function. Button 2 of the first player is entry 29, at y 112, or at 216 in the
  // rotated layout, where y falls from line to line.
  for (int16_t i = 0; i < 8; ++i) {
    t[size_t(27 + i)] = E(1, kButtonNames[i], 120, int16_t(96 + 8 * i), 80, int16_t(232 - 8 * i));
    t[size_t(35 + i)] = E(1, kButtonNames[i], 184, int16_t(96 + 8 * i), 80, int16_t(148 - 8 * i));
    t[size_t(43 + i)] = E(1, g_functions[i], 32, int16_t(96 + 8 * i), 112, int16_t(232 - 8 * i));
    t[size_t(51 + i)] = E(1, g_functions[8 + i], 224, int16_t(96 + 8 * i), 112, int16_t(148 - 8 * i));
  }
  t[59] = E(1, kEmpty.c, 0, 0, 0, 0);
  t[60] = E(1, g_values[kVolume], 208, 88, 160, 216);
  t[61] = E(1, g_se_volume, 208, 96, 160, 208);
  return t;
}

constexpr std::array<HazelMenuText, kHazelMenuEntries> kTable = MakeTable();

template <size_t N>
void Copy(int16_t* to, const Glyphs<N>& from) {
  // The whole array is copied, end mark included, so a text too long for a value buffer is stopped
  // at compile time.
  static_assert(N <= kValueGlyphs);
  std::memcpy(to, from.c, sizeof from.c);
}

// Keeps the last two digits with a leading zero: 7 gives 0 and 7.
void TwoDigits(int16_t* to, int32_t n) {
  to[0] = int16_t(n / 10 % 10);
  to[1] = int16_t(n % 10);
  to[2] = kHazelGlyphEnd;
}

// ---- Drawing ----------------------------------------------------------------------------------

constexpr int32_t kMenuLayer = 4, kBandLayer = 18;
constexpr uint16_t kMenuClutRow = 486;
// The rotated layout's place on the turned screen: its y (up) along the
// display's x, its x (right) along the display's y.
constexpr int32_t kTurnedX = 24, kTurnedY = 8;

// Asks the working copy, not the live record: stepping the screen mode in the menu must not turn
// the layout while the screen is open.
bool Rotated() { return hazel_working_options.display_mode == 2; }

// One glyph of `size` texels square from a directory entry, its top-left
// corner at the layout's (x, y).
void GlyphQuad(const HazelCharEntry& e, int32_t size, int32_t x, int32_t y, int32_t colour, bool rotated) {
  // Sprite corners count from the display's centre, hence the halves taken off below. In the
  // rotated layout on a 256 x 240 display, an 8-texel glyph at (24, 240) lands at x 240 - 8 - 24 -
  // 128 = 80 and y 24 + 8 - 120 = -88, near the top right.
  const int32_t W = hazel_render.display_width, H = hazel_render.display_height;
  HazelSpriteDescription d{};
  d.mode = e.tpage_flags;
  // The colour picks a column in the palette row: colour 7 gives 486 * 64 + 7 = 31111.
  d.palette = uint16_t(kMenuClutRow << 6 | (colour & 15));
  // A cell at the page's last row ends at its edge (255).
  const uint8_t ua = e.u, ub = uint8_t(std::min(e.u + size, 255)), va = e.v, vb = uint8_t(std::min(e.v + size, 255));
  int32_t x0, y0;
  if (rotated) {
    // The glyph's top on the display's right: its corners turned.
    x0 = y - size - kTurnedX - W / 2;
    y0 = x + kTurnedY - H / 2;
    // In the order of the screen corners below: top left, top right, bottom left, bottom right.
    // The top right corner takes the glyph's own top left texel (ua, va), which turns the glyph a
    // quarter clockwise.
    const uint8_t uv[4][2] = {{ua, vb}, {ua, va}, {ub, vb}, {ub, va}};
    std::memcpy(d.uv, uv, sizeof uv);
  } else {
    x0 = x - W / 2;
    y0 = y - H / 2;
    const uint8_t uv[4][2] = {{ua, va}, {ub, va}, {ua, vb}, {ub, vb}};
    std::memcpy(d.uv, uv, sizeof uv);
  }
  const int16_t corners[4][2] = {{int16_t(x0), int16_t(y0)},
                                 {int16_t(x0 + size), int16_t(y0)},
                                 {int16_t(x0), int16_t(y0 + size)},
                                 {int16_t(x0 + size), int16_t(y0 + size)}};
  std::memcpy(d.xy, corners, sizeof corners);
  hazel_prim_sprite(d, kMenuLayer);
}

// The glyph's character: the text bank's first variant, the menu symbols,
// or a 16 x 16 cell of a large font.
const HazelCharEntry& CharOf(int16_t g, int32_t font) {
  // The remainder and the masks keep the index within 192, 128 or 1024 entries. In the text
  // directory a glyph's entries lie two apart, so 'A' (10) is entry 20; the circle (597) is entry
  // 85 of the symbols.
  if (font == 0) return hazel_directories.large_font[g % 192];
  if (g >= 512) return hazel_directories.glyphs[(g - 512) & 127];
  return hazel_directories.text[(2 * g) & 1023];
}

// Glyphs at the layout's place: `advance` apart along a line, `line` apart
// from line to line.
void DrawText(const HazelMenuText& t, int32_t colour, int32_t size, int32_t advance, int32_t line,
              const HazelCharEntry& (*char_of)(int16_t g, int32_t font)) {
  // A line break returns to the starting x. It lowers y in the rotated layout, where y points up,
  // and raises it in the others.
  const bool rotated = Rotated();
  const int32_t x0 = rotated ? t.rx : t.x;
  int32_t x = x0, y = rotated ? t.ry : t.y;
  for (const int16_t* g = t.text; g != nullptr && *g != kHazelGlyphEnd; ++g) {
    if (*g == kHazelGlyphNewLine) {
      x = x0;
      y += rotated ? -line : line;
      continue;
    }
    // Spaces and other negative codes draw nothing but still advance, and no negative code reaches
    // a directory index.
    if (*g != kHazelGlyphSpace && *g >= 0) GlyphQuad(char_of(*g, t.font), size, x, y, colour, rotated);
    x += advance;
  }
}

// A directory row of 32 holds 16 glyphs of codes below 256 and then 16 of codes from 256 up. 'O'
// (24) is row 1, column 8: entry 40. Code 300 is row 2, column 12 of the second half: 64 + 12 + 16
// = 92.
const HazelCharEntry& TitleChar(int16_t g, int32_t) {
  const int32_t index = (g / 16 % 16) * 32 + g % 16 + 16 - (g < 256 ? 16 : 0);
  return hazel_directories.title_font[index % 192];
}

// ---- The options screen -------------------------------------------------------------------------

constexpr int32_t kItems = 9;
// The four lists run in parallel with the enum below, so a new or moved item has to change in all
// five places. Item 4, the screen mode, has label 3 (17 when rotated) and value 13. The rotated
// lists swap in labels broken over two lines and the shorter button prompts.
constexpr int32_t kItemLabels[kItems] = {1, 2, 20, 21, 3, 4, 8, 5, 6};
constexpr int32_t kItemLabelsRotated[kItems] = {1, 16, 20, 21, 17, 18, 8, 19, 6};
constexpr int32_t kItemValues[kItems] = {11, 12, 60, 61, 13, 14, 15, 22, 23};
constexpr int32_t kItemValuesRotated[kItems] = {11, 12, 60, 61, 13, 14, 15, 9, 10};
enum : int32_t { kItemStock, kItemSoundTest, kItemVolume, kItemSeVolume, kItemMode, kItemRemix, kItemVibration, kItemKeys, kItemCard };

constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000, kStart = 0x0800, kConfirm = 0x0040,
                   kTriangleButton = 0x0010;
constexpr int32_t kSoundMove = 5, kSoundDecide = 17;
constexpr int32_t kFadeSlot = 13, kKeySlot = 11;
constexpr uint16_t kFadeFrames = 32;
// Counted down once a frame by the options task; until it reaches 0 the sound test neither starts
// nor stops a tune.
constexpr int16_t kCooldown = 30;

HazelFrontState& F() { return hazel_front; }

// Either player can work the options screen.
uint16_t Pressed() { return uint16_t(hazel_input.players[0].plain_pressed | hazel_input.players[1].plain_pressed); }

// The added count keeps the sum from going negative: with 4 values, 0 stepped by -1 gives 3, and 3
// stepped by 1 gives 0. A step must not be larger than the count.
int32_t Step(int32_t value, int32_t delta, int32_t count) { return (value + delta + count) % count; }

void WaitFade(int32_t item) {
  while (hazel_tasks.slots[kFadeSlot].state != kHazelTaskFree) hazel_options_frame(1, item);
}

// The music faded to silence, frame by frame, then stopped.
void MusicFadeAndStop(int32_t item) {
  // Each pass of the wait is a drawn frame, so the menu stays on screen while the level falls. No
  // input is read meanwhile.
  hazel_music_fade_out();
  while (hazel_sound_words.fade_level != 0) hazel_options_frame(1, item);
  hazel_music_stop();
}

void Vibration(bool on) {
  if (on) {
    hazel_task_create(10, hazel_vibration_pulse_task, 0);
    hazel_task_create(9, hazel_vibration_pulse_task, 1);
    return;
  }
  // The pulse tasks go first, so that neither can run again after its player's vibration is turned
  // off.
  hazel_task_kill(10);
  hazel_task_kill(9);
  hazel_vibration_off(0);
  hazel_vibration_off(1);
}

// START: the screen closes and the game's tasks start again.
[[noreturn]] void Close(int32_t item) {
  // The fades come first because they still draw the menu through hazel_options_frame. Only then
  // are the record handed to the game, the line tables built and the display sized for the chosen
  // mode, all while the screen is dark. The new tasks are created before this one ends itself, so
  // nothing may follow the last call.
  HazelOptionRecord& live = hazel_live_options;
  hazel_se_play_menu(kSoundDecide);
  MusicFadeAndStop(item);
  hazel_fade_start(hazel_fade_out_task, kFadeFrames);
  WaitFade(item);
  F().options_open = 0;
  // The notice appears only when mode 2 is newly chosen: the working copy still holds the mode the
  // screen opened with.
  if (live.display_mode == 2 && hazel_working_options.display_mode != 2) hazel_rotate_notice_show();
  hazel_records_to_game(live);
  F().screen_dark = 1;
  hazel_sound_queue_reset();
  hazel_line_tables_build(live.display_mode);
  if (live.display_mode == 2) hazel_display_setup(256, 240);
  else hazel_display_setup(320, 240);
  Vibration(false);
  F().draw_enable = 1;
  hazel_fade_start(hazel_fade_in_task, kFadeFrames);
  hazel_task_create(hazel_play::kCoinSlot, hazel_coin_task, 0);
  hazel_task_create(hazel_play::kTitleSlot, hazel_game_start_task, 0);
  hazel_task_end();
}

void SoundTest(uint16_t pressed) {
  HazelMenuState& m = hazel_menu;
  // The number can be changed during the cooldown; only playing and stopping are held back.
  if ((pressed & kRight) != 0) {
    m.number = int16_t(Step(m.number, 1, 13));
    hazel_se_play_menu(kSoundMove);
  } else if ((pressed & kLeft) != 0) {
    m.number = int16_t(Step(m.number, -1, 13));
    hazel_se_play_menu(kSoundMove);
  }
  if (m.cooldown != 0) return;
  if ((pressed & kConfirm) != 0) {
    // The tune now playing fades out fully before the next one starts, so the two don't cut into
    // each other.
    hazel_music_fade_out();
    while (hazel_sound_words.fade_level != 0) hazel_options_frame(1, kItemSoundTest);
    hazel_music_fade_122();
    const uint8_t code = kHazelSoundTestCodes[m.number];
    hazel_music_start_track(code & 0x7F, code >> 7, 0, HazelTuneTable.rows[code & 0x7F].loop);
    m.cooldown = kCooldown;
  } else if ((pressed & kTriangleButton) != 0) {
    MusicFadeAndStop(kItemSoundTest);
    m.cooldown = kCooldown;
  }
}

// A value stepped by left and right with a wrap, the menu sound when it
// changed.
template <typename V>
bool StepValue(V& value, uint16_t pressed, int32_t count) {
  // Right wins when both directions are pressed. The result tells the caller to play a sound or
  // apply the value; with nothing pressed the value stays untouched.
  const int32_t delta = (pressed & kRight) != 0 ? 1 : (pressed & kLeft) != 0 ? -1 : 0;
  if (delta == 0) return false;
  value = V(Step(int32_t(value), delta, count));
  return true;
}

// Acts on the selected item alone and writes straight to the live record; the caller refreshes the
// texts afterwards.
void ItemInput(int32_t item, uint16_t pressed) {
  HazelOptionRecord& live = hazel_live_options;
  HazelMenuState& m = hazel_menu;
  const bool sideways = (pressed & (kLeft | kRight)) != 0;
  switch (item) {
    case kItemStock:
      if (StepValue(live.ship_stock, pressed, 4)) hazel_se_play_menu(kSoundMove);
      break;
    case kItemSoundTest: SoundTest(pressed); break;
    case kItemVolume:
      // The new level, 0 to 8, is applied to the music at once and so is heard directly, without a
      // menu sound.
      if (StepValue(live.music_volume, pressed, 9)) hazel_music_set_mix(live.remix, live.music_volume);
      break;
    case kItemSeVolume:
      // Only the stored value: the effects' level stays.
      if (StepValue(live.effect_volume, pressed, 9)) hazel_se_play_menu(kSoundMove);
      break;
    case kItemMode:
      // Only the record changes here; the display itself is set up for the new mode in Close.
      if (StepValue(live.display_mode, pressed, 3)) hazel_se_play_menu(kSoundMove);
      break;
    case kItemRemix:
      if (sideways) {
        live.remix = live.remix != 0 ? 0 : 1;
        hazel_se_play_menu(kSoundMove);
      }
      break;
    case kItemVibration:
      if (sideways) {
        live.vibration = live.vibration != 0 ? 0 : 1;
        // Takes effect at once, so the player feels the pulses as soon as the option is on.
        Vibration(live.vibration != 0);
      }
      break;
    case kItemKeys:
      if ((pressed & kConfirm) != 0) {
        hazel_se_play_menu(kSoundDecide);
        m.bands = 1;
        // While slot 11 is taken this task only waits and draws nothing, which leaves the screen
        // to the key configuration. The bands flag set above makes that task draw the moving
        // background in its place.
        hazel_task_create(kKeySlot, hazel_keyconfig_task, 0);
        while (hazel_tasks.slots[kKeySlot].state != kHazelTaskFree) hazel_task_wait(1);
        m.number = m.cooldown = 0;
      }
      break;
    case kItemCard:
      if ((pressed & kConfirm) != 0) {
        hazel_se_play_menu(kSoundDecide);
        m.number = m.cooldown = 0;
      }
      break;
    default: break;
  }
}

// ---- The key configuration ------------------------------------------------------------------------

constexpr int32_t kRows = 8, kFunctions = 5;

}  // namespace

// Gives the table built at compile time a name that other files can link to.
const std::array<HazelMenuText, kHazelMenuEntries> kHazelMenuText = kTable;

void hazel_menu_entry_draw(int32_t entry, int32_t colour) {
  if (entry < 0 || entry >= kHazelMenuEntries) return;
  const HazelMenuText& t = kHazelMenuText[entry];
  // The cell size serves as both the advance and the line height: 16 for the large font, 8 for the
  // small one.
  const int32_t size = t.font == 0 ? 16 : 8;
  DrawText(t, colour, size, size, size, CharOf);
}

void hazel_menu_title_draw(int32_t entry, int32_t colour) {
  if (entry < 0 || entry >= kHazelMenuEntries) return;
  // TitleChar ignores the entry's font number, so an entry can be drawn in the title font whatever
  // its font field says.
  DrawText(kHazelMenuText[entry], colour, 16, 12, 16, TitleChar);
}

void hazel_menu_bands_draw() {
  HazelMenuState& m = hazel_menu;
  // Runs from 0 to 127 and starts again, one step a drawn frame; both movements below are built to
  // repeat over 128 steps.
  m.band_counter = int16_t((m.band_counter + 1) & 127);
  const int32_t W = hazel_render.display_width, H = hazel_render.display_height;
  // Works on a copy, since the base quad is shared by every piece, and moves it from display
  // coordinates to the centre origin.
  auto put = [&](const HazelSpriteDescription& base, int32_t x, int32_t y) {
    HazelSpriteDescription d = base;
    for (auto& corner : d.xy) {
      corner[0] = int16_t(corner[0] + x - W / 2);
      corner[1] = int16_t(corner[1] + y - H / 2);
    }
    hazel_prim_sprite(d, kBandLayer);
  };
  if (Rotated()) {
    // A grid of 4 x 4 cells drifting a cell each 128 frames.
    const int32_t shift = m.band_counter * 40 / 128;
    for (int32_t i = 0; i < 4; ++i) {
      for (int32_t j = 0; j < 4; ++j) put(kHazelBandQuads[1], 48 + 40 * i + shift - 20, 40 + 40 * j + shift - 20);
    }
    return;
  }
  // Two bands 192 apart, moving down through 384 lines in 128 frames.
  for (int32_t b = 0; b < 2; ++b) {
    // Three lines a frame make exactly 384 over the counter's 128 steps, so the wrap causes no
    // jump: band 0 goes from -40 to 341 and then back to -40. Three pieces 112 apart span 336,
    // more than the 320 of the wide display.
    const int32_t y = (m.band_counter * 3 + 192 * b) % 384 - 40;
    for (int32_t k = 0; k < 3; ++k) put(kHazelBandQuads[0], 112 * k, y);
  }
}

void hazel_options_draw(int32_t item) {
  const bool rotated = Rotated();
  hazel_menu_title_draw(0, 4);
  for (int32_t i = 0; i < kItems; ++i) {
    // The label and the value of the selected item change colour together.
    const int32_t colour = i == item ? 7 : 0;
    hazel_menu_entry_draw(rotated ? kItemLabelsRotated[i] : kItemLabels[i], colour);
    hazel_menu_entry_draw(rotated ? kItemValuesRotated[i] : kItemValues[i], colour);
  }
  hazel_menu_entry_draw(7, 0);
}

void hazel_options_frame(int32_t frames, int32_t item) {
  for (int32_t f = 0; f < frames; ++f) {
    // The wait comes before the drawing, so on return the sprites of the current frame have been
    // issued and the caller can handle input in that same frame.
    hazel_task_wait(1);
    hazel_menu_bands_draw();
    hazel_options_draw(item);
  }
}

void hazel_menu_set_stock(int32_t n) {
  // The leading space puts the single digit under the units of the two-digit values. Option 0
  // shows 1 and option 3 shows 4.
  g_values[kStock][0] = kHazelGlyphSpace;
  g_values[kStock][1] = int16_t((n + 1) % 10);
  g_values[kStock][2] = kHazelGlyphEnd;
}
void hazel_menu_set_number(int32_t n) { TwoDigits(g_values[kNumber], n); }
void hazel_menu_set_volume(int32_t n) { TwoDigits(g_values[kVolume], n); }
void hazel_menu_set_se_volume(int32_t n) { TwoDigits(g_se_volume, n); }
// A mode outside 0-2 shows the first name rather than reading past the list.
void hazel_menu_set_mode(int32_t mode) { Copy(g_values[kMode], kModeNames[size_t(mode >= 0 && mode <= 2 ? mode : 0)]); }
void hazel_menu_set_remix(int32_t flag) { Copy(g_values[kRemix], flag != 0 ? kOn : kOff); }
void hazel_menu_set_vibration(int32_t flag) { Copy(g_values[kVibrationValue], flag != 0 ? kOn : kOff); }

// Has to run before the first frame of the options screen, and again after any change that should
// show.
void hazel_menu_values_from_live() {
  const HazelOptionRecord& live = hazel_live_options;
  hazel_menu_set_stock(live.ship_stock);
  hazel_menu_set_number(hazel_menu.number);
  hazel_menu_set_volume(live.music_volume);
  hazel_menu_set_se_volume(live.effect_volume);
  hazel_menu_set_mode(live.display_mode);
  hazel_menu_set_remix(live.remix);
  hazel_menu_set_vibration(live.vibration);
}

void hazel_keyconfig_names() {
  for (int32_t p = 0; p < 2; ++p) {
    for (int32_t b = 0; b < kRows; ++b) {
      const uint16_t f = hazel_live_options.buttons[p][b];
      // Codes above 4 show the blank function, the last name of the list.
      Copy(g_functions[8 * p + b], kFunctionNames[f <= 4 ? f : 4]);
    }
  }
}

void hazel_keyconfig_draw(int32_t frames, int32_t row1, int32_t row2, int32_t input_kind) {
  // The two input kinds use different colours for the normal and the selected rows, so the screen
  // tells them apart.
  const int32_t normal = input_kind == 0 ? 0 : 5, selected = input_kind == 0 ? 7 : 1;
  const int32_t rows[2] = {row1, row2};
  for (int32_t f = 0; f < frames; ++f) {
    hazel_task_wait(1);
    if (hazel_menu.bands != 0) hazel_menu_bands_draw();
    hazel_menu_title_draw(24, 4);
    hazel_menu_entry_draw(25, 0);
    hazel_menu_entry_draw(26, 0);
    for (int32_t p = 0; p < 2; ++p) {
      for (int32_t b = 0; b < kRows; ++b) {
        // Each player has a row of their own, and it marks both the button's name and its
        // function.
        const int32_t colour = b == rows[p] ? selected : normal;
        hazel_menu_entry_draw(27 + 8 * p + b, colour);
        hazel_menu_entry_draw(43 + 8 * p + b, colour);
      }
    }
    hazel_menu_entry_draw(7, 0);
  }
}

void hazel_options_task() {
  HazelOptionRecord& live = hazel_live_options;
  HazelMenuState& m = hazel_menu;
  F().screen_dark = 1;
  F().options_open = 1;
  hazel_text_layer_clear();
  hazel_objects_clear();
  F().draw_enable = 0;
  F().at_title = 0;
  hazel_records_from_game(live);
  // Taken after the live record is filled from the game and before any edit, so it keeps the mode
  // the screen opened with for Rotated and Close.
  hazel_working_options = live;
  m.item = 0;
  m.number = 0;
  m.cooldown = 0;
  m.band_counter = 0;
  hazel_menu_values_from_live();
  hazel_fade_start(hazel_fade_in_task, kFadeFrames);
  WaitFade(m.item);
  for (;;) {
    hazel_options_frame(1, m.item);
    const uint16_t pressed = Pressed();
    if (m.cooldown != 0) --m.cooldown;
    // Moving comes before START, and START before the item's own input, so one frame handles just
    // one of them. Up wins over down.
    if ((pressed & (kUp | kDown)) != 0) {
      // Leaving the sound test silences its tune first; the cursor moves once the fade is over.
      if (m.item == kItemSoundTest) MusicFadeAndStop(m.item);
      m.item = int16_t(Step(m.item, (pressed & kUp) != 0 ? -1 : 1, kItems));
      hazel_se_play_menu(kSoundMove);
    } else if ((pressed & kStart) != 0) {
      Close(m.item);
    } else {
      ItemInput(m.item, pressed);
    }
    // The texts are rebuilt each frame whether or not anything changed, so no item has to refresh
    // its own.
    hazel_menu_values_from_live();
  }
}

void hazel_keyconfig_task() {
  const bool stick = hazel_task_argument() != 0;
  HazelMenuState& m = hazel_menu;
  m.rows[0] = m.rows[1] = 0;
  hazel_keyconfig_names();
  for (;;) {
    hazel_keyconfig_draw(1, m.rows[0], m.rows[1], stick ? 1 : 0);
    bool start = false;
    for (int32_t p = 0; p < 2; ++p) {
      const HazelPlayerInput& in = hazel_input.players[p];
      const uint16_t pressed = stick ? in.stick_pressed : in.plain_pressed;
      // START from either player closes the screen for both, but only after both players' input
      // for this frame has been handled.
      start = start || (pressed & kStart) != 0;
      if ((pressed & (kUp | kDown)) != 0) {
        m.rows[p] = int16_t(Step(m.rows[p], (pressed & kUp) != 0 ? -1 : 1, kRows));
        hazel_se_play_menu(kSoundMove);
      } else if (StepValue(hazel_live_options.buttons[p][m.rows[p]], pressed, kFunctions)) {
        hazel_se_play_menu(kSoundMove);
        // The buffers hold copies of the names, so they have to be rewritten after a change to the
        // map.
        hazel_keyconfig_names();
      }
    }
    if (start) {
      hazel_se_play_menu(kSoundDecide);
      // The screen stays up for 31 more frames without reading input. Ending the task then frees
      // its slot, which lets the waiting options task go on. The changed maps are already in the
      // live record, so there is nothing to store here.
      hazel_keyconfig_draw(31, m.rows[0], m.rows[1], stick ? 1 : 0);
      hazel_task_end();
    }
  }
}
