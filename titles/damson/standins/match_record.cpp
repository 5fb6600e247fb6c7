// Stand-in for the round flow's and computer opponent's checkpointed
// variables, which replaces this file.
#include "titles/damson/standins/match_record.h"

MatchRecord match_record;
