#include "titles/larch/objects/containers.h"

#include "titles/larch/objects/motion.h"
#include "titles/larch/objects/programs.h"
#include "titles/larch/objects/routines.h"
#include "titles/larch/objects/shield.h"

namespace {

// Still, then chained to itself.
constexpr MotionStep kContainerSteps[] = {{200, 192, 0x41, 0, 0}, {255, 0, 0, 0, 0}};
constexpr MotionStep kOpeningSteps[] = {{6, 192, 0x41, 0, 0}, {6, 193, 0x41, 0, 0}, {6, 192, 0x41, 0, 0},
                                        {6, 193, 0x41, 0, 0}, {6, 194, 0x41, 0, 0}, {6, 195, 0x41, 0, 0},
                                        {0, 0, 0, 0, 0}};
constexpr MotionStep kBonusTargetSteps[] = {{200, 199, 0x41, -2, 0}, {255, 0, 0, 0, 0}};

// Blinking between colours 0 and 1 every n frames, or still.
#define LARCH_BLINK(name, pattern, n) \
  constexpr MotionStep name[] = {{n, pattern, 0x40, 0, 0}, {n, pattern, 0x41, 0, 0}, {255, 0, 0, 0, 0}}
LARCH_BLINK(kSpeedSteps, 183, 4);
LARCH_BLINK(kShotASteps, 252, 4);
LARCH_BLINK(kShotBSteps, 251, 4);
LARCH_BLINK(kShipSteps, 191, 7);
LARCH_BLINK(kClearSteps, 190, 4);
LARCH_BLINK(kBonus1000Steps, 253, 4);
LARCH_BLINK(kBonus2000Steps, 255, 5);
LARCH_BLINK(kBonus199Steps, 199, 7);
#undef LARCH_BLINK
constexpr MotionStep kShieldSteps[] = {{200, 206, 0x40, 0, 0}, {255, 0, 0, 0, 0}};
constexpr MotionStep kBonus254Steps[] = {{200, 254, 0x40, 0, 0}, {255, 0, 0, 0, 0}};
constexpr MotionStep kBonus216Steps[] = {{200, 216, 0x40, 0, 0}, {255, 0, 0, 0, 0}};
constexpr MotionStep kBonus182Steps[] = {{200, 182, 0x40, 0, 0}, {255, 0, 0, 0, 0}};
constexpr MotionStep kPowerLossSteps[] = {{10, 222, 0x40, 0, 0}, {10, 223, 0x40, 0, 0}, {255, 0, 0, 0, 0}};

const MotionProgram kOpening = {kOpeningSteps, kRoutineOpenContainer};

LarchObject Item(uint8_t kind, uint8_t type, uint8_t score, LarchProgramId program) {
  LarchObject o{};
  o.kind = kind;
  o.state = kStateActive;
  o.flags = 0x21;
  o.item_type = type;
  o.body_half_w = 16;
  o.body_half_h = 20;
  o.score_index = score;
  o.step_timer = 1;
  o.program = &kLarchPrograms[program];
  o.death_program = &kLarchEndProgram;
  return o;
}

const LarchObject kItems[kLarchContainers] = {
    Item(0x10, 4, 0, kProgItemSpeed),       Item(0x10, 2, 0, kProgItemShotA),
    Item(0x10, 1, 0, kProgItemShotB),       Item(0x10, 64, 0, kProgItemShip),
    Item(0x10, 8, 0, kProgItemShield),      Item(0x10, 16, 0, kProgItemClear),
    Item(0x10, 128, 64, kProgItemBonus1000), Item(0x10, 128, 88, kProgItemBonus2000),
    Item(0x10, 128, 56, kProgItemBonus254), Item(0x10, 128, 56, kProgItemBonus216),
    Item(0x10, 128, 56, kProgItemBonus216), Item(0x10, 128, 56, kProgItemBonus182),
    Item(0x10, 128, 56, kProgItemBonus182), LarchObject{},
    Item(0x12, 32, 56, kProgItemPowerLoss), Item(0x10, 128, 64, kProgItemBonus199),
};

LarchObject Container(int32_t n) {
  LarchObject o{};
  o.kind = 0x11;
  o.state = kStateActive;
  o.y = 255;
  o.pattern = 192;
  o.attr = 0x41;
  o.flags = 0x20;
  o.hits = 5;
  o.shot_half_w = o.shot_half_h = 8;
  o.score_index = 8;
  o.step_timer = 1;
  o.program = &kLarchPrograms[kProgContainer];
  o.death_program = &kOpening;
  // Container 14 holds nothing.
  o.template_link = n == 13 ? nullptr : &kItems[n];
  return o;
}

LarchObject BonusTarget() {
  LarchObject o{};
  o.kind = 0x10;
  o.state = kStateActive;
  o.x = 240;
  o.y = 160;
  o.flags = 2;
  o.item_type = 128;
  o.hits = 1;
  o.shot_half_w = o.shot_half_h = 8;
  o.score_index = 64;
  o.step_timer = 1;
  o.program = &kLarchPrograms[kProgBonusTarget];
  o.death_program = &kLarchEndProgram;
  return o;
}

}  // namespace

const MotionProgram kLarchPrograms[kLarchProgramCount] = {
    {kContainerSteps, kProgContainer}, {kBonusTargetSteps, kProgBonusTarget}, {kSpeedSteps, kProgItemSpeed},
    {kShotASteps, kProgItemShotA},     {kShotBSteps, kProgItemShotB},         {kShipSteps, kProgItemShip},
    {kShieldSteps, kProgItemShield},   {kClearSteps, kProgItemClear},         {kBonus1000Steps, kProgItemBonus1000},
    {kBonus2000Steps, kProgItemBonus2000}, {kBonus254Steps, kProgItemBonus254}, {kBonus216Steps, kProgItemBonus216},
    {kBonus182Steps, kProgItemBonus182},   {kPowerLossSteps, kProgItemPowerLoss}, {kBonus199Steps, kProgItemBonus199},
};

const LarchObject kLarchContainerTemplates[kLarchContainers] = {
    Container(0), Container(1), Container(2),  Container(3),  Container(4),  Container(5),  Container(6),  Container(7),
    Container(8), Container(9), Container(10), Container(11), Container(12), Container(13), Container(14), Container(15),
};
const LarchObject kLarchBonusTargetTemplate = BonusTarget();

int32_t larch_open_container(LarchObject& container) {
  const LarchObject* item = container.template_link;
  if (larch_in_band(container) || item == nullptr) return larch_small_goto(container, &kLarchEndProgram);
  const uint8_t x = container.x, y = container.y;
  larch_copy_object(*item, container);
  container.x = x;
  container.y = y;
  return kLarchRoutineReturned;
}

void larch_spawn_bonus_target() {
  LarchObject* o = larch_find_free_scripted();
  if (o == nullptr) return;
  larch_copy_object(kLarchBonusTargetTemplate, *o);
  larch_register_object(*o);
}
