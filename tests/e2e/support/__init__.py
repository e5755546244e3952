"""The end-to-end checks' library: running the program (game.py), reading what it leaves
(snapshots.py, png.py, wav.py), the ways through its menus (road.py), the board and the
editor's cells (board.py), the adapters (adapters.py), the window under Xvfb (window.py),
and files made at test time (files.py)."""
