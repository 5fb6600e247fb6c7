// The ending's pool C objects: the director who speaks the ceremony and
// waits for a hero to step up (type 35), the crown that sinks onto the
// scene (33), the villagers who watch and cheer (34), the flash (46); the
// pictures of the staff roll, piece by piece, each fading in and out with
// its palette line (47); the approach marker (48); the plates that slide
// across the screen, a boss's entrance title (49) and a screen's caption
// (50). Their animations are ours, over the pictures of the props, the
// heroes, the enemies and the gallery.
#include "titles/birch/data/ending_sprites.h"
#include "titles/birch/data/prop_sprites.h"
#include "titles/birch/objects/effect_kit.h"
#include "titles/birch/objects/ending_scene.h"
#include "titles/birch/objects/frame_records.h"
#include "titles/birch/objects/stages.h"

// Counts the times ChoiceSetUp found no free record for its centre piece; the scene goes on
// without one.
BirchEndingDiagnostics birch_ending_diag;

namespace {

using namespace birch;
using namespace birch::kit;
namespace pr = birch::props;
namespace es = birch::ending_sprites;

// ---- Animations ---------------------------------------------------------------------------

struct Look {
  uint16_t tile;
  uint8_t w, h, part_list, palette;
};
// One frame of an animation: what to show and for how many ticks.
struct Shot {
  Look look;
  uint32_t ticks;
  uint8_t index = 0;  // the frame byte +39 (bit 7 ends a flash)
};

Look Prop(uint32_t picture) {
  const pr::PropPictureSpot& s = pr::PropSpot(picture);
  return {s.tile, s.kind.w, s.kind.h, s.kind.part_list, s.palette};
}
Look Ending(uint32_t picture) {
  const es::Spot& s = es::EndingSpot(picture);
  return {s.tile, s.w, s.h, s.part_list, s.palette};
}

enum EndingAnim : uint32_t {
  kAnimCrown, kAnimWalk, kAnimStand, kAnimCheer, kAnimHopFlash, kAnimSkyFlash, kAnimMarker, kEndingAnims
};

// Holds the frame records together with the addresses found while building them: one for each
// EndingAnim and three tables that birch_anim_select indexes.
struct Area {
  frames::FrameArea<0x1800> frames;
  std::array<uint32_t, kEndingAnims> anims{};
  uint32_t pictures = 0, plates = 0, captions = 0;

  uint32_t Record(const Shot& s, bool last, uint8_t palette) {
    return frames.Record({.part_list = s.look.part_list,
                          .body_box = 0,
                          .index = s.index,
                          .attribute = uint32_t(palette | (s.look.w - 1) << 8 | (s.look.h - 1) << 12),
                          .ticks = s.ticks,
                          .piece = true,
                          .tile = s.look.tile},
                         last);
  }
  // Lays the shots down one after another and closes them with a jump: back to the first for a
  // loop, or to the last, so that a finished animation stays on its final frame. A palette of 0 or
  // more replaces that of every shot.
  uint32_t Chain(std::initializer_list<Shot> shots, bool loops, int palette = -1) {
    const uint32_t first = frames.Here();
    uint32_t last = 0;
    size_t n = 0;
    for (const Shot& s : shots) last = Record(s, ++n == shots.size(), palette < 0 ? s.look.palette : uint8_t(palette));
    frames.Jump(loops ? first : last);
    return first;
  }
};

// The staff roll's pictures: a boss at the centre (its own colours) among
// its troops (a shared line), seven pictures.
struct Piece {
  int16_t x, z;
  uint8_t line, facing, fade, unread;
  int16_t delay;
};

}  // namespace

