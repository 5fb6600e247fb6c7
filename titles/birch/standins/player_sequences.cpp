// Stand-in for the sequences the character modules hand over to until
// they are built: the ending's player and riding (shown where they stand).
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

void EndingRun(const Pl& x) { Show(x.p); }
void Ride(const Pl& x) { Show(x.p); }

}  // namespace birch::chr
