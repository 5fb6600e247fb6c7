// The large planes, the heavy bomber and the drifting scenery, placeholder
// data of ours on the second object sheet (attribute 0x40): the 2 x 2
// planes the escort's 32-pixel plane (0x40) in their own palettes, the
// bomber the formations' 64-pixel heavy plane (0x80) with the big blasts
// (0xE0, 0xE4), its explosion pieces the blasts 0x18-0x1A; the scenery
// pieces, columns of cloud, the codes their events name on the third
// sheet's second half (attribute 0xA0). y grows up the screen.
#include "titles/sequoia/data/plane_data.h"

#include <array>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

// The 0x40 in each colour is the second object sheet and the low digit tells the four colours
// apart. The templates below repeat that digit, as 0x50 | 1 beside kRed 0x41. kPlane has the value
// 0x40 too, but it is an object code.
constexpr uint8_t kRed = 0x41, kGreen = 0x42, kGrey = 0x43, kGold = 0x44, kPlane = 0x40, kHeavy = 0x80;

using One = sequoia_script::CallStep;
// One step of the given frames, then a call of the numbered routine, so a one-frame script hands
// control over after a single frame. Offsets count 256 to the pixel, as the scenery's one-pixel
// step of -256 shows.
constexpr One Fly(int32_t frames, uint8_t code, uint8_t attr, int32_t dx, int32_t dy, int32_t routine) {
  return sequoia_script::StepAndCall(frames, code, attr, dx, dy, routine);
}
// Makes N scripts alike but for their heading: script k heads in first_dir + k * dir_step, on a
// circle of 32 with 0 up the field and 16 down it. Mind that DirectionScripts takes its arguments
// in another order.
template <size_t N>
constexpr std::array<One, N> Turning(int32_t first_dir, int32_t dir_step, uint8_t code, uint8_t attr, int32_t speed,
                                     int32_t frames, int32_t routine) {
  return sequoia_script::DirectionScripts<N>(frames, routine, code, attr, speed, first_dir, dir_step);
}

// The altitude plane's steps: down the field, low (3) in red, mid (2) in
// grey, high (0) in gold, with the high steps slower.
constexpr uint8_t kStepFlags[kSequoiaAltitudeSteps] = {3, 2, 0, 0, 0, 2, 3, 2, 0, 0, 0, 2};
// Entry k is a one-frame script whose colour and speed come from kStepFlags[k]. The flag itself
// does not go into the script. For k = 2 the flag is 0, giving gold and -160, or 0.625 pixel down;
// for k = 0 it is 3, giving red and -224, or 0.875 pixel.
constexpr std::array<One, kSequoiaAltitudeSteps> AltitudeSteps() {
  std::array<One, kSequoiaAltitudeSteps> a{};
  for (size_t k = 0; k < a.size(); ++k) {
    const uint8_t f = kStepFlags[k];
    a[k] = Fly(1, kPlane, f == 3 ? kRed : f == 2 ? kGrey : kGold, 0, f == 0 ? -160 : -224, 577);
  }
  return a;
}
// A named constant, since the template and the step table keep pointers into its bytes.
constexpr auto kAltitude = AltitudeSteps();
// The rocking plane rises; pose 3 level, lower poses bank left.
constexpr auto kRocking = Turning<8>(-6, 2, kPlane, kGreen, 288, 1, 578);
// The weaving plane: pose p heads in direction 16 + 2p (pose 0 down the
// field, 8 up it).
constexpr auto kWeaving = Turning<16>(16, 2, kPlane, kGrey, 320, 2, 581);
// The opening dive is faster than the poses (384 against 320) and ends in its own routine, 582.
constexpr uint8_t kWeavingStart[] = {SEQ_STEP(24, kPlane, kGrey, 0, -384), SEQ_CALL(582), SEQ_END};
// Has the heading and speed of pose 0 and calls the same routine, 581, so the plane can pass from
// here into the poses without a jump in speed.
constexpr uint8_t kWeavingEntry[] = {SEQ_STEP(8, kPlane, kGrey, 0, -320), SEQ_CALL(581), SEQ_END};
// The low plane: up from below under the players, a climb, a turn and the
// exit up the field.
constexpr uint8_t kLowFlight[] = {SEQ_STEP(1, kPlane, kGold, 0, 256), SEQ_CALL(583), SEQ_END};
constexpr uint8_t kLowClimb[] = {SEQ_STEP(16, kPlane, kGold, 0, 512), SEQ_CALL(584), SEQ_END};
// Written out as bytes because it has two steps before the call, and a CallStep made by Fly has
// one: first up and to the side, then straight up a little slower.
constexpr uint8_t kLowTurn[] = {SEQ_STEP(12, kPlane, kGold, 128, 448), SEQ_STEP(12, kPlane, kGold, 0, 384),
                                SEQ_CALL(585), SEQ_END};
