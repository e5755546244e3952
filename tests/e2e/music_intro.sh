#!/usr/bin/env bash
# The music: FM music plays at the intro until a key, whose key the menu then throws away;
# the first new-game menu plays it again; once a board has been set up, menus are silent.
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

# The intro: 3 s of music, then a key; the menu plays the piece again for 2 s, then Alt+Q.
run_case intro-and-menu "wait 3000 ; snap intro ; key Space ; wait 2000 ; snap menu ; key Alt+Q"
status 0
at menu 27 6 "Lumenjoust New Game Menu:"
[[ $(loud 0 1900) -gt 10000 ]] || fail "the new-game menu plays no music"
# Without a sound card the same run is silent: what was heard is the FM chip.
run_case no-card "wait 3000 ; key Space ; wait 2000 ; key Alt+Q" --no-soundcard
status 0
[[ $(loud 0 4900) -eq 0 ]] || fail "music without a sound card"

# After a game the next menu plays nothing: setting up the board turned the music off.
# (The wait on the board lets the release of the interrupted first notes die away.)
run_case after-a-game "key Space ; key Down ; key Down ; key Enter ; wait 1500 ; key Alt+Q ; key Space ; wait 2000 ; snap menu2 ; key Alt+Q"
status 0
at menu2 27 6 "Lumenjoust New Game Menu:"
[[ $(loud 0 1900) -eq 0 ]] || fail "the second menu plays music"
state_is exit "s['music'] == False"

finish
