// birch_figures: a test module, BIRCH with a watcher that brings the pool A
// types outside the common fight into a credited game, a scene at a time,
// as their creators would. ms0:/FIGURES.BIN names the scene (one byte). At
// each vertical blank, before any thread runs, once player 1 stands idle in
// play:
// - scene 0, the townsfolk: the eight post figures of type 17 at their
//   posts, a walker (variant 0) and a visitor (variant 10, whose spot is
//   120 px into the screen) coming in from the left;
// - scene 1: a pedlar (type 23) walking in from the left, a backward rider
//   (type 24) on its mount, and two shadow rushers (type 22) sent at
//   player 1 from the right;
// - scene 2: the drop-in fighters (type 25) as a round's time running out
//   brings them (two in a one-player game), and 150 blanks later a blow of player 1 that fells the
//   first of them (the hit pass's writes); player 1's vitality is kept.
// The console prints "figures: scene S at N" (N the blank) and "figures:
// type T" for each object made; then, once each, "figures: item T at N"
// when the pedlar's item (pool C type T) is there, "figures: rider gone at
// N, its mount gone" (or "left") when the backward rider's record is free,
// "figures: felled at N" for the scripted blow and "figures: bolts B at N"
// when B falling bolts (pool B type 20) are there.
#include "console/io.h"
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;
int g_scene = -1;
int g_placed_at = 0;
int g_vitality = -1;
uint32_t g_first = 0;
uint32_t g_rider = 0, g_mount = 0;
bool g_item = false, g_bolts = false, g_gone = false;

uint32_t Scroll() { return rd16(BirchA5() + kCameraX); }

// A free record of pool A as a creator leaves it, or 0 when none is.
uint32_t Make(uint32_t type, uint32_t variant, uint32_t status, int32_t x, int32_t z, uint32_t facing) {
  const CpuState saved = cpu;
  cpu.a5 = BirchA5();
  birch_obj_alloc_a();
  const uint32_t o = cpu.d0 == 0 ? cpu.a1 : 0;
  cpu = saved;
  if (o == 0) return 0;
  wr8(o + kStatus, status);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  wr8(o + kType, type);
  wr8(o + kVariant, variant);
  wr8(o + kSubvariant, 0);
  wr8(o + kDirection, 0);
  wr8(o + kFacing, facing);
  wr16(o + kXi, uint32_t(x));
  wr16(o + kZi, uint32_t(z));
  DebugPrint("figures: type %u\n", type);
  return o;
}

void Place(uint32_t p) {
  const int32_t s = int32_t(Scroll());
  switch (g_scene) {
    case 0: {
      for (uint32_t v = 8; v >= 1; --v) Make(17, v, 3, 0, 0, 0);
      Make(17, 0, 1, s - 32, 64, 0);
      if (const uint32_t o = Make(17, 10, 1, s - 32, 84, 0); o != 0) {
        wr8(o + 186, 0);
        wr16(o + 190, uint32_t(s + 120));
      }
      return;
    }
    case 1: {
      if (const uint32_t o = Make(23, 0, 1, s - 32, 88, 0); o != 0) wr8(o + kDirection, 8);
      if (const uint32_t o = Make(24, 0, 1, s + 100, 32, 32); o != 0) {
        wr8(o + kSubvariant, 1);
        wr8(o + kDirection, 7);
        g_rider = o;
      }
      for (int k = 0; k < 2; ++k)
        if (const uint32_t o = Make(22, 0, 1, s + 340 + 24 * k, rd16(p + kZi) + 20 * k, 32); o != 0)
          wr16(o + kTarget, BirchHandleOf(p));
      return;
    }
    default: {
      struct Spot {
        int32_t dx, z;
      };
      const Spot spots[3] = {{128, 92}, {256, 44}, {192, 60}};
      // The third comes only when more than one player is in play.
      const uint32_t count = rd8(BirchA5() + kPlayerCount) == 1 ? 2 : 3;
      for (uint32_t i = 0; i < count; ++i)
        if (const uint32_t o = Make(25, 0, 1, s + spots[i].dx, spots[i].z, 32); o != 0 && g_first == 0) g_first = o;
      return;
    }
  }
}

// The hit pass's writes for a blow of player 1 that empties the vitality.
void Fell(uint32_t o, uint32_t p) {
  wr16(o + kVitality, 0);
  wr16(o + kPartner, BirchHandleOf(p));
  wr8(o + kPlayerRef, 0);
  wr8(o + kHitKind, 1);
  wr8(o + kHitTaken, 1);
  wr8(o + kHitEffect, 4);
}

// The records of a pool in use whose type is in [first, last].
uint32_t InUse(uint32_t pool, uint32_t records, uint32_t first, uint32_t last, uint32_t* type = nullptr) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < records; ++i) {
    const uint32_t r = BirchA5() + pool + i * kObjectBytes;
    if (rd8(r + kStatus) == 0 || rd8(r + kType) < first || rd8(r + kType) > last) continue;
    ++n;
    if (type != nullptr) *type = rd8(r + kType);
  }
  return n;
}

// What the scenes' objects leave behind, once each.
void Watch() {
  if (g_scene == 1) {
    uint32_t type = 0;
    if (!g_item && InUse(kPoolC, 30, 6, 9, &type) != 0) {
      g_item = true;
      DebugPrint("figures: item %u at %d\n", type, g_blanks);
    }
    // The rider's mount, once its start has attached one.
    if (g_rider != 0 && g_mount == 0 && rd8(g_rider + kRoutine) == 2) g_mount = BirchHandleAddr(rd16(g_rider + kLink));
    if (g_mount != 0 && !g_gone && rd8(g_rider + kStatus) == 0) {
      g_gone = true;
      DebugPrint("figures: rider gone at %d, its mount %s\n", g_blanks, rd8(g_mount + kStatus) == 0 ? "gone" : "left");
    }
  }
  if (g_scene == 2 && !g_bolts) {
    const uint32_t bolts = InUse(kPoolB, 16, 20, 20);
    if (bolts != 0) {
      g_bolts = true;
      DebugPrint("figures: bolts %u at %d\n", bolts, g_blanks);
    }
  }
}

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  const uint32_t p = BirchA5() + kPlayers;
  if (g_scene < 0) return 0;
  if (g_placed_at == 0) {
    if (!birchtest::IdleOnFoot(p)) return 0;
    g_placed_at = g_blanks;
    g_vitality = rd16(p + kVitality);
    DebugPrint("figures: scene %d at %d\n", g_scene, g_blanks);
    Place(p);
    return 0;
  }
  if (g_scene == 2) {
    wr16(p + kVitality, uint32_t(g_vitality));
    if (g_blanks == g_placed_at + 150 && g_first != 0 && rd8(g_first + kStatus) == 1) {
      Fell(g_first, p);
      DebugPrint("figures: felled at %d\n", g_blanks);
    }
  }
  Watch();
  return 0;
}

int FiguresMain(int argc, char* argv[]) {
  const SceUID fd = sceIoOpen("ms0:/FIGURES.BIN", PSP_O_RDONLY, 0);
  if (fd >= 0) {
    uint8_t scene = 0;
    if (sceIoRead(fd, &scene, 1) == 1) g_scene = scene;
    sceIoClose(fd);
  }
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_figures", FiguresMain};
