"""The board and the editor's cells as script commands: walking the cursor, moves, turns,
picks and clicks; and checks of board cells in state files."""


def go(x, y):
    """The cursor to square (x, y) from anywhere: into the top-left corner, then across
    and down."""
    return ' ; '.join(['key Home'] * 7 + ['key Right'] * x + ['key Down'] * y)


def move(x, y, px, py):
    """The piece on (x, y) to (px, py), shown and then confirmed with Accept."""
    return f'{go(x, y)} ; key a ; {go(px, py)} ; key a ; key a'


def try_move(x, y, px, py):
    """(px, py) chosen for the piece on (x, y), and no further: a legal move then waits
    for confirmation, an illegal one is given up."""
    return f'{go(x, y)} ; key a ; {go(px, py)} ; key a'


def turn(x, y):
    """The piece on (x, y) turned once in place; the turn passes."""
    return f'{go(x, y)} ; key r ; key a ; key a'


def cell(state, x, y):
    """(player, piece, rotation) of square (x, y) of a state file."""
    c = state['board'][x][y]
    return c['player'], c['piece'], c['rotation']


NO_KILLS = [[0] * 6, [0] * 6]

# The editor's cells: the board (0..7, 0..7), box 1 in column -2 (player 2's spare pieces,
# row = kind + 1), box 2 in column 9 (player 1's), the eraser and the starting-player
# square.
BOX_OF_PLAYER2, BOX_OF_PLAYER1 = -2, 9
ERASER = (-2, 1)
STARTING_PLAYER = (9, 1)
# The box counts of a new editor session, as the state file's kills show them.
ENTRY_BOXES = [[1, 7, 7, 7, 8, 0], [1, 7, 7, 7, 8, 0]]


def editor_to(column, row):
    """The editor's pointer to cell (column, row) from anywhere, by keys: up-left until it
    rests on the eraser, then right and down. Only where the pointer may move (not while a
    piece is being turned)."""
    right = 0 if column < 0 else 9 if column == 9 else column + 1
    keys = ['key Home'] * 9 + ['key Right'] * right
    keys += ['key Up'] if row == 0 else ['key Down'] * max(row - 1, 0)
    return ' ; '.join(keys)


def pick(column, row):
    """Accept on editor cell (column, row)."""
    return f'{editor_to(column, row)} ; key a'


def click(layout, column, row, button='left'):
    """A click in the middle of cell (column, row)."""
    x, y = layout.middle(column, row)
    return f'click {button} {x} {y}'


def fresh(name):
    """Snapshot and state NAME where the editor waits for a first pick; then Alt+E, which
    draws the editor screen afresh from the board, and NAME-fresh."""
    return f'snap {name} ; state {name} ; key Alt+E ; snap {name}-fresh ; state {name}-fresh'
