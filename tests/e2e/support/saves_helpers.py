"""What the checks of saving and loading share: a small saved game of two kings, the saved
games a directory holds, and the prompt under the save's and load's notices."""

# Row 25 of the notices of the save and load screens.
RETURN_TO_GAME = 'Press any key to return to current game...'


def kings_game(player_to_move=1):
    """A saved game (223 bytes) the loader accepts: an empty board but for the two kings,
    no kills, no names."""
    f = bytearray(223)
    f[24 * 4:24 * 4 + 3] = bytes([1, 6, 4])
    f[24 * 4 + 21:24 * 4 + 24] = bytes([2, 6, 4])
    f[192] = player_to_move
    return bytes(f)


def saved_games(directory):
    """The names in `directory` of saved games (.LMJ) and of saves not finished (.$$$), in
    order."""
    return sorted(p.name for p in directory.iterdir() if p.name.endswith(('.LMJ', '.$$$')))
