// Stand-in for the sequence the character modules hand over to until it is
// built: the ending's player (shown where it stands).
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

void EndingRun(const Pl& x) { Show(x.p); }

}  // namespace birch::chr
