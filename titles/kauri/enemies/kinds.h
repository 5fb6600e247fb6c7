// The active steps of KAURI's placed enemies and their launches: snipers
// (kinds 0 and 47) that jump down as soldiers, the drifters (1 and 2), the
// emplacement (3) and its mortar shell (4), the tank (5) and its shell (6),
// the soldier door (18), the gate (40), and the crossing and descending
// vehicles (43, 44, 45); the troop truck (10), the gun carrier (11) with
// its shell (12), and the armoured vehicle (31); the riflemen in cover
// (14, 46), the grenadiers (25, 42), the lobbed missile (13), the twin-gun
// post (23), the gun turret (38), the gunner on a tower (39) and the shot
// picture (24); the sliding gate (20), the soldier hatch (33), the supply
// crate (35), the barracks gate (41) and the scenery pieces (26, 27, 34, 37).
#pragma once

#include <cstdint>

void kauri_sniper_step();
void kauri_kind1_step();
void kauri_kind2_step();
void kauri_emplacement_step();
void kauri_mortar_step();
void kauri_tank_step();
void kauri_tank_shell_step();
void kauri_door_step();
void kauri_kind40_step();
void kauri_crossing_step();
void kauri_descending_step();

void kauri_truck_step();
void kauri_carrier_step();
void kauri_shell_step();
void kauri_armour_step();

// The riflemen in cover, the grenadiers, the lobbed missile, the twin-gun
// post, the gun turret and the shot picture.
void kauri_rifleman_step();
void kauri_grenadier_step();
void kauri_grenadier42_step();
void kauri_missile_step();
void kauri_gun_post_step();
void kauri_turret_step();
void kauri_gunner_step();
void kauri_shot_picture_step();

// The sliding gate, the soldier hatch, the supply crate, the barracks gate
// and the scenery pieces.
void kauri_gate_step();
void kauri_hatch_step();
void kauri_crate_step();
void kauri_barracks_step();
void kauri_scenery_step();

// The current object turns into a soldier in the first free soldier slot
// (nothing when none is free).
void kauri_emit_soldier();
// The first free of the typed slots 7, 6, 5 with its sprite entry; false
// when none is free.
bool kauri_launch_slot(uint32_t& slot, uint16_t& sprite);
// The launches, with the current object as the launcher.
void kauri_launch_mortar();
void kauri_launch_tank_shell(bool right_side);
// Contact with the player: the player struck when in play and open.
void kauri_contact_player();