// X, Z, palette line, facing, fade flag, a byte not read, delay.
const BirchPicturePiece BirchPicturePieceTable[47] = {
    // The masked man among knights.
    {176, 48, 19, 0, 1, 0, 34}, {40, 48, 8, 0, 1, 0, 1}, {88, 40, 8, 0, 0, 0, 1}, {128, 24, 8, 0, 0, 0, 1},
    {232, 32, 8, 32, 0, 0, 1}, {280, 40, 8, 32, 0, 0, 1}, {328, 48, 8, 32, 0, 0, 1},
    // The red captain among wolves.
    {192, 56, 21, 0, 1, 0, 34}, {56, 40, 9, 0, 1, 0, 1}, {96, 72, 9, 0, 0, 0, 1}, {120, 28, 9, 0, 0, 0, 1},
    {264, 28, 9, 32, 0, 0, 1}, {296, 72, 9, 32, 0, 0, 1}, {336, 40, 9, 32, 0, 0, 1},
    // The brawlers' chief among the spoils.
    {192, 48, 17, 0, 1, 0, 34}, {64, 40, 10, 0, 1, 0, 1}, {104, 64, 10, 0, 0, 0, 1}, {136, 24, 10, 0, 0, 0, 1},
    {248, 24, 10, 0, 0, 0, 1}, {280, 64, 10, 0, 0, 0, 1}, {320, 40, 10, 0, 0, 0, 1},
    // The brute among ogres.
    {192, 56, 15, 0, 1, 0, 34}, {64, 40, 11, 0, 1, 0, 1}, {112, 72, 11, 0, 0, 0, 1}, {272, 72, 11, 32, 0, 0, 1},
    {320, 40, 11, 32, 0, 0, 1}, {144, 24, 11, 0, 0, 0, 1},
    // The blue captain among bandits.
    {184, 56, 20, 0, 1, 0, 34}, {48, 48, 12, 0, 1, 0, 1}, {96, 32, 12, 0, 0, 0, 1}, {136, 72, 12, 0, 0, 0, 1},
    {240, 72, 12, 32, 0, 0, 1}, {280, 32, 12, 32, 0, 0, 1}, {328, 48, 12, 32, 0, 0, 1},
    // The thrower among horses.
    {168, 88, 18, 0, 1, 0, 34}, {56, 56, 24, 0, 1, 0, 1}, {104, 32, 24, 0, 0, 0, 1}, {152, 24, 24, 0, 0, 0, 1},
    {232, 32, 24, 32, 0, 0, 1}, {280, 56, 24, 32, 0, 0, 1}, {320, 24, 24, 32, 0, 0, 1},
    // The warlord among boars.
    {288, 56, 14, 32, 1, 0, 34}, {48, 56, 25, 0, 1, 0, 1}, {96, 32, 25, 0, 0, 0, 1}, {144, 64, 25, 0, 0, 0, 1},
    {200, 40, 25, 0, 0, 0, 1}, {272, 32, 25, 32, 0, 0, 1},
};

// X offsets from the camera, by variant, going outwards from the middle on alternate sides, so a
// small group still stands around the centre.
const int16_t BirchEndingFigurePlaces[8] = {160, 224, 112, 288, 56, 344, 32, 368};
// Camera-relative X marks: row 0 falls for plates that move left, row 1 rises for those that move
// right. Move relies on that order, since it tests only the next mark.
const int16_t BirchPlateMarks[2][5] = {{400, 272, 16, -104, -240}, {-16, 96, 368, 496, 528}};

