// Stand-in until DAMSON's round flow, objects and effects replace it (the round
// flow's variables a checkpoint keeps).
#include "titles/damson/standins/match_record.h"

MatchRecord match_record;
