// List A kinds 64 and 66, the scene sequencer's scripted scenery: the
// assembled backdrop structure (a root, its parts and sections and their
// parts, each placed at an offset its leader's pattern carries, the root's
// sub-kind choosing the section that shows its other look), and the title's
// fan group (six sprites that fan out and stand, one calling two more and
// releasing the title's waiting events).
#include "titles/alder/effects/effects.h"
#include "titles/alder/flow/scene.h"

using namespace kit;

// ---- Kind 64: assembled backdrop structure ----------------------------------------------------------

namespace {

constexpr uint32_t kBackdropKind = 64;
constexpr uint32_t kRole = 0x3b, kRootLink = 0x34, kOffsetY = 0x28, kOffsetX = 0x2a;

struct Taken {
  uint8_t role, sub_kind, priority;
};
constexpr Taken kRootTakes[8] = {{2, 0, 8}, {2, 1, 8}, {2, 2, 8}, {2, 3, 8}, {4, 0, 9}, {6, 0, 9}, {8, 0, 9}, {10, 0, 9}};
// A section's three parts by (role - 4) / 2.
constexpr Taken kSectionTakes[4][3] = {{{12, 0, 11}, {14, 0, 10}, {22, 0, 9}},
                                       {{12, 1, 11}, {16, 1, 10}, {24, 1, 9}},
                                       {{12, 2, 11}, {18, 2, 10}, {26, 2, 9}},
                                       {{12, 3, 11}, {20, 3, 10}, {28, 3, 9}}};
// Role 2's look: 0 = its other look (A), by root sub-kind x 2 + own sub-kind.
constexpr uint8_t kRolePartLook[16] = {0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0};

// Script variants of the drawn parts: role 2's two looks; the parts of
// roles 12-30 from a first and a second table (by role).
constexpr uint32_t kPartLookA = 0, kPartLookB = 1, kFirstTable = 2, kSecondTable = 4;

uint32_t RootSubKind(uint32_t root) { return root != 0 ? B(root, kObjSubKind) : 0; }

// Takes a part linked to the current object with the next offsets of its
// pattern data; false when list A is full.
bool TakePart(const Taken& t, uint32_t& data) {
  if (!Take(alder_obj_alloc_a)) return false;
  const int32_t dx = sx16(rd16be(data)), dy = sx16(rd16be(data + 2));
  data += 4;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, kBackdropKind);
  wr8(cpu.a4 + kRole, t.role);
  wr8(cpu.a4 + kObjSubKind, t.sub_kind);
  wr8(cpu.a4 + kObjPriority, t.priority);
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  wr16(cpu.a4 + kOffsetX, uint32_t(dx));
  wr16(cpu.a4 + kOffsetY, uint32_t(dy));
  Place(cpu.a4, Px() + dx, Py() + dy);
  return true;
}

uint32_t PatternData() {
  Call(alder_pattern_data_a1);
  return cpu.a1;
}

void Follow() {
  const uint32_t leader = Link(kObjLink);
  if (leader == 0 || State(leader) >= 4) return alder_obj_free_a();
  Place(cpu.a6, Px(leader) + SW(kOffsetX), Py(leader) + SW(kOffsetY));
  Call(alder_obj_cull_128);
  Call(alder_obj_scroll_x);
  Anim();
  Call(alder_obj_cull_256);
}

void Root() {
  switch (State()) {
    case 0:
      if (Sub() == 0) {
        SetSub(2);
        return Script(alder_part_offsets_script(kLeaderBackdropRoot, 0));
      }
      SetState(2);
      SetB(kObjVisible, B(kObjVisible) + 1);
      for (uint32_t data = PatternData(), i = 0; i < 8; ++i)
        if (!TakePart(kRootTakes[i], data)) break;
      return;
    case 2:
      Call(alder_obj_scroll_x);
      Anim();
      return Call(alder_obj_cull_256);
    default:
      return alder_obj_free_a();
  }
}

void RootPart() {
  if (State() == 2) return Follow();
  if (State() != 0) return alder_obj_free_a();
  if (Sub() != 0) return SetState(2);
  SetSub(2);
  SetB(kObjVisible, B(kObjVisible) + 1);
  const uint32_t index = RootSubKind(Link(kObjLink)) * 2 + B(kObjSubKind);
  const bool other = index < 16 && kRolePartLook[index] == 0;
  Script(alder_effect_script(kBackdropKind, other ? kPartLookA : kPartLookB));
}

void Section() {
  if (State() == 2) return Follow();
  if (State() != 0) return alder_obj_free_a();
  const uint32_t n = (B(kRole) - 4) / 2;
  if (Sub() == 0) {
    SetB(kObjSubKind, 2 * n);
    SetSub(2);
    const bool other = RootSubKind(Link(kObjLink)) == 2 * n;
    return Script(alder_part_offsets_script(kLeaderBackdropSection + n, other ? 0 : 1));
  }
  SetState(2);
  SetB(kObjVisible, B(kObjVisible) + 1);
  const uint32_t root = W(kObjLink);
  uint32_t data = PatternData();
  for (const Taken& t : kSectionTakes[n]) {
    if (!TakePart(t, data)) break;
    wr16(cpu.a4 + kRootLink, root);
  }
}

