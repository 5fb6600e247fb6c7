// Stand-ins until HAZEL III (the play code: stage flow, ships, object walk,
// scoring, spawners) replaces them.
#include "titles/hazel/standins/hazel_three.h"

void hazel_row_standin_three() {}