constexpr uint8_t kLowExit[] = {SEQ_STEP(1, kPlane, kRed, 0, 384), SEQ_CALL(586), SEQ_END};
constexpr auto kTrio = Turning<32>(0, 1, kPlane, kRed, 352, 1, 587);
// The bomber: up from below in three stretches, each slower, then its
// headings.
constexpr uint8_t kBomberStart[] = {SEQ_CALL(791), SEQ_END};
// The speeds fall from 1 pixel a frame to 0.75 and 0.5. Each stretch calls a routine of its own,
// 792 to 794, so the order here matters.
constexpr One kBomberEntry[3] = {Fly(1, kHeavy, kGrey, 0, 256, 792), Fly(1, kHeavy, kGrey, 0, 192, 793),
                                 Fly(1, kHeavy, kGrey, 0, 128, 794)};
// Speed 128 is that of the last entry stretch, so heading 0, straight up, carries on from it
// smoothly.
constexpr auto kHeadings = Turning<32>(0, 1, kHeavy, kGrey, 128, 1, 795);
// The bomber stands still for 18 frames, red, grey and red again, before routine 796 takes over.
constexpr uint8_t kRecovery[] = {SEQ_STEP(6, kHeavy, kRed, 0, 0), SEQ_STEP(6, kHeavy, kGrey, 0, 0),
                                 SEQ_STEP(6, kHeavy, kRed, 0, 0), SEQ_CALL(796), SEQ_END};
// Two big blasts of 8 frames each, sinking slowly. No call comes before the end, unlike the flight
// scripts.
constexpr uint8_t kFinal[] = {SEQ_STEP(8, 0xE0, kGrey, 0, -64), SEQ_STEP(8, 0xE4, kGrey, 0, -64), SEQ_END};
constexpr uint8_t kBomberDeath[] = {SEQ_CALL(797), SEQ_END};
constexpr uint8_t kBlast[] = {SEQ_STEP(4, 0x18, kGrey, 0, 0), SEQ_STEP(4, 0x19, kGrey, 0, 0),
                              SEQ_STEP(4, 0x1A, kGrey, 0, 0), SEQ_END};

// The scenery: two frames still, one frame a pixel down, for ever.
constexpr uint8_t kSceneryCodes[kSequoiaSceneryCodes] = {0x90, 0x88, 0x80, 0x91, 0x89, 0x81, 0x92, 0x8A};
constexpr uint8_t kCloud = 0xA2;  // the third sheet's second half
struct Drift {
  // Room for two steps and a jump. A longer script would not compile, and a shorter one would
  // leave zero bytes at the end.
  uint8_t bytes[17];
};
// Builds one endless script for each scenery code, which moves its piece one pixel every three
// frames.
constexpr std::array<Drift, kSequoiaSceneryCodes> Drifts() {
  std::array<Drift, kSequoiaSceneryCodes> a{};
  for (int32_t k = 0; k < kSequoiaSceneryCodes; ++k) {
    const uint8_t c = kSceneryCodes[k];
    // The jump names a script id, not an address. sequoia_scenery_script turns id
    // kScriptSceneryDrift + k back into this same entry, and that closes the loop.
    a[size_t(k)] = {{SEQ_STEP(2, c, kCloud, 0, 0), SEQ_STEP(1, c, kCloud, 0, -256), SEQ_JUMP(kScriptSceneryDrift + k)}};
  }
  return a;
}
constexpr auto kDrifts = Drifts();

// The image comes in as a temporary that is gone once the template is initialised, so nothing may
// hold on to a reference to it.
SequoiaTemplate Make(const SequoiaImage& i, const uint8_t* death, const uint8_t* start) {
  return sequoia_template_of(i, death, start);
}
// The explosion shared by the five smaller planes; the bomber and the blast bring their own. It is
// called while the templates are being initialised, so the lookup must already work at that point.
const uint8_t* GroupDeath() { return sequoia_page0_script(kScriptGroupExplode); }

// Starts on step 0: work[0] is 0, the start script is kAltitude[0], and hit_flags 3 agrees with
// kStepFlags[0]. Change these together.
const SequoiaTemplate kAltitudeTpl = Make({.code = kPlane,
                                           .attr = 0x50 | 1,
                                           .y = 16,
                                           .kind = 32,
                                           .hit_flags = 3,
                                           .hp = 14,
                                           .box = 10,
                                           .points = 71,
                                           .work = {0, 32}},
                                          GroupDeath(), kAltitude[0].bytes);
// The 3 in work and kRocking[3] name the same pose, the level one: -6 + 3 * 2 = 0, straight up.
const SequoiaTemplate kRockingTpl = Make({.code = kPlane,
                                          .attr = 0x50 | 2,
                                          .y = 240,
                                          .kind = 32,
                                          .hit_flags = 3,
                                          .hp = 5,
                                          .box = 10,
                                          .points = 71,
                                          .work = {3}},
                                         GroupDeath(), kRocking[3].bytes);
const SequoiaTemplate kWeavingTpl = Make({.code = kPlane,
                                          .attr = 0x50 | 3,
                                          .x = 208,
                                          .y = 16,
                                          .kind = 32,
                                          .hp = 6,
                                          .box = 10,
                                          .points = 71,
                                          .work = {11, 1, 1, 0, 1}},
                                         GroupDeath(), kWeavingStart);
