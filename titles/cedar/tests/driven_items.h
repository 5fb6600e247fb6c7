// cedar_driven's look at pool D's items and the shots.
#pragma once

// Prints "items FRAME rT:V:R.S.U@X,Y/P#K[&C][*]... x=X y=Y mode=M counter=C
// taken=K game=G layer=L colour=W timer=T companions=N effects=E text=B":
// each
// pool-D object run by its type byte (its type, subtype, routine bytes,
// place, pattern and record's index; a carried item's carrier's family;
// * while a timed item blinks), the player's place,
// mode and counter byte, the flying item's taken word, the game-state
// word, layer A's whole y the fade trigger sets, palette group 0's second
// word, the stage timer, pool B's timed-item companions and hit effects,
// and the flying item's message blink bit.
void cedar_driven_print_items(int frame);
// The player's mode := `mode` and his form := `form`; the stage timer
// := 99.
void cedar_driven_shot_mode(int mode, int form);
// Prints "shots FRAME F:D:N@X,Y... x=X mode=M form=R effects=E bursts=B
// counters=CCCCCCC":
// each of the player's shots out in pool F (+19 bit 1: its family,
// direction code and serial number, its place), the player's x, mode and
// form, pool B's hit effects, pool F's bursts (shots turned into the
// hit effect's pictures) and the counters of families 1-7.
void cedar_driven_print_shots(int frame);