namespace {

const Area kArea = [] {
  Area a;
  a.anims[kAnimCrown] = a.Chain({{Prop(pr::kCrown), 12}, {Prop(pr::kCrownGlow), 4}}, true);
  a.anims[kAnimWalk] = a.Chain({{Ending(es::kVillagerWalkA), 8}, {Ending(es::kVillagerWalkB), 8}}, true);
  a.anims[kAnimStand] = a.Chain({{Ending(es::kVillager), 60}}, true);
  a.anims[kAnimCheer] = a.Chain({{Ending(es::kVillagerCheerA), 10}, {Ending(es::kVillagerCheerB), 10}}, true);
  // Only the last shot has 0x80 in its index byte; birch_pc_scene_flash looks for that bit to know
  // when to free itself.
  a.anims[kAnimHopFlash] =
      a.Chain({{Ending(es::kFlashA), 4}, {Ending(es::kFlashB), 4}, {Ending(es::kFlashA), 4}, {Ending(es::kFlashB), 4, 0x80}},
              false);
  a.anims[kAnimSkyFlash] = a.Chain({{Ending(es::kStarA), 6},
                                    {Ending(es::kStarB), 6},
                                    {Ending(es::kStarA), 6},
                                    {Ending(es::kStarB), 6},
                                    {Ending(es::kStarA), 6},
                                    {Ending(es::kStarB), 6, 0x80}},
                                   false);
  a.anims[kAnimMarker] = a.Chain({{Ending(es::kMarkerA), 6}, {Ending(es::kMarkerB), 6}}, true);
  // One still frame a piece, its portrait in its picture's line.
  std::array<uint32_t, es::kPieces> pieces{};
  for (uint32_t v = 0; v < es::kPieces; ++v) {
    // The palette 0 here is never used, because Chain is given the piece's own line from the
    // table, the same line that Fade works on.
    const Look look = {es::PortraitTile(v), es::kPortraitSide, es::kPortraitSide, uint8_t(es::kPortraitPartList), 0};
    pieces[v] = a.Chain({{look, 60}}, true, BirchPicturePieceTable[v].line);
  }
  a.pictures = a.frames.Table({pieces[0],  pieces[1],  pieces[2],  pieces[3],  pieces[4],  pieces[5],  pieces[6],
                               pieces[7],  pieces[8],  pieces[9],  pieces[10], pieces[11], pieces[12], pieces[13],
                               pieces[14], pieces[15], pieces[16], pieces[17], pieces[18], pieces[19], pieces[20],
                               pieces[21], pieces[22], pieces[23], pieces[24], pieces[25], pieces[26], pieces[27],
                               pieces[28], pieces[29], pieces[30], pieces[31], pieces[32], pieces[33], pieces[34],
                               pieces[35], pieces[36], pieces[37], pieces[38], pieces[39], pieces[40], pieces[41],
                               pieces[42], pieces[43], pieces[44], pieces[45], pieces[46]});
  // The boss plates: two halves a stage (variant x 8 + stage), the same
  // for every stage, each gleaming on at every mark it passes; variant 0
  // slides in higher (Y 128) than variant 1.
  uint32_t halves[2] = {};
  for (uint32_t v = 0; v < 2; ++v) {
    const uint32_t half = v == 0 ? es::kBossPlateTop : es::kBossPlateBottom;
    halves[v] = a.Chain({{Ending(half), 1}, {Ending(half + 1), 1}, {Ending(half + 2), 1}, {Ending(half + 3), 1},
                         {Ending(half + 4), 1}},
                        false, es::kPlatePalette);
  }
  const uint32_t t = halves[0], b = halves[1];
  a.plates = a.frames.Table({t, t, t, t, t, t, t, t, b, b, b, b, b, b, b, b});
  std::array<uint32_t, 4> captions{};
  // Four copies of one picture: Move ticks a plate at each mark it passes, and for captions that
  // must change nothing on screen.
  for (uint32_t c = 0; c < 4; ++c)
    captions[c] = a.Chain({{Ending(es::kCaptionPlate + c), 1}, {Ending(es::kCaptionPlate + c), 1},
                           {Ending(es::kCaptionPlate + c), 1}, {Ending(es::kCaptionPlate + c), 1}},
                          false, es::kPlatePalette);
  a.captions = a.frames.Table({captions[0], captions[1], captions[2], captions[3]});
  return a;
}();

// ---- Shared steps -----------------------------------------------------------------------------

void Restart(uint32_t o, EndingAnim anim) { kit::Restart(o, kArea.anims[anim]); }
// Does what kit::Select does, but with a table's address, because the tables in kArea have no
// PropTable number.
void SelectIn(uint32_t o, uint32_t table, uint32_t entry) {
  cpu.a4 = table;
  cpu.d0 = entry;
  Call(o, birch_anim_select);
}
void Show(uint32_t o) { Draw3(o); }
void TickShow(uint32_t o) {
  Tick(o);
  Draw3(o);
}
void Begin(uint32_t o) {
  wr16(o + kStatus, 259);
  wr8(o + kExtraDraw, 0);
}
// These place an object on a whole pixel: the shift puts the value in the high word and clears the
// fraction.
void SetX(uint32_t o, int32_t x) { wr32(o + kX, uint32_t(x) << 16); }
void SetY(uint32_t o, int32_t y) { wr32(o + kY, uint32_t(y) << 16); }
void SetZ(uint32_t o, int32_t z) { wr32(o + kZ, uint32_t(z) << 16); }

// Captions (game messages) and the typed texts of the text table.
void Caption(uint32_t message) { birch_print_big(message); }
// Creating the task may change a0, so it is put back for the caller. The typing flag is raised at
// once, so that a wait step cannot take the text for finished before its task has run.
void TypedText(uint32_t text) {
  const uint32_t a0 = cpu.a0;
  birch_create(11, birch_routine_task_41, 0, text);
  cpu.a0 = a0;
  birch_kernel.typing = 1;
}

// ---- Type 33: the crown sinking onto the scene --------------------------------------------------

constexpr uint32_t kPropStep = kSubroutine;

void PropRest(uint32_t o) {
  wr8(o + kPropStep, 4);
  TickShow(o);
}

// Sinks one pixel a frame from the height its maker gave it, and seems to grow solid on the way by
// being drawn more and more often.
void PropSink(uint32_t o) {
  const int32_t y = Y(o);
  if (y == 0) {
    wr8(o + kExtraDraw, 0);
    return PropRest(o);
  }
  const int32_t now = y - 1;
  wr16(o + kYi, uint16_t(now));
  // Above 128 it is drawn on every eighth height, above 48 on every fourth, then on every second:
  // 136, 128, 124 and 46 show, 127 does not. PropRest then draws it on every frame.
  const int32_t every = now > 128 ? 8 : now > 48 ? 4 : 2;
  if (now % every == 0) Show(o);
}

}  // namespace