const SequoiaTemplate kLowTpl =
    Make({.code = kPlane, .attr = 0x50 | 4, .y = 240, .kind = 32, .hp = 6, .box = 10, .points = 71, .work = {28, 16}},
         GroupDeath(), kLowFlight);
// Direction 22 stands both in work and in the start script. It lies between 16, down the field,
// and 24, a quarter turn further on.
const SequoiaTemplate kTrioTpl = Make({.code = kPlane,
                                       .attr = 0x50 | 1,
                                       .y = 16,
                                       .kind = 32,
                                       .hit_flags = 3,
                                       .hp = 2,
                                       .box = 10,
                                       .points = 55,
                                       .work = {22, 12}},
                                      GroupDeath(), kTrio[22].bytes);
// Both scripts are bare calls, so routines 791 and 797 take over without any step being shown
// first. The entry, recovery and final scripts are reached through the plane data instead.
const SequoiaTemplate kBomberTpl = Make({.code = kHeavy,
                                         .attr = 0x50 | 3,
                                         .x = 48,
                                         .y = 240,
                                         .kind = 64,
                                         .hp = 12,
                                         .box = 16,
                                         .points = 7,
                                         .drop = 4,
                                         .work = {0, 0, 16}},
                                        kBomberDeath, kBomberStart);
// The same 12-frame script serves as start and as death.
const SequoiaTemplate kBlastTpl = Make({.code = 0x18, .attr = kGrey, .kind = 16, .points = 7}, kBlast, kBlast);
// Each piece gets its own drift script for both start and death, so it has no explosion of its
// own.
const std::array<SequoiaTemplate, kSequoiaSceneryCodes> kScenery = [] {
  std::array<SequoiaTemplate, kSequoiaSceneryCodes> a{};
  for (int32_t k = 0; k < kSequoiaSceneryCodes; ++k)
    a[size_t(k)] = Make({.code = kSceneryCodes[k], .attr = kCloud, .y = 255, .kind = 16, .hp = 1, .box = 8},
                        kDrifts[size_t(k)].bytes, kDrifts[size_t(k)].bytes);
  return a;
}();

// Gathers the addresses of the templates and scripts above; no script bytes are copied, so the
// arrays must live as long as the program. The loop bounds 8, 16, 32 and 3 repeat the array sizes
// by hand: change a count in both places, or entries are lost or read past the end.
SequoiaPlaneData Data() {
  SequoiaPlaneData d{};
  d.altitude = &kAltitudeTpl, d.rocking = &kRockingTpl, d.weaving = &kWeavingTpl, d.low = &kLowTpl;
  d.trio = &kTrioTpl, d.bomber = &kBomberTpl, d.blast = &kBlastTpl;
  for (int32_t k = 0; k < kSequoiaSceneryCodes; ++k) d.scenery[k] = &kScenery[size_t(k)];
  for (int32_t k = 0; k < kSequoiaAltitudeSteps; ++k) d.altitude_steps[k] = kAltitude[size_t(k)].bytes;
  for (int32_t k = 0; k < 8; ++k) d.rocking_poses[k] = kRocking[size_t(k)].bytes;
  d.weaving_entry = kWeavingEntry;
  for (int32_t k = 0; k < 16; ++k) d.weaving_poses[k] = kWeaving[size_t(k)].bytes;
  d.low_flight = kLowFlight, d.low_climb = kLowClimb, d.low_turn = kLowTurn, d.low_exit = kLowExit;
  for (int32_t k = 0; k < 32; ++k) {
    d.trio_directions[k] = kTrio[size_t(k)].bytes;
    d.bomber_headings[k] = kHeadings[size_t(k)].bytes;
  }
  for (int32_t k = 0; k < 3; ++k) d.bomber_entry[k] = kBomberEntry[k].bytes;
  d.bomber_recovery = kRecovery, d.bomber_final = kFinal;
  return d;
}

}  // namespace

const SequoiaPlaneData sequoia_plane_data_of_program = Data();

// Resolves the ids used by the drift scripts' jumps. An id below or above the scenery range gives
// null, so a caller can tell that it belongs elsewhere.
const uint8_t* sequoia_scenery_script(int32_t id) {
  const int32_t k = id - kScriptSceneryDrift;
  return k >= 0 && k < kSequoiaSceneryCodes ? kDrifts[size_t(k)].bytes : nullptr;
}

// Slots 0-6 are the planes and the blast, slots 7-14 the scenery in the order of kSceneryCodes.
// The list is written out by hand, so a further scenery code needs a new entry and a larger size
// here.
const SequoiaTemplate* const sequoia_plane_templates[15] = {
    &kAltitudeTpl, &kRockingTpl, &kWeavingTpl, &kLowTpl,     &kTrioTpl,    &kBomberTpl,  &kBlastTpl,   &kScenery[0],
    &kScenery[1],  &kScenery[2], &kScenery[3], &kScenery[4], &kScenery[5], &kScenery[6], &kScenery[7],
};
