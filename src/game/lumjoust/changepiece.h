// The move and rotation rules.
#pragma once

// Carries out a whole selection of the piece under the cursor: it ends with the turn
// passed to the other player, or with the board as it was.
void CHANGEPIECE();
// The selection's own variables as at program start.
void CHANGEPIECEPOWERON();
