// KAURI's program data, as tools/kauri_data writes it.
#include "titles/kauri/data/program_data.h"

#include "kauri_program_data.inc"
