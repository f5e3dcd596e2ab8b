#!/usr/bin/env python3
"""Reads the running fourfold program as a screen reader does, over AT-SPI.

On a virtual X server and a D-Bus session of its own, the program is started
with Qt's accessibility bridge on; the test presses Calculate by the button's
accessible action, then reads the status bar's text and the fourfold
display's name and description, and checks that the new status text was
announced.

Usage: AssistiveTechnologyTest.py <fourfold program>
Exits 77 (skipped) when Xvfb or pyatspi is not installed.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

SKIPPED = 77
TIMEOUT = 30.0
IN_SESSION = "FOURFOLD_AT_SPI_SESSION"


def fail(message):
    print("AssistiveTechnologyTest: " + message, file=sys.stderr)
    sys.exit(1)


# What a probe of the program's start gives when the program has ended.
ENDED = object()


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it returns something true, or fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = probe()
        except Exception:  # an object going away while it is read
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.1)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start_x_server():
    """Starts Xvfb on a free display; returns the process and the display."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        stop(server)
        fail("Xvfb did not start")
    return server, ":" + number


def outside_session(program):
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed", file=sys.stderr)
        return SKIPPED
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("pyatspi is not installed", file=sys.stderr)
        return SKIPPED
    server, display = start_x_server()
    try:
        environment = dict(os.environ, DISPLAY=display, **{IN_SESSION: "1"})
        environment.pop("WAYLAND_DISPLAY", None)
        session = subprocess.Popen(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), program],
            env=environment, start_new_session=True)
        try:
            return session.wait(timeout=3 * TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(session.pid, signal.SIGKILL)
            session.wait()
            fail("the session did not end")
    finally:
        stop(server)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def find(application, role, name_start=""):
    for accessible in descendants(application):
        if accessible.getRole() == role and accessible.name.startswith(name_start):
            return accessible
    return None


def inside_session(program):
    import pyatspi
    from gi.repository import GLib

    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_ACCESSIBILITY="1", LC_ALL="C.UTF-8")
    desktop = pyatspi.Registry.getDesktop(0)
    # On a heavily loaded machine the program's first connection to the new
    # X server can fail at its start; it is started again, twice at most.
    for _ in range(3):
        window = subprocess.Popen([program, "--lang", "ja"], env=environment)
        application = wait_for("the program on the accessibility bus", lambda: (
            ENDED if window.poll() is not None else next(
                (a for a in desktop if a is not None and a.get_process_id() == window.pid), None)))
        if application is not ENDED:
            break
        time.sleep(1)
    else:
        fail("the program ended at its start (status %d)" % window.returncode)
    try:
        calculate = wait_for("the Calculate button",
                             lambda: find(application, pyatspi.ROLE_PUSH_BUTTON, "計算"))
        bar = find(application, pyatspi.ROLE_STATUS_BAR)
        if bar is None:
            fail("no status bar")

        announced = []

        def heard(event):
            if event.source == bar:
                announced.append(event.type)

        pyatspi.Registry.registerEventListener(heard, "object:text-changed:insert",
                                               "object:property-change:accessible-name")
        action = calculate.queryAction()
        press = next(i for i in range(action.nActions) if action.getName(i) == "Press")
        action.doAction(press)
        text = "計算終了"
        wait_for("the status text " + text, lambda: bar.queryText().getText(0, -1) == text)
        context = GLib.MainContext.default()

        def heard_yet():
            while context.pending():
                context.iteration(False)
            return announced

        wait_for("the announcement of the status text", heard_yet, timeout=5)
        pyatspi.Registry.deregisterEventListener(heard, "object:text-changed:insert",
                                                 "object:property-change:accessible-name")
        bar.clearCache()
        if bar.name != text:
            fail("the status bar's name is %r, not its text %r" % (bar.name, text))

        display = find(application, pyatspi.ROLE_CHART)
        if display is None:
            fail("no chart for the fourfold display")
        if display.name != "四分表の図":
            fail("the display is named %r" % display.name)
        if not display.description.startswith("a = 40, b = 15, c = 15, d = 3\n"):
            fail("the display is described as %r" % display.description)
        print("status bar: %s; %s\ndisplay: %s\n%s" % (
            text, ", ".join(sorted(set(announced))), display.name, display.description))
        return 0
    finally:
        stop(window)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if os.environ.get(IN_SESSION):
        return inside_session(sys.argv[1])
    return outside_session(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
