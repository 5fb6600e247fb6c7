// Stand-in for GINKGO II: these entries of GINKGO's record are SEQUOIA's
// forms (standins/sequoia_forms.h) until GINKGO's game start, attract flow,
// object routines and object-system tables are built:
//   tables (the program's tables by id, with SEQUOIA's object
//   data; GINKGO's stages and player shots are its own: data/stage_data.h,
//   data/shot_data.h).
#include "titles/ginkgo/standins/sequoia_forms.h"
