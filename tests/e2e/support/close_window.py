"""Asks an X window to close, as a window manager's close button does (a WM_DELETE_WINDOW
message); xdotool can only destroy or kill a window. Run as a program: close_window.py
WINDOW-ID (on $DISPLAY)."""
import ctypes
import ctypes.util
import os
import sys

_x11 = None


def _library():
    global _x11
    if _x11 is None:
        x = ctypes.CDLL(ctypes.util.find_library('X11'))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        _x11 = x
    return _x11


class _ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong),
                ('message_type', ctypes.c_ulong), ('format', ctypes.c_int),
                ('data', ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [('message', _ClientMessage), ('pad', ctypes.c_long * 24)]


def close_window(display_name, window):
    x11 = _library()
    display = x11.XOpenDisplay(display_name.encode() if display_name else None)
    if not display:
        raise RuntimeError(f'no display {display_name}')
    event = _Event()
    event.message.type = 33  # ClientMessage
    event.message.window = window
    event.message.message_type = x11.XInternAtom(display, b'WM_PROTOCOLS', 0)
    event.message.format = 32
    event.message.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
    event.message.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


if __name__ == '__main__':
    close_window(os.environ.get('DISPLAY'), int(sys.argv[1]))