void birch_pc_descending_prop() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kPropStep)) {
    case 0:
      Begin(o);
      wr8(o + kExtraDraw, 1);
      wr8(o + kPropStep, 2);
      SetX(o, ScrollX() + 144);
      SetZ(o, 48);
      Restart(o, kAnimCrown);
      return PropSink(o);
    case 2: return PropSink(o);
    default: return PropRest(o);
  }
}

// ---- Type 34: the villagers ----------------------------------------------------------------------

namespace {

constexpr uint32_t kFigureStep = kSubroutine;
constexpr uint32_t kTargetX = 180, kCueSeen = 182, kPosed = 184, kSoundWait = 186, kCheerState = 188;

// A new scene cue sets off the cheer. Villagers already in place, who cheer from the start, wait
// 90 frames and then only variant 0 makes the sound; those who walked in change animation and
// sound at once.
void FigureReact(uint32_t o) {
  if (birch_scene_cue != 0) {
    if (rd8(o + kSubvariant) != 0) {
      // The cue must differ from the one noted when the villager was placed, so an old cue still
      // standing does not count as new. The state never returns to 0 here, so this happens once.
      if (rd16(o + kCheerState) == 0 && birch_scene_cue != rd8(o + kCueSeen)) {
        wr8(o + kCueSeen, birch_scene_cue);
        wr16(o + kSoundWait, 90);
        wr16(o + kCheerState, 1);
      } else if (rd16(o + kCheerState) == 1 && Down16(o + kSoundWait) && rd8(o + kVariant) == 0) {
        birch_sound(96);
        wr16(o + kCheerState, 2);
      }
    } else if (rd8(o + kPosed) == 0) {
      birch_sound(96);
      wr8(o + kPosed, 1);
      Restart(o, kAnimCheer);
    }
  }
  TickShow(o);
}

}  // namespace

void birch_pc_ending_figure() {
  const uint32_t o = cpu.a0;
  const bool walking = rd8(o + kSubvariant) == 0;
  switch (rd8(o + kFigureStep)) {
    case 0: {
      // Walkers stay undrawn until the timer set by their maker runs out, which lets a group come
      // in one by one.
      if (walking && !Down8(o + kTimer)) return;
      Begin(o);
      SetY(o, 0);
      wr16(o + kSoundWait, 0);
      wr16(o + kCheerState, 0);
      wr8(o + kPosed, 0);
      const bool left = rd8(o + kFacing) == 32;
      // Facing 32 means walking left, so the villager enters at the right edge, 384 pixels from
      // the camera; the others enter at the left edge.
      SetX(o, ScrollX() + (left ? 384 : 0));
      wr8(o + kDirection, left ? 24 : 8);
      wr32(o + kStepTable, BirchStepTable(4));
      wr16(o + kTargetX, uint16_t(ScrollX() + BirchEndingFigurePlaces[rd8(o + kVariant) & 7]));
      if (!walking) {
        wr32(o + kX, uint32_t(rd16(o + kTargetX)) << 16);
        // Noting the present cue means that only a later change starts the delayed cheer.
        wr8(o + kCueSeen, birch_scene_cue);
        Restart(o, kAnimCheer);
        wr8(o + kFigureStep, 4);
        return FigureReact(o);
      }
      Restart(o, kAnimWalk);
      wr8(o + kFigureStep, 2);
      return Show(o);
    }
    case 2: {
      const int32_t target = sx16(rd16(o + kTargetX));
      const bool left = rd8(o + kFacing) == 32;
      // Reaching the target exactly still takes another step, so a walker stops just past it, and
      // a step that jumps over the target also ends the walk.
      if (left ? X(o) >= target : X(o) <= target) {
        Call(o, birch_obj_step_dir);
        return TickShow(o);
      }
      Restart(o, kAnimStand);
      wr8(o + kCueSeen, birch_scene_cue);
      wr8(o + kFigureStep, 4);
      return FigureReact(o);
    }
    default: return FigureReact(o);
  }
}

// ---- Type 35: the director -------------------------------------------------------------------------

