// The board editor.
#pragma once

// Expects graphics mode and EDIT set; returns with the game screen redrawn and EDIT,
// QUIT, HALTPROGRAM and ABSOLUTEQUIT false.
void EDITBOARD();
