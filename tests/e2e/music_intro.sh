#!/usr/bin/env bash
# The music: FM music plays at the intro until a key ends it or the piece runs out. A key
# stays in the buffer, so the first new-game menu's music returns at once and the menu is
# silent; a piece that ran to its end is started again by the menu. Once a board has been
# set up, menus are silent.
# Usage: music_intro.sh BINARY RUNDIR
source "$(dirname "$0")/lib/common.bash"

# loud FROM_END_MS LENGTH_MS: how many samples of that stretch, counted back from the
# end of the recording, are heard (the chip idles a hair off zero, so quieter is silence).
loud() {
  python3 - "$WORK/$CASE/audio.wav" "$1" "$2" <<'PY'
import array, sys, wave
w = wave.open(sys.argv[1])
s = array.array('h', w.readframes(w.getnframes()))
end = len(s) - int(sys.argv[2]) * 48
print(sum(1 for v in s[max(0, end - int(sys.argv[3]) * 48):end] if abs(v) > 100))
PY
}

# The intro piece (about 100 s) runs out by itself during the wait; the menu then plays
# it again, and the last seconds of the wait are the menu's music. The key that ends the
# menu's music is thrown away like the intro's, so the menu needs a second one.
run_case piece-runs-out "wait 110000 ; snap menu ; key Space ; key Alt+Q" --timeout 110
status 0
at menu 27 6 "Lumenjoust New Game Menu:"
[[ $(loud 0 4000) -gt 40000 ]] || fail "the menu does not play the piece again"

# A key 3 s into the intro ends it; the menu finds that key waiting and stays silent.
# Measured from 2 s after the key, when the interrupted notes have died away.
run_case key-ends-intro "wait 3000 ; key Space ; wait 6000 ; snap menu ; key Alt+Q"
status 0
at menu 27 6 "Lumenjoust New Game Menu:"
[[ $(loud 0 4000) -eq 0 ]] || fail "the menu plays music after a key ended the intro"
[[ $(loud 6500 1000) -gt 10000 ]] || fail "no music at the intro"

# Without a sound card the same run is silent: what was heard is the FM chip.
run_case no-card "wait 3000 ; key Space ; wait 2000 ; key Alt+Q" --no-soundcard
status 0
[[ $(loud 0 4900) -eq 0 ]] || fail "music without a sound card"

# After a game the next menu plays nothing, even when nothing is pressed for long:
# setting up the board turned the music off.
run_case after-a-game "key Space ; key Down ; key Down ; key Enter ; wait 1500 ; key Alt+Q ; key Space ; wait 5000 ; snap menu2 ; key Alt+Q"
status 0
at menu2 27 6 "Lumenjoust New Game Menu:"
[[ $(loud 0 4900) -eq 0 ]] || fail "the second menu plays music"
state_is exit "s['music'] == False"

finish