namespace {

// Phases and script steps both count in twos, so RunStep halves the step byte to get its index.
constexpr uint32_t kPhase = kSubroutine, kScriptStep = kWork4;
constexpr uint32_t kChoiceTime = 176, kScript = 180, kTextWait = 184, kCentre = 186;
enum Phase : uint8_t { kOpening = 0, kChoiceSetUp = 2, kChoice = 4, kScripted = 6, kClose = 8, kLast = 10 };

enum StepKind : uint8_t { kText, kWait, kTaker, kEnd };
// Scripts are built from these: a text to show and type, a wait for it to be read, the request for
// a taker, and an end mark.
struct ScriptStep {
  StepKind kind;
  uint8_t caption, text;
  uint16_t wait;  // 0: the wait keeps its 240
};
using S = ScriptStep;
constexpr S T(uint8_t c, uint8_t t, uint16_t w = 0) { return {kText, c, t, w}; }
constexpr S W{kWait, 0, 0, 0}, kTake{kTaker, 0, 0, 0}, kDone{kEnd, 0, 0, 0};

// Has no end mark: RunStep also reports the end once the step number reaches the count.
const ScriptStep kOpeningSteps[] = {T(100, 107), W};
const ScriptStep kScript0[] = {T(100, 108, 200), W, kTake, W, T(101, 109), W, kDone};
const ScriptStep kScript1[] = {T(102, 110), W, T(102, 117), W, T(100, 112),      W,    kTake,
                               W,           T(109, 113, 120), W, T(101, 109), W, kDone};
const ScriptStep kScript2[] = {T(101, 114), W, T(101, 115), W, kDone};
const ScriptStep kScript3[] = {T(103, 111), W, T(103, 118), W, T(100, 112),      W,    kTake,
                               W,           T(109, 113, 120), W, T(101, 109), W, kDone};

struct Script {
  const ScriptStep* steps;
  uint32_t count;
};
template <size_t N>
constexpr Script Of(const ScriptStep (&s)[N]) {
  return {s, N};
}
constexpr Script kScripts[4] = {Of(kScript0), Of(kScript1), Of(kScript2), Of(kScript3)};

void NextStep(uint32_t o) { wr8(o + kScriptStep, rd8(o + kScriptStep) + 2); }

// Runs one step of a script; true when the script is over.
bool RunStep(uint32_t o, const Script& s) {
  const uint32_t n = rd8(o + kScriptStep) / 2;
  if (n >= s.count) return true;
  const ScriptStep& step = s.steps[n];
  switch (step.kind) {
    case kText:
      Caption(step.caption);
      TypedText(step.text);
      if (step.wait != 0) wr16(o + kTextWait, step.wait);
      NextStep(o);
      return false;
    // Waits for the typing to finish before the reading time starts, then puts 240 back, so a text
    // with its own time, such as 200, affects only the wait after it.
    case kWait:
      if (birch_kernel.typing != 0) return false;
      if (!Down16(o + kTextWait)) return false;
      Caption(95);
      wr16(o + kTextWait, 240);
      NextStep(o);
      return false;
    case kTaker:
      // 128 has bit 7 set, the bit that Choice reads as nobody having stepped up.
      birch_ending_taker = 128;
      NextStep(o);
      return false;
    // The end mark does not advance, so the caller has to reset the step before it starts another
    // script.
    default: return true;
  }
}

void ChoiceSetUp(uint32_t o) {
  birch_scene_cue = 0;
  uint32_t handle = 0;
  if (const uint32_t c = TakeC()) {
    // The whole record is cleared first, so nothing from the object that used it before is left in
    // the fields not set below.
    for (uint32_t b = 0; b < kObjectBytes; ++b) wr8(c + b, 0);
    wr8(c + kStatus, 1);
    wr8(c + kType, 19);
    wr8(c + kVariant, 255);
    wr8(c + kSubvariant, 5);
    SetX(c, 146);
    SetY(c, 80);
    SetZ(c, 32);
    wr8(c + kFacing, 0);
    handle = BirchHandleOf(c);
  } else {
    // No record for the centre piece: nothing to send away later.
    ++birch_ending_diag.no_centre_piece;
  }
  // The handle is stored even when it is 0, which tells EndChoice that there is nothing to send
  // away.
  wr16(o + kCentre, handle);
  wr8(o + kPhase, kChoice);
}

void EndChoice(uint32_t o) {
  Caption(98);
  const uint32_t handle = rd16(o + kCentre);
  if (handle != 0) {
    // The record may have been freed and given to another object since then, so its status and
    // type are checked before its routine is changed.
    const uint32_t c = BirchHandleAddr(handle);
    // Only a centre piece still in play is sent away.
    if (rd8(c + kStatus) != 0 && rd8(c + kType) == 19) wr8(c + kRoutine, 4);
  }
  // A taker of 0, 1 or 2 gives script 1, 2 or 3, and 255 wraps to script 0. Only the low two bits
  // are used later, so 128 also plays script 1.
  wr8(o + kScript, uint8_t(birch_ending_taker + 1));
  wr8(o + kScriptStep, 0);
  wr8(o + kPhase, kScripted);
}

void Scripted(uint32_t o) {
  if (!RunStep(o, kScripts[rd8(o + kScript) & 3])) return;
  // This is the cue the villagers answer with their cheer, so it comes only when the speech is
  // over.
  birch_scene_cue = 1;
  // The players still in the game go on to the name entry.
  birch_sys.entry_players = birch_ending_players;
  wr8(o + kScriptStep, 0);
  wr8(o + kPhase, kClose);
}

// Stays in this phase while bit 7 of the taker is set and time is left. Once a taker is set or the
// time is up, the script starts on the same frame.
void Choice(uint32_t o) {
  if ((birch_ending_taker & 0x80) != 0) {
    // While a claim is being made the countdown stands still, so it cannot run out in the middle
    // of one.
    if (birch_ending_claim != 0) return;
    if (!Down16(o + kChoiceTime)) {
      // Bit 4 of the time left switches the caption every 16 frames, which makes it blink.
      Caption((rd16(o + kChoiceTime) & 0x10) != 0 ? 97 : 98);
      return;
    }
  }
  EndChoice(o);
  Scripted(o);
}

void DirectorPhase(uint32_t o) {
  switch (rd8(o + kPhase)) {
    case kOpening:
      if (RunStep(o, Of(kOpeningSteps))) {
        wr8(o + kScriptStep, 0);
        wr8(o + kPhase, kChoiceSetUp);
      }
      return;
    case kChoiceSetUp: return ChoiceSetUp(o);
    case kChoice: return Choice(o);
    case kScripted: return Scripted(o);
    case kClose:
      Caption(95);
      wr8(o + kPhase, kLast);
      return;
    default: return;
  }
}

}  // namespace

