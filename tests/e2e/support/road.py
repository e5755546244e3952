"""The ways through the menus, as script commands."""

# The key that ends the intro, then "Lets Play" of the new-game menu.
START = 'key Space ; key Down ; key Down ; key Enter'
# Giving up the game, leaving the game-over screen, leaving the program from the menu.
QUIT_GAME = 'key Alt+Q ; key x ; key Alt+Q'

# On the 4-colour adapters three keys pass before the menu listens: the mouse warning,
# the intro picture, and one the menu throws away.
FOUR_COLOUR = ('cga', 'mcga', 'att400')


def keys_before_menu(adapter='vga'):
    return 'key Space ; key Space ; key Space' if adapter in FOUR_COLOUR else 'key Space'


def start(adapter='vga'):
    """From power-on to a new game on `adapter`."""
    return f'{keys_before_menu(adapter)} ; key Down ; key Down ; key Enter'
