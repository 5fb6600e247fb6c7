// LARCH's motion programs and object templates, ours
// (titles/larch/data/README.md): the containers, the items they hold and
// the bonus target, the crash, the shield's carrier, docking, undocking and
// pieces, the interlude's riders; and, from the enemies' files, every
// family's and boss's. Every call step is followed by an end: the stop a
// list must have should its routine return.
#include <initializer_list>

#include "tools/larch_data/motion.h"
#include "tools/larch_data/enemies.h"

namespace larchdata {

namespace {

// The target of a chain or call is not in the step but in the program's link, so a list has a
// single target for all such steps.
constexpr Step kEnd = {254, 0, 0, 0, 0}, kChain = {255, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};

// Blinking between colours 0 and 1 every n frames, chained to itself.
Motion Blink(uint8_t pattern, uint8_t n, uint32_t self) {
  // `self` must be the id of the slot the result is stored in; with another id the blink would run
  // once and then go on as that other program.
  return {{{n, pattern, 0x40, 0, 0}, {n, pattern, 0x41, 0, 0}, kChain}, self};
}
// Still for 200 frames at a time.
Motion Still(uint8_t pattern, uint8_t attr, uint32_t self) { return {{{200, pattern, attr, 0, 0}, kChain}, self}; }

// Docking: the carrier's pieces close round the ship, mirrored on its left.
Motion Docking(int8_t side) {
  // `side` is 1 or -1 and scales only the sideways move. With 1, the four moving steps of ten
  // frames add up to 40 across and 60 in y; with -1, to -40 and the same 60. The two pieces
  // therefore stay level and take equal time before the call.
  return {{{10, 144, 0, 0, 0},
           {10, 146, 0, side, 1},
           {10, 148, 0, side, 2},
           {10, 150, 0, side, 2},
           {10, 160, 0, side, 1},
           {10, 162, 0, 0, 0},
           kCall,
           kEnd},
          kRoutineDockEnd};
}

// An item has no shot box and no hits, only a body box, and its place stays at 0, 0. Its death
// program is the bare end, so nothing is played when it goes.
Template Item(uint8_t kind, uint8_t type, uint8_t score, uint32_t program) {
  Template t;
  t.kind = kind;
  t.state = 128;
  t.flags = 0x21;
  t.item_type = type;
  t.body_half_w = 16;
  t.body_half_h = 20;
  t.score_index = score;
  t.step_timer = 1;
  t.program = int32_t(program);
  t.death = kProgEnd;
  return t;
}

// Kind 127: no hits, no score.
Template Plain(uint8_t flags, uint32_t program) {
  // Death and template links stay at -1 and are written out as nullptr.
  Template t;
  t.kind = 127;
  t.state = 128;
  t.flags = flags;
  t.step_timer = 1;
  t.program = int32_t(program);
  return t;
}

}  // namespace

std::vector<Motion> MotionPrograms() {
  // The table gets its full size first and is then filled by id, in any order. A slot nobody fills
  // keeps an empty step list, which MotionFault refuses, so an id added without its program is
  // caught when the source is made.
  std::vector<Motion> p(kLarchProgramCount);
  p[kProgContainer] = Still(192, 0x41, kProgContainer);
  p[kProgBonusTarget] = {{{200, 199, 0x41, -2, 0}, kChain}, kProgBonusTarget};
  p[kProgItemSpeed] = Blink(183, 4, kProgItemSpeed);
  p[kProgItemShotA] = Blink(252, 4, kProgItemShotA);
  p[kProgItemShotB] = Blink(251, 4, kProgItemShotB);
  p[kProgItemShip] = Blink(191, 7, kProgItemShip);
  p[kProgItemShield] = Still(206, 0x40, kProgItemShield);
  p[kProgItemClear] = Blink(190, 4, kProgItemClear);
  p[kProgItemBonus1000] = Blink(253, 4, kProgItemBonus1000);
  p[kProgItemBonus2000] = Blink(255, 5, kProgItemBonus2000);
  p[kProgItemBonus254] = Still(254, 0x40, kProgItemBonus254);
  p[kProgItemBonus216] = Still(216, 0x40, kProgItemBonus216);
  p[kProgItemBonus182] = Still(182, 0x40, kProgItemBonus182);
  // Here the pattern alternates and the colour stays, the reverse of what Blink does, so the steps
  // are written out.
  p[kProgItemPowerLoss] = {{{10, 222, 0x40, 0, 0}, {10, 223, 0x40, 0, 0}, kChain}, kProgItemPowerLoss};
  p[kProgItemBonus199] = Blink(199, 7, kProgItemBonus199);
  // Six steps of 6 frames play for 36 frames before the routine is called.
  p[kProgContainerOpening] = {{{6, 192, 0x41, 0, 0},
                               {6, 193, 0x41, 0, 0},
                               {6, 192, 0x41, 0, 0},
                               {6, 193, 0x41, 0, 0},
                               {6, 194, 0x41, 0, 0},
                               {6, 195, 0x41, 0, 0},
                               kCall,
                               kEnd},
                              kRoutineOpenContainer};
  // Without a call or chain step the link is not used, and 0 merely fills it.
  p[kProgCrash] = {{{4, 187, 0, 0, 0}, {4, 188, 0, 0, 0}, {5, 189, 0, 0, 0}, kEnd}, 0};
  p[kProgCarrier] = {
      {{4, 130, 0, 0, 1}, {4, 132, 0, 0, 1}, {4, 134, 0, 0, 1}, {4, 132, 0, 0, 1}, kCall, kEnd}, kRoutineCarrierCheck};
  p[kProgDocking] = Docking(1);
  p[kProgDockingMirrored] = Docking(-1);
  // Docking's patterns in reverse order, in one program without a mirrored twin, as no step moves
  // sideways.
  p[kProgUndocking] = {{{10, 162, 0, 0, 1},
                        {10, 160, 0, 0, 1},
                        {10, 150, 0, 0, 1},
                        {10, 148, 0, 0, 1},
                        {10, 146, 0, 0, 0},
                        {10, 144, 0, 0, 0},
                        kCall,
                        kEnd},
                       kRoutineUndockEnd};
  p[kProgShieldPieces] = {
      {{12, 194, 0, -2, -2}, {12, 196, 0, -2, -2}, {12, 198, 0, -2, -2}, {12, 210, 0, 0, 0}, {12, 212, 0, 0, 0}, kEnd},
      0};
  // A program that is over at once, for objects that need a valid death program but show nothing;
  // the items and the bonus target use it.
  p[kProgEnd] = {{kEnd}, 0};
  // The interlude's riders: across from x 16 and up the screen, then gone.
  p[kProgInterludeRider1] = {{{90, 2, 0, 2, 2}, {60, 4, 0, 2, 1}, kEnd}, 0};
  // The same path as the first rider with the two patterns exchanged: 90 and 60 frames at 2 across
  // make 300, so from x 16 it ends at 316, having moved 240 in y.
  p[kProgInterludeRider2] = {{{90, 4, 0, 2, 2}, {60, 2, 0, 2, 1}, kEnd}, 0};
  // The riders' and targets' functions write through pointers into the table, so it must already
  // have its full size and must not grow while they run.
  AddRiderPrograms(p);
  AddTroopPrograms(p);
  AddThrowerPrograms(p);
  AddTroop44And26Programs(p);
  AddTurretPrograms(p);
  AddTargetPrograms(p);
  AddBossPrograms(p);
  return p;
}

std::vector<Template> ObjectTemplates() {
  std::vector<Template> t(kLarchTemplateCount);
  // Position decides the contents: entry n is what container n + 1 holds, so reordering the list
  // changes what existing scripts drop. The repeated entries keep the count at 16, and the empty
  // one stands where container 14 has no item.
  const Template items[16] = {
      Item(0x10, 4, 0, kProgItemSpeed),       Item(0x10, 2, 0, kProgItemShotA),
      Item(0x10, 1, 0, kProgItemShotB),       Item(0x10, 64, 0, kProgItemShip),
      Item(0x10, 8, 0, kProgItemShield),      Item(0x10, 16, 0, kProgItemClear),
      Item(0x10, 128, 64, kProgItemBonus1000), Item(0x10, 128, 88, kProgItemBonus2000),
      Item(0x10, 128, 56, kProgItemBonus254), Item(0x10, 128, 56, kProgItemBonus216),
      Item(0x10, 128, 56, kProgItemBonus216), Item(0x10, 128, 56, kProgItemBonus182),
      Item(0x10, 128, 56, kProgItemBonus182), Template{},
      Item(0x12, 32, 56, kProgItemPowerLoss), Item(0x10, 128, 64, kProgItemBonus199),
  };
  // Fills containers and items in step, both in consecutive ids, so that container n links item n.
  // The closed container is the program and the opening one the death program, whose call comes
  // when its steps have played.
  for (int32_t n = 0; n < 16; ++n) {
    Template& c = t[kTplContainer1 + size_t(n)];
    c.kind = 0x11;
    c.state = 128;
    c.y = 255;
    c.pattern = 192;
    c.attr = 0x41;
    c.flags = 0x20;
    c.hits = 5;
    c.shot_half_w = c.shot_half_h = 8;
    c.score_index = 8;
    c.step_timer = 1;
    c.program = kProgContainer;
    c.death = kProgContainerOpening;
    // Container 14 holds nothing.
    c.templ = n == 13 ? -1 : int32_t(kTplItem1) + n;
    t[kTplItem1 + size_t(n)] = items[n];
  }
  Template& b = t[kTplBonusTarget];
  b.kind = 0x10;
  b.state = 128;
  b.x = 240;
  b.y = 160;
  b.flags = 2;
  b.item_type = 128;
  b.hits = 1;
  b.shot_half_w = b.shot_half_h = 8;
  b.score_index = 64;
  b.step_timer = 1;
  b.program = kProgBonusTarget;
  b.death = kProgEnd;
  t[kTplCarrier] = Plain(4, kProgCarrier);
  t[kTplDocking] = Plain(4, kProgDocking);
  t[kTplUndocking] = Plain(0x10, kProgUndocking);
  t[kTplShieldPieces] = Plain(4, kProgShieldPieces);
  // Relies on the two riders having consecutive ids among the templates as well as among the
  // programs.
  for (const uint32_t k : {0u, 1u}) {
    Template& r = t[kTplInterludeRider1 + k];
    // Plain replaces the whole record, so the fields that differ, a step timer of 0 and x 16, have
    // to be set after it.
    r = Plain(7, kProgInterludeRider1 + k);
    r.step_timer = 0;
    r.x = 16;
  }
  AddRiderTemplates(t);
  AddTroopTemplates(t);
  AddThrowerTemplates(t);
  AddTroop44And26Templates(t);
  AddTurretTemplates(t);
  AddTargetTemplates(t);
  AddBossTemplates(t);
  return t;
}

}  // namespace larchdata
