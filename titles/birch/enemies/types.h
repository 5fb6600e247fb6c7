// The object routines of the enemy types of this group (pool A entries of
// `BirchObjTypeTable`).
#pragma once

void birch_enemy3_entry();
void birch_enemy4_entry();
void birch_enemy10_entry();
// The hawk, the watchtower and the acrobat.
void birch_enemy11_entry();
void birch_enemy12_entry();
void birch_enemy13_entry();
// The tethered companions.
void birch_t19_run();
void birch_t20_run();
