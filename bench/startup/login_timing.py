#!/usr/bin/env python3
"""Times the program's start as a user meets it, on a private Xvfb display, beside a bare Qt window built the same way:

  login_window_vs_bare            from starting the process to the login window on screen, vs the bare window
  login_after_reading             from pressing "Войти" (1/1) once the tables are read to the warehouse on screen, the
                                  press 0.3 s after the last key typed, as a hand moves to the button
  login_after_reading_at_once     the same with the press at once after the last key
  early_login_vs_remaining_reading  "Войти" pressed 3 s after the start, while the tables are still read: from the press
                                  to the warehouse on screen vs what remained of start-up then in the runs without a
                                  press (the program logs the end of its start-up on trovel.start)

Five runs of each, the median printed. A window counts as on screen at the moment the window system maps it (xev
watches the display), so that waiting for it takes no time from the program timed on this machine's two cores.
Usage: login_timing.py PATH   (PATH made by `trovel-db generate PATH --scale N`)
Needs Xvfb, xdotool, xev and openbox (scripts/deps.sh and scripts/screenshots.sh install them)."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BUILD = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PROGRAM = os.path.join(BUILD, "app", "trovel")
BARE = os.path.join(BUILD, "bench", "startup", "bench_bare_window")
DISPLAY = ":97"
RUNS = 5
EARLY_PRESS = 3.0
HAND_TO_BUTTON = 0.3  # from the last key typed to "Войти" pressed


def xdotool(*args):
    result = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=DISPLAY), capture_output=True, text=True)
    return result.stdout.split()


def visible_windows(pid):
    return xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".*")


class MapWatch:
    """The windows mapped on the display, as xev tells them: the time of the latest, and how many so far."""

    def __init__(self):
        self.process = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=dict(os.environ, DISPLAY=DISPLAY),
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.changed = threading.Condition()
        self.count = 0
        self.last = 0.0
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith("MapNotify"):
                with self.changed:
                    self.count += 1
                    self.last = time.time()
                    self.changed.notify_all()

    def seen(self):
        with self.changed:
            return self.count, self.last

    def wait_beyond(self, count, timeout):
        with self.changed:
            self.changed.wait_for(lambda: self.count > count, timeout)

    def stop(self):
        self.process.terminate()


WATCH = None


def wait_for_windows(pid, count, start, limit=120):
    """When the process had `count` windows on screen: the time the window system mapped the last of them."""
    first, _ = WATCH.seen()
    while time.time() - start < limit:
        maps, mapped_at = WATCH.seen()
        windows = visible_windows(pid)
        if len(windows) >= count:
            # Found without a map told since the wait began (xev missed it): as late as it was seen.
            return (mapped_at if maps > first else time.time()), windows
        WATCH.wait_beyond(maps, 0.5)
    raise SystemExit(f"no window of process {pid} after {limit} s")


class Started:
    """The program or the bare window, started with a clean home on the private display."""

    def __init__(self, command, database=None):
        self.home = tempfile.mkdtemp(prefix="trovel-timing-")
        self.log = open(os.path.join(self.home, "log"), "w+")
        env = dict(os.environ, DISPLAY=DISPLAY, HOME=self.home, QT_LOGGING_RULES="trovel.start.info=true")
        env.pop("QT_QPA_PLATFORM", None)
        if database:
            env["TROVEL_DATABASE"] = database
        self.start = time.time()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=self.log)

    def ready_at(self, limit=300):
        """When start-up ended (tables read, windows made), as the program logged it."""
        deadline = time.time() + limit
        while time.time() < deadline:
            self.log.seek(0)
            found = re.search(r"start-up ended at (\d+) ms", self.log.read())
            if found:
                return int(found.group(1)) / 1000.0
            time.sleep(0.01)
        raise SystemExit("the program never logged the end of its start-up")

    def log_in(self, window, pause=0.0):
        """Types 1/1 and presses "Войти" `pause` seconds after the last key; when it was pressed."""
        xdotool("windowactivate", "--sync", window)
        xdotool("key", "--window", window, "--clearmodifiers", "1", "Tab", "1", "Tab")
        time.sleep(pause)
        pressed = time.time()
        xdotool("key", "--window", window, "space")
        return pressed

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)


def seconds_to_window(command, database=None):
    """The seconds to the first window; for the program also to the end of its start-up."""
    started = Started(command, database)
    try:
        shown, _ = wait_for_windows(started.process.pid, 1, started.start)
        ready = started.ready_at() - started.start if database else None
        return shown - started.start, ready
    finally:
        started.stop()


def press_to_workspace(database, press_at=None, pause=0.0):
    """Seconds from pressing "Войти" to the warehouse on screen: the pair typed `press_at` seconds after the start, or
    half a second after the end of start-up, and "Войти" pressed `pause` seconds after it."""
    started = Started([PROGRAM], database)
    try:
        _, windows = wait_for_windows(started.process.pid, 1, started.start)
        if press_at is None:
            started.ready_at()
            time.sleep(0.5)
        else:
            time.sleep(max(0.0, started.start + press_at - time.time()))
        pressed = started.log_in(windows[0], pause)
        opened, _ = wait_for_windows(started.process.pid, 2, pressed, limit=300)
        return opened - pressed
    finally:
        started.stop()


def main():
    if len(sys.argv) != 2 or not os.path.isfile(sys.argv[1]):
        print("Usage: login_timing.py PATH   (made by trovel-db generate PATH --scale N)", file=sys.stderr)
        return 2
    database = os.path.abspath(sys.argv[1])
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=DISPLAY),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    global WATCH
    WATCH = MapWatch()
    time.sleep(0.5)
    try:
        bare, login, ready = [], [], []
        for _ in range(RUNS):  # interleaved, so that both meet the same load
            bare.append(seconds_to_window([BARE])[0])
            shown, ended = seconds_to_window([PROGRAM], database)
            login.append(shown)
            ready.append(ended)
        b, l = statistics.median(bare), statistics.median(login)
        print(f"login_window_vs_bare: ratio {l / b:.3f} ({l:.3f} s vs {b:.3f} s; start-up ends at "
              f"{statistics.median(ready):.3f} s)", flush=True)

        after = statistics.median(press_to_workspace(database, pause=HAND_TO_BUTTON) for _ in range(RUNS))
        print(f"login_after_reading: {after:.3f} s", flush=True)
        at_once = statistics.median(press_to_workspace(database) for _ in range(RUNS))
        print(f"login_after_reading_at_once: {at_once:.3f} s", flush=True)

        waited = statistics.median(press_to_workspace(database, EARLY_PRESS) for _ in range(RUNS))
        remaining = statistics.median(ready) - EARLY_PRESS
        if remaining <= 0:
            print(f"early_login_vs_remaining_reading: start-up ended before the press at {EARLY_PRESS} s "
                  f"(the workspace {waited:.3f} s after it)")
        else:
            print(f"early_login_vs_remaining_reading: ratio {waited / remaining:.3f} "
                  f"({waited:.3f} s vs {remaining:.3f} s after a press at {EARLY_PRESS} s)")
    finally:
        WATCH.stop()
        manager.terminate()
        xvfb.terminate()
    return 0


if __name__ == "__main__":
    sys.exit(main())