void birch_pc_ending_director() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    Begin(o);
    wr8(o + kRoutine, 2);
    wr8(o + kPhase, kOpening);
    wr8(o + kScriptStep, 0);
    wr8(o + kScript, 0);
    SetX(o, 96);
    SetZ(o, 48);
    SetY(o, 0);
    wr8(o + kFacing, 0);
    // Both times are set before the first phase: 300 frames for the choice, and 240 for the
    // opening text, which brings no wait of its own.
    wr16(o + kChoiceTime, 300);
    wr16(o + kTextWait, 240);
    kit::Restart(o, pr::kAnimSceneFigure);
  }
  // Drawn without a tick, so the director holds the first frame of his animation.
  Show(o);
  DirectorPhase(o);
}

// ---- Type 46: the flash --------------------------------------------------------------------------

void birch_pc_scene_flash() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    Begin(o);
    wr8(o + kRoutine, 2);
    if (rd8(o + kSubvariant) == 0) {
      SetX(o, ScrollX() + 160);
      SetZ(o, 48);
      SetY(o, 12);
      wr8(o + kTimer, 0);
      Restart(o, kAnimHopFlash);
      birch_sound(59);
    } else {
      SetX(o, ScrollX() + 256);
      SetZ(o, 0);
      SetY(o, 184);
      wr8(o + kTimer, 60);
      Restart(o, kAnimSkyFlash);
    }
  }
  // The sky flash waits 60 frames unseen; the other starts on this same call, its timer being 0.
  if (rd8(o + kTimer) != 0) {
    wr8(o + kTimer, rd8(o + kTimer) - 1);
    return;
  }
  // The bit is tested before the tick, so the marked last frame is drawn once and the object goes
  // on the next call.
  if ((rd8(o + kFrameB39) & 0x80) != 0) return FreeC(o);
  TickShow(o);
}

// ---- Type 47: a piece of a staff-roll picture ------------------------------------------------------

namespace {

constexpr uint32_t kLine = 44, kFades = 88;

// Uses the same task routine as the typed texts, entered at state 4 when a picture appears and 6
// when it leaves, with the palette line where the text number would be.
void Fade(uint32_t o, uint32_t state) {
  const uint32_t a0 = cpu.a0;
  birch_create(11, birch_routine_task_41, state, rd8(o + kLine));
  cpu.a0 = a0;
}

}  // namespace

