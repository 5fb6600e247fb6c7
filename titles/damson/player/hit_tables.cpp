/*
 * Points fighter_tables at the built-in tables until another set replaces them.
 */
#include "titles/damson/player/hit_tables.h"

#include "hit_tables.inc"

const FighterTables* fighter_tables = &kFighterTables;