// Role 24 carries one more part (role 30), at its own offsets plus its
// pattern's first pair, on its own leader.
void Role24Part() {
  if (State() == 2) return Follow();
  if (State() != 0) return alder_obj_free_a();
  if (Sub() == 0) {
    SetSub(2);
    const bool other = RootSubKind(Link(kRootLink)) == 2;
    return Script(alder_part_offsets_script(kLeaderBackdropRole24, other ? 0 : 1));
  }
  SetState(2);
  SetB(kObjVisible, B(kObjVisible) + 1);
  const uint32_t data = PatternData();
  const int32_t dx = SW(kOffsetX) + sx16(rd16be(data)), dy = SW(kOffsetY) + sx16(rd16be(data + 2));
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, kBackdropKind);
  wr8(cpu.a4 + kRole, 30);
  wr8(cpu.a4 + kObjSubKind, 1);
  wr8(cpu.a4 + kObjPriority, 15);
  wr16(cpu.a4 + kObjLink, W(kObjLink));
  wr16(cpu.a4 + kRootLink, W(kRootLink));
  wr16(cpu.a4 + kOffsetX, uint32_t(dx));
  wr16(cpu.a4 + kOffsetY, uint32_t(dy));
  CopyPos(cpu.a4, cpu.a6);
}

void SectionPart() {
  if (State() == 2) return Follow();
  if (State() != 0) return alder_obj_free_a();
  SetState(2);
  SetB(kObjVisible, B(kObjVisible) + 1);
  const uint32_t index = (B(kRole) - 12) / 2;
  const bool second = 2 * B(kObjSubKind) == RootSubKind(Link(kRootLink));
  Script(alder_effect_script(kBackdropKind, (second ? kSecondTable : kFirstTable) + (index & 1)));
}

}  // namespace

void alder_kind_a64() {
  switch (B(kRole)) {
    case 0:
      return Root();
    case 2:
      return RootPart();
    case 4:
    case 6:
    case 8:
    case 10:
      return Section();
    case 24:
      return Role24Part();
    default:
      return SectionPart();
  }
}

// ---- Kind 66: scene fan group -----------------------------------------------------------------------

namespace {

constexpr uint32_t kFanKind = 66;
constexpr uint32_t kCount = 0x20, kTakenBits = 0x50, kRetries = 0x51;
// The frames the leader of the group keeps trying for its two sprites
// before it lets the title's events go on without them.
constexpr uint32_t kRetryLimit = 60;

struct Fan {
  uint8_t direction;
  uint16_t count;
};
constexpr Fan kFans[8] = {{20, 88}, {26, 89}, {32, 89}, {38, 88}, {42, 89}, {32, 89}, {0, 300}, {0, 300}};

// The 64-direction table of speed 512 (585 across).
uint32_t FanTable() { return Addr(&alder_velocity_table.step[31]); }

void Travel() {
  if (CountDownW(kCount)) {
    SetSub(2);
    SetW(kCount, 300);
  }
  MoveDir();
  Anim();
  Call(alder_obj_cull_128);
}

void Stand() {
  if (CountDownW(kCount)) return alder_obj_free_a();
  Anim();
}

bool TakeFan(uint32_t sub_kind, uint32_t priority) {
  if (!Take(alder_obj_alloc_a)) return false;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, kFanKind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr8(cpu.a4 + kObjPriority, priority);
  Place(cpu.a4, 254, 64);
  return true;
}

// The leader's call for sub-kinds 6 and 7: a refused one is asked for again
// the next frame, for a while; then the title goes on without it.
void CallTwo() {
  if (B(kTakenBits) == 0 && B(kRetries) == 0) Call(alder_se_112);
  if ((B(kTakenBits) & 1) == 0 && TakeFan(6, 18)) SetB(kTakenBits, B(kTakenBits) | 1);
  if (B(kTakenBits) == 1 && TakeFan(7, 28)) SetB(kTakenBits, B(kTakenBits) | 2);
  if (B(kTakenBits) != 3 && B(kRetries) + 1u < kRetryLimit) {
    SetB(kRetries, B(kRetries) + 1);
    return Anim();
  }
  alder_title_event_go = 1;
  SetSub(4);
  Stand();
}

}  // namespace

void alder_kind_a66() {
  const uint32_t sub_kind = B(kObjSubKind) < 8 ? B(kObjSubKind) : 7;
  if (State() == 0) {
    SetState(2);
    SetB(kObjVisible, B(kObjVisible) + 1);
    SetTable(FanTable());
    SetB(kObjDirection, kFans[sub_kind].direction);
    SetW(kCount, kFans[sub_kind].count);
    SetB(kTakenBits, 0);
    SetB(kRetries, 0);
    return Script(alder_effect_script(kFanKind, sub_kind));
  }
  if (State() != 2) return alder_obj_free_a();
  if (sub_kind >= 6) return Stand();
  if (sub_kind == 5 && Sub() == 0) {
    if (CountDownW(kCount)) {
      SetSub(2);
      SetW(kCount, 300);
      Sound(113, 0x20810, 512);
      return Script(alder_effect_script(kFanKind, 6));
    }
    MoveDir();
    return Anim();
  }
  if (Sub() == 0) return Travel();
  if (sub_kind == 0 && Sub() == 2) return CallTwo();
  Stand();
}

void alder_se_112() { Sound(112, 0x71010, 384); }