void birch_pc_ending_picture() {
  const uint32_t o = cpu.a0;
  const uint32_t v = rd8(o + kVariant);
  // Must come before the row is read, as the table has 47 entries.
  if (v >= 47) return FreeC(o);
  const BirchPicturePiece& row = BirchPicturePieceTable[v];
  if (rd8(o + kRoutine) == 0) {
    if (rd8(o + kSubroutine) == 0) {
      wr8(o + kStatus, 3);
      wr8(o + kExtraDraw, 0);
      SetX(o, row.x);
      SetY(o, 0);
      SetZ(o, row.z);
      wr8(o + kLine, row.line);
      wr8(o + kFacing, row.facing);
      wr8(o + kFades, row.fade);
      // A boss waits 34 frames and its troops 1, so the troops appear first.
      wr16(o + kTimer, uint16_t(row.delay));
      wr8(o + kSubroutine, 2);
      return;
    }
    if (!Down16(o + kTimer)) return;
    wr8(o + kRoutine, 2);
    wr8(o + kSubroutine, 0);
    wr16(o + kTimer, 340);
    // Pieces that share a palette line must not each fade it: in every group only the boss and the
    // first of the troops have the flag, one for each line.
    if (rd8(o + kFades) != 0) Fade(o, 4);
    SelectIn(o, kArea.pictures, v);
    return Show(o);
  }
  if (rd8(o + kSubroutine) == 0) {
    if (Down16(o + kTimer)) {
      // The piece is still drawn for these last 40 frames, while its line fades, and is freed only
      // afterwards.
      wr16(o + kTimer, 40);
      wr8(o + kSubroutine, 2);
      if (rd8(o + kFades) != 0) Fade(o, 6);
    }
    return Show(o);
  }
  if (Down16(o + kTimer)) return FreeC(o);
  Show(o);
}

// ---- Type 48: the approach marker --------------------------------------------------------------------

void birch_pc_approach_marker() {
  const uint32_t o = cpu.a0;
  const uint32_t master = BirchHandleAddr(rd16(o + kWork58));
  // The marker lives only as long as its master. A handle of 0 is tested too, since it names no
  // master whose status could be trusted.
  if (rd16(o + kWork58) == 0 || rd8(master + kStatus) == 0) return FreeC(o);
  const uint32_t target_handle = rd16(master + kTarget);
  // Run on every frame, so the marker keeps up with a moving target and with changes in its
  // master's offsets. With no target it stays where it was.
  auto place = [&] {
    if (target_handle == 0) return;
    const uint32_t t = BirchHandleAddr(target_handle);
    if (rd8(o + kVariant) == 0) {
      SetZ(o, Z(t) + sx16(rd16(master + kWork174)));
      SetX(o, X(t) + sx16(rd16(master + kApproachDx)));
    } else {
      SetZ(o, Z(t));
      SetX(o, X(t) + sx16(rd16(master + kApproachDx2)));
    }
  };
  if (rd8(o + kRoutine) == 0) {
    wr16(o + kStatus, 259);
    wr8(o + kRoutine, 2);
    wr8(o + kFacing, 0);
    wr8(o + kCarrier, 0);
    wr8(o + kExtraDraw, 0);
    SetY(o, 0);
    place();
    Restart(o, kAnimMarker);
  } else {
    place();
    TickChained(o);
  }
  Call(o, birch_display3_push);
}

// ---- Types 49 and 50: the plates ------------------------------------------------------------------

namespace {

constexpr uint32_t kPlateStep = kSubroutine, kPlateTime = 176, kMark = 178;
enum PlateStep : uint8_t { kSlideIn = 0, kHold = 2, kSlideOn = 4 };

void FollowCamera(uint32_t o) {
  // Adds the camera's own movement, so a plate keeps its place on the screen while the field
  // scrolls.
  const int32_t moved = sx16(rd16(A5() + kCameraX)) - sx16(rd16(A5() + kCameraXBefore));
  SetX(o, X(o) + moved);
}

// A plate moves and, on reaching its next mark, shows its next frame.
void Move(uint32_t o, int32_t by, bool right) {
  SetX(o, X(o) + (right ? by : -by));
  // The mark is kept doubled. One mark at most is passed in a call, and after the fifth the plate
  // moves on without changing its frame.
  const uint32_t mark = rd16(o + kMark) / 2;
  if (mark >= 5) return;
  const int32_t at = sx16(rd16(A5() + kCameraX)) + BirchPlateMarks[right ? 1 : 0][mark];
  if (right ? X(o) >= at : X(o) <= at) {
    wr16(o + kMark, rd16(o + kMark) + 2);
    Tick(o);
  }
}

void PlateStart(uint32_t o, int32_t x, int32_t y, uint32_t time) {
  Begin(o);
  wr8(o + kRoutine, 2);
  wr8(o + kFacing, 0);
  wr16(o + kMark, 0);
  wr16(o + kPlateTime, time);
  SetZ(o, 0);
  SetX(o, sx16(rd16(A5() + kCameraX)) + x);
  SetY(o, y);
}

uint32_t Player1Character() { return rd8(A5() + kPlayers + 176); }

}  // namespace

