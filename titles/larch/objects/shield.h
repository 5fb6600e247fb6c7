// LARCH's ship loss and shield, and the object pass that ends every play
// frame: the ship hit without a shield turns into its wreck; a shield item
// calls a carrier that rises beside the ship and docks with it, giving the
// ship an armoured form good for three hits, whose loss plays the docking
// backwards.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"
#include "titles/larch/data/programs.h"

// Every live small object, group and scripted object stepped once, the
// ship's position kept, then a frame's wait if the frame ran late.
void larch_object_pass();
void larch_ship_hit();
void larch_call_carrier();
void larch_shield_break();
// Routines of the shield's programs.
int32_t larch_carrier_check(LarchObject& carrier);
void larch_dock_begin();
int32_t larch_dock_end(LarchObject& docking);
int32_t larch_undock_end(LarchObject& undocking);

// The shield's templates (kind 127, no hits, no score) and programs.
inline const LarchObject& kLarchCarrierTemplate = kLarchTemplates[kTplCarrier];
inline const LarchObject& kLarchDockingTemplate = kLarchTemplates[kTplDocking];
inline const LarchObject& kLarchUndockingTemplate = kLarchTemplates[kTplUndocking];
inline const LarchObject& kLarchShieldPiecesTemplate = kLarchTemplates[kTplShieldPieces];
inline const MotionProgram& kLarchCarrierProgram = kLarchPrograms[kProgCarrier];
inline const MotionProgram& kLarchDockingProgram = kLarchPrograms[kProgDocking];
inline const MotionProgram& kLarchDockingMirroredProgram = kLarchPrograms[kProgDockingMirrored];
inline const MotionProgram& kLarchUndockingProgram = kLarchPrograms[kProgUndocking];
inline const MotionProgram& kLarchShieldPiecesProgram = kLarchPrograms[kProgShieldPieces];
inline const MotionProgram& kLarchEndProgram = kLarchPrograms[kProgEnd];
