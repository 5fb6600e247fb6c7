// The guardians' launched pieces (guardian.h): pool-B objects of family
// 14, not counted, that sit on their core through rows 0 and 1 and then
// fly straight on in the core's pose until shot, blocked (the first
// stage's) or out of view. One set of routines over a record per form.
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/enemies/guardian_common.h"
#include "titles/cedar/objects/contact.h"

namespace {

using namespace cedar_guard;
namespace cg = cedar_guardian;

struct PieceForm {
  bool g4;
  const cg::PieceScripts& scripts;
  const int32_t (&speed)[3][2];
  const uint8_t* const (&frames)[2];
  CedarRoutine run;
};
const PieceForm kGd{false, cg::cedar_gd_piece_scripts, cg::cedar_gd_piece_speed, cg::cedar_frames_gd_piece,
                    cedar_gd_piece_run};
const PieceForm kG4{true, cg::cedar_g4_piece_scripts, cg::cedar_g4_piece_speed, cg::cedar_frames_g4_piece,
                    cedar_g4_piece_run};

uint32_t CoreOf(const PieceForm& f, uint32_t p) { return f.g4 ? rd32(p + kPieceCore) : Link(kWrGdCore); }
void AtCore(uint32_t p, uint32_t core) { Place(p, X(core), Y(core) + cg::kPieceAnchorDy); }

void Move(const PieceForm& f, uint32_t p) {
  if (Sub(p) < 32) {
    const uint32_t core = CoreOf(f, p);
    if (StateOf(core) >= 4) wr8(p + kObjStep, StateOf(p) + 2u);
    AtCore(p, core);
  }
  wr32(p + kObjX, rd32(p + kObjX) + rd32(p + kPieceSpeedX));
  wr32(p + kObjY, rd32(p + kObjY) + rd32(p + kPieceSpeedY));
}

void LoadRow(const PieceForm& f, uint32_t p) {
  const uint8_t row = Sub(p) / 16, pose = rd8(p + kPiecePose);
  wr8(p + kPieceRowTime, cg::cedar_piece_row_time[row]);
  Script(p, f.scripts.row[row * 4 + (pose > 3 ? 3 : pose)]);
  int32_t sx = f.speed[pose > 2 ? 2 : pose][0];
  if (f.g4 && (rd8(p + kObjVariant) & 1)) sx = -sx;
  wr32(p + kPieceSpeedX, uint32_t(sx));
  wr32(p + kPieceSpeedY, uint32_t(f.speed[pose > 2 ? 2 : pose][1]));
  Move(f, p);
}

void RowStep(const PieceForm& f, uint32_t p) {
  if (int8_t(rd8(p + kPieceRowTime)) >= 0 && Tick(p + kPieceRowTime)) {
    ToSub(p, Sub(p) + 16u);
    return LoadRow(f, p);
  }
  Move(f, p);
}

void Break(const PieceForm& f, uint32_t p) {
  const uint8_t pose = rd8(p + kPiecePose);
  Script(p, f.scripts.brk[pose > 1 ? 2 : pose]);
  wr8(p + kPieceRowTime, 12);
  To(p, StateOf(p) + 2u, 0);
  Draw(p);
}

bool Blocked(uint32_t p) {
  CedarCpuState& c = cedar_cpu;
  c.d0 = uint32_t(uint16_t(X(p))) << 16 | uint16_t(Y(p));
  c.a1 = p;
  cedar_bg_blocked_at();
  c.a1 = p;
  return (c.d0 & 0xffff) != 0;
}

void Fly(const PieceForm& f, uint32_t p) {
  if (rd8(p + kObjVisible) == 0) {
    // The first stage's flight left such a piece neither moved nor
    // released, holding its pool-B object for good; it goes as the
    // stage-group-4 piece does.
    wr8(p + kObjStep, 6);
    return;
  }
  if (rd8(p + kObjHits) == 0) return Break(f, p);
  if (!f.g4 && Blocked(p)) return Break(f, p);
  RowStep(f, p);
  StepDraw(p);
  if (StateOf(CoreOf(f, p)) < 4) On(p, cedar_obj_collide_shots_player);
}

void Run(const PieceForm& f) {
  const uint32_t p = cedar_cpu.a1;
  switch (StateOf(p)) {
    case 0: {
      wr8(p + kObjVisible, 1);
      wr8(p + kObjStep, 2);
      const uint32_t core = CoreOf(f, p);
      wr8(p + kPiecePose, rd8(core + kCorePose));
      LoadRow(f, p);
      wr32(p + kPieceSpeedX, 0);
      wr32(p + kPieceSpeedY, 0);
      AtCore(p, core);
      return;
    }
    case 2: return Fly(f, p);
    case 4:
      if (Tick(p + kPieceRowTime)) wr8(p + kObjStep, 6);
      return StepDraw(p);
    case 6: return (void)On(p, cedar_obj_free_b);
    default: return;
  }
}

void Setup(const PieceForm& f) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t p = c.a0, core = c.a1;
  Place(p, X(core), Y(core));
  wr16(p + kObjSpeedY, 0xffff);
  uint8_t motion = 98;
  if (f.g4) {
    if (rd8(core + kObjVariant) & 1) motion = 162;
    wr8(p + kObjVariant, rd8(core + kObjVariant));
    wr32(p + kPieceCore, core);
  } else {
    wr8(p + kObjVariant, 0);
  }
  wr8(p + kObjSize, 0);
  SetMember(p, {motion, 3, 8, 0, 'A', 1, f.scripts.row[0], ByStage(f.frames), f.run});
  // Active and on a raised floor, of pool B.
  wr8(p + kObjState, 129);
  wr8(p + kObjPool, 'B');
  wr16(p + kObjMotionWord, kCedarContactFall);
  c.a0 = p;
  c.a1 = core;
}

}  // namespace

void cedar_gd_piece_setup() { Setup(kGd); }
void cedar_g4_piece_setup() { Setup(kG4); }
void cedar_gd_piece_run() { Run(kGd); }
void cedar_g4_piece_run() { Run(kG4); }