void birch_pc_boss_intro_plate() {
  const uint32_t o = cpu.a0;
  const bool right = rd8(o + kVariant) == 1;
  if (rd8(o + kRoutine) == 0) {
    PlateStart(o, right ? -144 : 528, right ? 96 : 128, 43);
    wr8(o + kPlateStep, kSlideIn);
    SelectIn(o, kArea.plates, (rd8(o + kVariant) & 1) * 8 + (rd8(o + kSubvariant) & 7));
  }
  FollowCamera(o);
  switch (rd8(o + kPlateStep)) {
    case kSlideIn:
      if (Down8(o + kPlateTime)) {
        wr8(o + kPlateTime, 90);
        wr8(o + kPlateStep, kHold);
      } else {
        Move(o, 8, right);
      }
      return Show(o);
    case kHold:
      if (!Down8(o + kPlateTime)) return Show(o);
      // The slide out begins in the same call, so 42 gives 41 moves of 8 pixels, and the plate is
      // freed on the last count without being drawn.
      wr8(o + kPlateTime, 42);
      wr8(o + kPlateStep, kSlideOn);
      [[fallthrough]];
    default:
      if (Down8(o + kPlateTime)) return FreeC(o);
      Move(o, 8, right);
      return Show(o);
  }
}

void birch_pc_caption_plate() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    PlateStart(o, 528, 128, 28);
    wr8(o + kVariant, 0);
    wr8(o + kPlateStep, kSlideIn);
    SelectIn(o, kArea.captions, rd8(o + kSubvariant) & 3);
  }
  FollowCamera(o);
  switch (rd8(o + kPlateStep)) {
    case kSlideIn:
      // The time of 28 gives 27 moves of 12 pixels, since the call that reaches 0 does not move:
      // from 528 the plate stops at 204.
      if (Down16(o + kPlateTime)) {
        wr16(o + kPlateTime, Player1Character() == 2 ? 100 : 60);
        wr8(o + kPlateStep, kHold);
      } else {
        Move(o, 12, false);
      }
      return Show(o);
    case kHold:
      if (!Down16(o + kPlateTime)) return Show(o);
      wr16(o + kPlateTime, 30);
      // Only a plate of subvariant 0 makes a second one, just as it starts to leave. The
      // follow-ups are 2, 1 or 3 for characters 0, 1 and 2, never 0, so the chain ends there.
      // Without a free record the second plate is left out.
      if (rd8(o + kSubvariant) == 0) {
        if (const uint32_t next = TakeC()) {
          for (uint32_t b = 0; b < kObjectBytes; ++b) wr8(next + b, 0);
          wr8(next + kStatus, 1);
          wr8(next + kType, 50);
          constexpr uint8_t kFollowUps[3] = {2, 1, 3};
          wr8(next + kSubvariant, kFollowUps[Player1Character() % 3]);
        }
      }
      wr8(o + kPlateStep, kSlideOn);
      [[fallthrough]];
    default:
      if (Down16(o + kPlateTime)) return FreeC(o);
      Move(o, 8, false);
      return Show(o);
  }
}

// ---- The backgrounds of the ending's scenes ------------------------------------------------------

void birch_ending_bg_setup() { birch_ending_init(); }
void birch_closing_bg_setup() { birch_scroll_regs_set23(); }

void BirchSetEndingObjects(BirchTypeTable& table) {
  // Pool C's types start at entry 48 of the shared table, so type 33 is entry 81.
  table[48 + 33] = birch_pc_descending_prop;
  table[48 + 34] = birch_pc_ending_figure;
  table[48 + 35] = birch_pc_ending_director;
  table[48 + 46] = birch_pc_scene_flash;
  table[48 + 47] = birch_pc_ending_picture;
  table[48 + 48] = birch_pc_approach_marker;
  table[48 + 49] = birch_pc_boss_intro_plate;
  table[48 + 50] = birch_pc_caption_plate;
}
