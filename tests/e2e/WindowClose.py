#!/usr/bin/env python3
"""Opens the game in a real window on a private Xvfb display and closes it from outside, both
ways a desktop does: politely (WM_DELETE_WINDOW, as a window manager's close button sends) and
by destroying the window (`xdotool windowclose`); and with the display connection cut
(`xdotool windowkill`), which Xlib would answer with exit(1). Each run must exit 0 with no sanitizer report
and with its settings saved (PlayerPrefs.json is written only by the quit). Skips (exit 77)
where Xvfb or xdotool is missing.

  WindowClose.py GAME RESOURCES WORK
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import time

SKIP = 77
game, resources, work = sys.argv[1:4]
for tool in ("Xvfb", "xdotool"):
    if not shutil.which(tool):
        print("skipped: %s is not installed" % tool)
        sys.exit(SKIP)
xlib_name = ctypes.util.find_library("X11")
if not xlib_name:
    print("skipped: no libX11 to send the close message with")
    sys.exit(SKIP)

shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)


def start_display():
    # -displayfd picks a free display number and says which.
    r, w = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"],
                              pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        print("skipped: Xvfb did not start")
        sys.exit(SKIP)
    return server, ":" + number


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]


def send_delete(display, window):
    x = ctypes.CDLL(xlib_name)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    e = ClientMessage(type=33, send_event=1, display=d, window=window, format=32)  # 33: ClientMessage
    e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
    x.XFlush(d)
    x.XCloseDisplay(d)


def window_of(display, pid, deadline):
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--pid", str(pid)], env=dict(os.environ, DISPLAY=display),
                               capture_output=True, text=True).stdout.split()
        if found:
            return int(found[0])
        time.sleep(0.2)
    return None


def close_once(display, how, name):
    data = os.path.join(work, name)
    log = os.path.join(work, name + ".log")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    env.pop("SDL_VIDEODRIVER", None)
    with open(log, "w") as out:
        p = subprocess.Popen([game, "--window", "360x640", "--resources", resources, "--data-dir", data],
                             stdout=out, stderr=subprocess.STDOUT, env=env)
    try:
        window = window_of(display, p.pid, time.time() + 60)
        if window is None:
            return "no window appeared"
        time.sleep(2)  # into the menu, drawing every frame
        if how == "delete":
            send_delete(display, window)
        else:
            subprocess.run(["xdotool", "windowclose" if how == "destroy" else "windowkill", str(window)], env=env,
                           capture_output=True)
        code = p.wait(timeout=60)
    except subprocess.TimeoutExpired:
        return "still running a minute after the close"
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()
    with open(log) as f:
        text = f.read()
    if code != 0:
        return "exit code %d:\n%s" % (code, text[-3000:])
    if "Sanitizer" in text:
        return "a sanitizer report:\n" + text[-3000:]
    prefs = os.path.join(data, "PlayerPrefs.json")
    if not os.path.exists(prefs):
        return "nothing saved (no PlayerPrefs.json)"
    return None


server, display = start_display()
failures = []
try:
    # The destroyed window used to crash the software renderer about every other time: a few tries.
    for i, how in enumerate(["delete", "kill", "destroy", "destroy", "destroy"]):
        why = close_once(display, how, "%s%d" % (how, i))
        print("%s #%d: %s" % (how, i, why or "saved, exit 0"))
        if why:
            failures.append(how)
finally:
    server.kill()
    server.wait()
sys.exit(1 if failures else 0)
