// Stand-in for GINKGO II: these entries of GINKGO's record are SEQUOIA's
// forms (standins/sequoia_forms.h) until GINKGO's game start, attract flow,
// object routines and object-system tables are built:
//   tables (the program's tables by id, with SEQUOIA's object
//   data; GINKGO's stages are its own: data/stage_data.h),
//   shot_pattern_bytes, shot_from_pattern.
#include "titles/ginkgo/standins/sequoia_forms.h"
