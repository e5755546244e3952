// Adapter detection and the intro picture with its music.
#pragma once

// Detects the adapter into GD and GM; ends the program on a monochrome adapter.
void GETGRAPHICS();
// Shows the adapter's intro picture, then plays the music or waits for a key.
void LOADINTROSCREEN();
