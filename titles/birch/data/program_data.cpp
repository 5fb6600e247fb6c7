// The program data tables (titles/birch/data/program_data.h), made at build
// time by tools/birch_data from this folder's sources.
#include "titles/birch/data/program_data.h"

#include "birch_program_data.inc"
