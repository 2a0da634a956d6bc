"""A real X display for the real-display walk, and what a person does and sees on it.

`XDisplay` starts Xvfb and the openbox window manager. `Program` starts a
program on it as its own process, with its own home and runtime folders.
`Desktop` drives the display with XTest input only (xdotool) and reads back
what the X server knows: the managed windows with their titles, client and
frame rectangles, the active window, and screenshots of the whole screen. `FrameLog`
records every place the window manager gives the frames, so that a window
that came up in one place and then jumped is told from one that came up
where it stays.

Every wait polls a condition until a deadline; nothing sleeps blindly. Only
the Python standard library and the command-line tools xdotool, xprop,
xwininfo, xev and ImageMagick's import are used.
"""

import hashlib
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

# Every wait gives up after this many seconds unless told otherwise: long
# enough for a sanitized program on a busy two-core machine.
DEFAULT_TIMEOUT = 30.0
POLL_INTERVAL = 0.05

# The parts of an openbox title bar that are no place to click to activate
# the window: its icon at the left end, and its buttons (minimise, maximise,
# close) at the right, in pixels.
TITLE_BAR_ICON = 24
TITLE_BAR_BUTTONS = 64

# The program's hand-off socket in its runtime folder, and the longest name
# a Unix socket may have.
HAND_OFF_SOCKET = "TCaptrixMainWindow"
SOCKET_NAME_MAX = 107

# The dead keys of a European keyboard, on the keyboard from the start.
DEAD_KEYS = ("dead_acute", "dead_grave", "dead_circumflex", "dead_diaeresis")
REQUIRED_TOOLS = ("Xvfb", "xkbcomp", "openbox", "xdotool", "xprop", "xwininfo", "xev", "import")


class WalkError(AssertionError):
    """A step of the walk found something other than it expected."""


def missing_tools():
    """The command-line tools of the walk that are not installed."""
    return [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT):
    """Polls `condition` until it returns something true, and returns that.

    Raises WalkError naming `what` when the deadline passes first.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WalkError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


class Rect:
    """A screen rectangle: left and top inclusive, width and height."""

    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    def center(self):
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains_rect(self, other):
        return (other.x >= self.x and other.y >= self.y and other.right <= self.right
                and other.bottom <= self.bottom)

    def intersects(self, other):
        return (self.x < other.right and other.x < self.right and self.y < other.bottom
                and other.y < self.bottom)

    def __eq__(self, other):
        return isinstance(other, Rect) and self.as_tuple() == other.as_tuple()

    def as_tuple(self):
        return (self.x, self.y, self.width, self.height)

    def __repr__(self):
        return f"Rect({self.x}, {self.y}, {self.width}x{self.height})"


class XDisplay:
    """An Xvfb server of the given size with openbox managing its windows
    (none with `window_manager` false: the programs place, stack and focus
    their windows themselves)."""

    def __init__(self, work_dir, width=1280, height=1024, display=None, fbdir=None,
                 keyboard_letters="", window_manager=True):
        self.work_dir = work_dir
        self.window_manager = window_manager
        # Letters beyond the US layout that the keyboard has keys for, as a
        # person's keyboard of their own script has.
        self.keyboard_letters = keyboard_letters
        self.width, self.height = width, height
        self.requested = display
        # A folder where the server keeps its frame buffer as a file that
        # can be read while it draws (None: in memory only).
        self.fbdir = fbdir
        self.name = None
        self._server = None
        self._window_manager = None

    def env(self):
        """The environment of a client of this display."""
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        # A session bus of the developer's desktop must not be reached.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def start(self):
        log = open(os.path.join(self.work_dir, "xvfb.log"), "wb")
        screen = f"{self.width}x{self.height}x24"
        command = ["Xvfb", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"]
        if self.fbdir:
            command += ["-fbdir", self.fbdir]
        if self.requested:
            self._server = subprocess.Popen([*command, self.requested], stdout=log,
                                            stderr=subprocess.STDOUT)
            self.name = self.requested
            wait_for(self._answers, f"the X server {self.name}")
        else:
            # The server picks a free display and writes its number to us.
            read_end, write_end = os.pipe()
            self._server = subprocess.Popen([*command, "-displayfd", str(write_end)],
                                            stdout=log, stderr=subprocess.STDOUT,
                                            pass_fds=(write_end,))
            os.close(write_end)
            number = self._read_display_number(read_end)
            os.close(read_end)
            self.name = f":{number}"
        log.close()
        self._add_keys(DEAD_KEYS + tuple(f"U{ord(letter):04X}" for letter in self.keyboard_letters))
        if not self.window_manager:
            return
        wm_log = open(os.path.join(self.work_dir, "openbox.log"), "wb")
        wm_env = self.env()
        wm_env["XDG_CONFIG_HOME"] = os.path.join(self.work_dir, "openbox-config")
        self._window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=wm_env,
                                                stdout=wm_log, stderr=subprocess.STDOUT)
        wm_log.close()
        wait_for(self._window_manager_running, "openbox to manage the display")

    def _add_keys(self, keysyms):
        """Puts `keysyms` on spare keys of the keyboard map before any
        program starts. A keysym the map lacks, xdotool maps on a spare key
        for one press and maps back at once: a program that reads the new
        map after that, busy or not, sees no key at all (a letter lost, a
        dead key that composes nothing)."""
        keymap = subprocess.run(["xkbcomp", "-xkb", self.name, "-"], capture_output=True,
                                text=True, check=True).stdout
        defined = re.findall(r"^\s*<(\w+)>\s*=\s*\d+;", keymap, re.MULTILINE)
        used = set(re.findall(r"^\s*key\s+<(\w+)>", keymap, re.MULTILINE))
        spare = [name for name in defined if name not in used]
        if len(spare) < len(keysyms):
            raise WalkError("the keyboard map has no spare keys for " + ", ".join(keysyms))
        symbols = keymap.index("xkb_symbols")
        end = keymap.index("\n};", symbols)
        lines = "".join(f"\n    key <{name}> {{ [ {keysym} ] }};"
                        for name, keysym in zip(spare, keysyms))
        keymap = keymap[:end] + lines + keymap[end:]
        subprocess.run(["xkbcomp", "-w", "0", "-", self.name], input=keymap, text=True,
                       capture_output=True, check=True)

    def _read_display_number(self, read_end):
        text = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while not text.endswith(b"\n"):
            if self._server.poll() is not None:
                raise WalkError("Xvfb ended before it chose a display; see xvfb.log")
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise WalkError("Xvfb did not report its display number")
            ready, _, _ = select.select([read_end], [], [], min(remaining, 0.5))
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise WalkError("Xvfb closed the display-number pipe")
                text += chunk
        return int(text.strip())

    def _answers(self):
        if self._server.poll() is not None:
            raise WalkError("Xvfb ended at start; see xvfb.log")
        result = subprocess.run(["xprop", "-root", "-display", self.name, "_NET_SUPPORTED"],
                                capture_output=True)
        return result.returncode == 0

    def _window_manager_running(self):
        # The work area is among the last things openbox sets up: a window
        # mapped before it (its check window already up) may never be shown.
        if self._window_manager.poll() is not None:
            raise WalkError("openbox ended at start; see openbox.log")
        result = subprocess.run(["xprop", "-root", "-display", self.name, "_NET_WORKAREA"],
                                capture_output=True, text=True)
        return result.returncode == 0 and "=" in result.stdout

    def stop(self):
        for process in (self._window_manager, self._server):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class Program:
    """A program started on the display as its own process.

    It gets its own HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR under
    `home_dir`, which stay from one start to the next, so that a second
    start finds what the first one stored. Its standard output and error go
    to files beside them.
    """

    def __init__(self, executable, display, home_dir, name="program"):
        self.executable = executable
        self.display = display
        self.home_dir = home_dir
        self.name = name
        self.starts = 0
        self._process = None
        self._stderr_path = None

    def env(self):
        env = self.display.env()
        runtime = os.path.join(self.home_dir, "runtime")
        if len(os.path.join(runtime, HAND_OFF_SOCKET)) > SOCKET_NAME_MAX:
            # Deep in a build tree the program could not listen for a second
            # start's files: the same short folder for every start of this
            # home.
            digest = hashlib.sha1(os.path.abspath(self.home_dir).encode()).hexdigest()[:16]
            runtime = os.path.join(tempfile.gettempdir(), f"captrix-runtime-{digest}")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chmod(runtime, 0o700)
        env.update({
            "HOME": self.home_dir,
            "XDG_CONFIG_HOME": os.path.join(self.home_dir, ".config"),
            "XDG_RUNTIME_DIR": runtime,
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    "lsan_suppressions.txt")
        options = env.get("LSAN_OPTIONS", "")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [options, f"suppressions={suppressions}"]))
        return env

    def start(self, *args):
        self.starts += 1
        base = os.path.join(self.home_dir, f"{self.name}-{self.starts}")
        self._stderr_path = base + ".stderr"
        with open(base + ".stdout", "wb") as out, open(self._stderr_path, "wb") as err:
            self._process = subprocess.Popen([self.executable, *args], env=self.env(),
                                             cwd=self.home_dir, stdout=out, stderr=err)

    def running(self):
        return self._process is not None and self._process.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end by itself; returns its exit code."""
        wait_for(lambda: not self.running(), f"{self.name} to exit", timeout)
        return self._process.returncode

    def send_signal(self, number):
        """Sends the signal `number` to the program, as `kill` would."""
        self._process.send_signal(number)

    def catches(self, number):
        """Whether the program has its own handler of signal `number` in
        place (from then on the signal is its to answer)."""
        try:
            with open(f"/proc/{self._process.pid}/status") as status:
                for line in status:
                    if line.startswith("SigCgt:"):
                        return int(line.split()[1], 16) >> (number - 1) & 1 == 1
        except OSError:
            pass
        return False

    def stop(self):
        if self.running():
            self._process.send_signal(signal.SIGTERM)
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()

    def pid(self):
        return self._process.pid

    def kill(self):
        """Ends the program at once (SIGKILL), whatever it is asking."""
        if self.running():
            self._process.kill()
            self._process.wait()

    def stderr_text(self):
        if self._stderr_path is None or not os.path.exists(self._stderr_path):
            return ""
        with open(self._stderr_path, "rb") as err:
            return err.read().decode("utf-8", "replace")


class Window:
    """A top-level window managed by the window manager."""

    def __init__(self, desktop, window_id, title):
        self.desktop = desktop
        self.id = window_id
        self.title = title

    def __repr__(self):
        return f"Window({self.id:#x}, {self.title!r})"

    def client_rect(self):
        """The client area in screen coordinates, as the X server has it."""
        text = self.desktop.run("xwininfo", "-id", str(self.id))
        values = {}
        for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("width", "Width"), ("height", "Height")):
            match = re.search(rf"^\s*{label}:\s*(-?\d+)", text, re.MULTILINE)
            if match is None:
                raise WalkError(f"xwininfo gave no {label} for {self}")
            values[key] = int(match.group(1))
        return Rect(values["x"], values["y"], values["width"], values["height"])

    def frame_extents(self):
        """The frame's left, right, top and bottom widths (0 when unframed)."""
        text = self.desktop.run("xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"-?\d+", text.split("=", 1)[-1]) if "=" in text else []
        if len(numbers) != 4:
            return (0, 0, 0, 0)
        return tuple(int(n) for n in numbers)

    def outer_rect(self):
        """The window with its frame, title bar included."""
        client = self.client_rect()
        left, right, top, bottom = self.frame_extents()
        return Rect(client.x - left, client.y - top, client.width + left + right,
                    client.height + top + bottom)

    def states(self):
        text = self.desktop.run("xprop", "-id", str(self.id), "_NET_WM_STATE")
        return set(re.findall(r"_NET_WM_STATE_\w+", text))

    def is_minimized(self):
        return "_NET_WM_STATE_HIDDEN" in self.states()

    def is_viewable(self):
        text = self.desktop.run("xwininfo", "-id", str(self.id))
        return "IsViewable" in text

    def allowed_actions(self):
        """What the window manager lets a person do to the window: the
        names of _NET_WM_ALLOWED_ACTIONS without their prefix (MOVE,
        MAXIMIZE_HORZ, ...)."""
        text = self.desktop.run("xprop", "-id", str(self.id), "_NET_WM_ALLOWED_ACTIONS")
        return set(re.findall(r"_NET_WM_ACTION_(\w+)", text))

    def motif_hints(self):
        """What the program asks of the window's frame (_MOTIF_WM_HINTS):
        (flags, functions, decorations), or None when it asks nothing."""
        text = self.desktop.run("xprop", "-id", str(self.id), "_MOTIF_WM_HINTS")
        numbers = re.findall(r"0x[0-9a-fA-F]+|\d+", text.split("=", 1)[-1]) if "=" in text else []
        if len(numbers) < 3:
            return None
        return tuple(int(n, 0) for n in numbers[:3])

    def pid(self):
        """The process the window says made it (_NET_WM_PID), or None."""
        text = self.desktop.run("xprop", "-id", str(self.id), "_NET_WM_PID", check=False)
        match = re.search(r"=\s*(\d+)", text)
        return int(match.group(1)) if match else None

    def initial_state_iconic(self):
        """Whether the program asks for the window to be mapped as an icon
        (WM_HINTS initial state)."""
        return "Iconic State" in self.desktop.run("xprop", "-id", str(self.id), "WM_HINTS")

    def transient_for(self):
        text = self.desktop.run("xprop", "-id", str(self.id), "WM_TRANSIENT_FOR")
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", text)
        return int(match.group(1), 16) if match else None


class Screenshot:
    """The whole screen as 8-bit RGB triples, row by row from the top."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.data[offset:offset + 3])

    def crop_equals(self, other, rect):
        """Whether `rect` holds the same pixels in both screenshots."""
        for y in range(rect.y, rect.bottom):
            start = (y * self.width + rect.x) * 3
            end = start + rect.width * 3
            if self.data[start:end] != other.data[start:end]:
                return False
        return True

    def changed_columns(self, other, rect):
        """How many columns of `rect` hold a pixel that differs in `other`."""
        columns = set()
        for y in range(rect.y, rect.bottom):
            start = (y * self.width + rect.x) * 3
            if self.data[start:start + rect.width * 3] == other.data[start:start + rect.width * 3]:
                continue
            columns.update(x for x in range(rect.x, rect.right)
                           if self.pixel(x, y) != other.pixel(x, y))
        return len(columns)

    def count(self, colour, rect, tolerance=0):
        """How many pixels of `rect` are within `tolerance` of `colour`."""
        found = 0
        for y in range(rect.y, rect.bottom):
            for x in range(rect.x, rect.right):
                pixel = self.pixel(x, y)
                if all(abs(a - b) <= tolerance for a, b in zip(pixel, colour)):
                    found += 1
        return found

    def bounding_box(self, colour, rect=None):
        """The smallest rectangle holding every pixel of exactly `colour`."""
        rect = rect or Rect(0, 0, self.width, self.height)
        target = bytes(colour)
        left = top = None
        right = bottom = -1
        for y in range(rect.y, rect.bottom):
            start = (y * self.width + rect.x) * 3
            row = self.data[start:start + rect.width * 3]
            first = _find_pixel(row, target, forward=True)
            if first is None:
                continue
            last = _find_pixel(row, target, forward=False)
            left = first if left is None else min(left, first)
            right = max(right, last)
            top = y if top is None else top
            bottom = y
        if left is None:
            return None
        return Rect(rect.x + left, top, right - left + 1, bottom - top + 1)

    def bounding_box_where(self, predicate, rect):
        """The smallest rectangle holding every pixel of `rect` for which
        `predicate(pixel)` holds, or None."""
        left = top = right = bottom = None
        for y in range(rect.y, rect.bottom):
            for x in range(rect.x, rect.right):
                if predicate(self.pixel(x, y)):
                    left = x if left is None else min(left, x)
                    right = x if right is None else max(right, x)
                    top = y if top is None else top
                    bottom = y
        if left is None:
            return None
        return Rect(left, top, right - left + 1, bottom - top + 1)

    def find_block(self, colour, rect, size=8):
        """The centre of the first `size` by `size` block of exactly `colour`
        in `rect`, scanning rows from the top; None when there is none."""
        target = bytes(colour) * size
        for y in range(rect.y, rect.bottom - size + 1):
            start = (y * self.width + rect.x) * 3
            row = self.data[start:start + rect.width * 3]
            index = row.find(target)
            while index != -1:
                if index % 3 == 0:
                    x = rect.x + index // 3
                    if all(self._row_has(target, x, y + dy) for dy in range(1, size)):
                        return (x + size // 2, y + size // 2)
                index = row.find(target, index + 1)
        return None

    def _row_has(self, target, x, y):
        start = (y * self.width + x) * 3
        return self.data[start:start + len(target)] == target


def _find_pixel(row, target, forward):
    index = row.find(target) if forward else row.rfind(target)
    while index != -1 and index % 3 != 0:
        index = row.find(target, index + 1) if forward else row.rfind(target, 0, index)
    return None if index == -1 else index // 3


class Desktop:
    """Input to and queries of one display, as a person at it would."""

    def __init__(self, display):
        self.display = display
        self._env = display.env()

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self._env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise WalkError(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    # --- what the X server knows -----------------------------------------

    def windows(self):
        """The managed top-level windows, in the window manager's order."""
        text = self.run("xprop", "-root", "_NET_CLIENT_LIST")
        ids = [int(h, 16) for h in re.findall(r"0x[0-9a-fA-F]+", text.split("#", 1)[-1])]
        found = []
        for window_id in ids:
            title = self.title_of(window_id)
            if title is not None:
                found.append(Window(self, window_id, title))
        return found

    def title_of(self, window_id):
        result = subprocess.run(["xprop", "-id", str(window_id), "_NET_WM_NAME", "WM_NAME"],
                                env=self._env, capture_output=True, text=True)
        if result.returncode != 0:
            return None  # gone meanwhile
        for line in result.stdout.splitlines():
            match = re.match(r'^\w+\([^)]*\) = "(.*)"$', line)
            if match:
                return match.group(1).encode("latin-1", "replace").decode("unicode_escape")
        return ""

    def shown_windows(self):
        """The managed windows that are on the screen: mapped (a minimised
        window is unmapped)."""
        return [window for window in self.windows() if self._viewable(window)]

    @staticmethod
    def _viewable(window):
        try:
            return window.is_viewable()
        except WalkError:
            return False  # gone meanwhile

    def find_window(self, title, shown=True, besides=()):
        """The first managed window whose whole title matches the pattern,
        other than the windows `besides`."""
        pattern = re.compile(title)
        others = {window.id for window in besides}
        for window in self.windows():
            if (window.id not in others and pattern.fullmatch(window.title)
                    and (not shown or self._viewable(window))):
                return window
        return None

    def wait_window(self, title, timeout=DEFAULT_TIMEOUT, besides=()):
        return wait_for(lambda: self.find_window(title, besides=besides),
                        f"a window titled {title!r}", timeout)

    def wait_no_window(self, title, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: self.find_window(title) is None, f"no window titled {title!r}",
                 timeout)

    def popup_shown(self):
        """Whether a pop-up (a menu, a completion list: an override-redirect
        window) is on the screen."""
        text = self.run("xwininfo", "-root", "-children")
        for window_id in re.findall(r"^\s+(0x[0-9a-fA-F]+)", text, re.MULTILINE):
            info = subprocess.run(["xwininfo", "-id", window_id], env=self._env,
                                  capture_output=True, text=True).stdout
            size = re.search(r"Width: (\d+)\s+Height: (\d+)", info)
            # The window manager keeps a 1 by 1 window of its own mapped.
            if ("IsViewable" in info and "Override Redirect State: yes" in info and size
                    and int(size.group(1)) > 1 and int(size.group(2)) > 1):
                return True
        return False

    def close_completion_list(self, dialog, deadline=None):
        """Closes the completion list a file dialog `dialog` shows under its
        name field, while one is shown, with a click on the dialog's title
        bar. The dialog lists the folder of the name typed as it comes, on
        a busy machine after such a click: a list shown again, or still,
        once the click was answered takes another, as a person gives it,
        until `deadline` (a time.monotonic(); DEFAULT_TIMEOUT from now)."""
        if deadline is None:
            deadline = time.monotonic() + DEFAULT_TIMEOUT
        while self.popup_shown():
            self.click_title_bar(dialog)
            try:
                wait_for(lambda: not self.popup_shown(), "the completion list to close", 3)
            except WalkError:
                if time.monotonic() > deadline:
                    raise

    def windows_of(self, pid):
        """The managed top-level windows of the process `pid`, minimised
        ones included."""
        return [window for window in self.windows() if window.pid() == pid]

    def unmanaged_windows(self):
        """The top-level windows shown on a display without a window
        manager, with a title, from the bottom of the X server's stack to
        its top."""
        text = self.run("xwininfo", "-root", "-children")
        # xwininfo lists the root's children from the top of the stack.
        ids = [int(h, 16) for h in re.findall(r"^\s+(0x[0-9a-fA-F]+)", text, re.MULTILINE)]
        found = []
        for window_id in reversed(ids):
            title = self.title_of(window_id)
            if title:
                window = Window(self, window_id, title)
                if self._viewable(window):
                    found.append(window)
        return found

    def wait_unmanaged_window(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits for a window titled `title` to show on a display without a
        window manager."""
        pattern = re.compile(title)
        return wait_for(lambda: next((window for window in self.unmanaged_windows()
                                      if pattern.fullmatch(window.title)), None),
                        f"a window titled {title!r}", timeout)

    def focused_title(self):
        """The title of the window that has the keyboard focus (on a display
        without a window manager the programs give it themselves); None for
        none."""
        result = subprocess.run(["xdotool", "getwindowfocus"], env=self._env,
                                capture_output=True, text=True)
        if result.returncode != 0 or not result.stdout.strip().isdigit():
            return None
        return self.title_of(int(result.stdout.strip()))

    def wait_focused(self, title, timeout=DEFAULT_TIMEOUT):
        pattern = re.compile(title)
        wait_for(lambda: pattern.fullmatch(self.focused_title() or ""),
                 f"the keyboard focus in a window titled {title!r} (is in "
                 f"{self.focused_title()!r})", timeout)

    def stacking(self):
        """The ids of the managed windows from the bottom of the stack to
        its top, as the window manager stacks them."""
        text = self.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        return [int(h, 16) for h in re.findall(r"0x[0-9a-fA-F]+", text.split("#", 1)[-1])]

    def is_above(self, window, other):
        """Whether `window` is stacked above `other`."""
        order = self.stacking()
        return (window.id in order and other.id in order
                and order.index(window.id) > order.index(other.id))

    def active_window(self):
        text = self.run("xprop", "-root", "_NET_ACTIVE_WINDOW")
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", text)
        if match is None or int(match.group(1), 16) == 0:
            return None
        window_id = int(match.group(1), 16)
        title = self.title_of(window_id)
        return Window(self, window_id, title) if title is not None else None

    def active_title(self):
        window = self.active_window()
        return window.title if window is not None else None

    def wait_active(self, title, timeout=DEFAULT_TIMEOUT):
        pattern = re.compile(title)

        def active():
            current = self.active_title()
            return current is not None and pattern.fullmatch(current)

        wait_for(active, f"the active window to be {title!r} (is {self.active_title()!r})",
                 timeout)
        return self.active_window()

    def click_title_bar(self, window):
        """Clicks the window's title bar, which activates it: its middle, or
        where another window stacked above covers that, the shown part of
        the title between its icon and its buttons nearest the middle, as a
        person clicks what they see."""
        outer = window.outer_rect()
        _, _, top, _ = window.frame_extents()
        y = outer.y + max(top // 2, 1)
        order = self.stacking()
        covers = []
        for other_id in order[order.index(window.id) + 1:] if window.id in order else []:
            try:
                other = Window(self, other_id, "")
                if other.is_viewable():
                    covers.append(other.outer_rect())
            except WalkError:
                pass  # closed meanwhile
        middle = outer.x + outer.width // 2
        first, last = outer.x + TITLE_BAR_ICON, outer.right - TITLE_BAR_BUTTONS
        for x in sorted(range(first, last), key=lambda x: abs(x - middle)):
            if not any(Rect(x, y, 1, 1).intersects(cover) for cover in covers):
                self.click(x, y)
                return
        raise WalkError(f"the title bar of {window.title!r} is covered by other windows")

    def click_close_button(self, window):
        """Clicks the close button at the right end of the window's title
        bar (openbox's theme: about 10 pixels in from the frame's edge)."""
        outer = window.outer_rect()
        _, right, top, _ = window.frame_extents()
        self.click(outer.right - right - 10, outer.y + max(top // 2, 1))

    def drag_title_bar(self, window, dx, dy):
        """Moves the window by (dx, dy) the way a person does: by dragging
        its title bar."""
        outer = window.outer_rect()
        _, _, top, _ = window.frame_extents()
        start = (outer.x + outer.width // 2, outer.y + max(top // 2, 1))
        self.drag(start, (start[0] + dx, start[1] + dy))
        # The window manager's edge resistance may stop it a few pixels short.
        wait_for(lambda: abs(window.outer_rect().x - outer.x - dx) <= 16
                 and abs(window.outer_rect().y - outer.y - dy) <= 16,
                 f"{window.title!r} to move by ({dx}, {dy})")

    def screen_rect(self):
        return Rect(0, 0, self.display.width, self.display.height)

    def screenshot(self):
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                env=self._env, capture_output=True)
        expected = self.display.width * self.display.height * 3
        if result.returncode != 0 or len(result.stdout) != expected:
            raise WalkError(f"import gave no screenshot: {result.stderr.decode().strip()}")
        return Screenshot(self.display.width, self.display.height, result.stdout)

    def save_screenshot(self, path):
        self.run("import", "-window", "root", path, check=False)

    def wait_screen(self, condition, what, timeout=DEFAULT_TIMEOUT):
        """Takes screenshots until `condition(shot)` holds; returns its value."""
        return wait_for(lambda: condition(self.screenshot()), what, timeout)

    # --- input through XTest ---------------------------------------------

    def key(self, *keys):
        """Presses each key or chord in turn, e.g. key("ctrl+e", "Return")."""
        self.run("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        # A letter the keyboard map lacks (not among the display's keyboard
        # letters) is typed through a spare key that xdotool maps for it and
        # then maps back: a slow program must read that key before the map
        # changes again, so such text goes slower.
        typed_as_keys = all(letter.isascii() or letter in self.display.keyboard_letters
                            for letter in text)
        delay = "20" if typed_as_keys else "250"
        self.run("xdotool", "type", "--delay", delay, text)

    def key_down(self, key):
        """Presses `key` and keeps it down, repeating as the X server
        repeats a key held, until key_up."""
        self.run("xdotool", "keydown", key)

    def key_up(self, key):
        self.run("xdotool", "keyup", key)

    def pointer(self):
        text = self.run("xdotool", "getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in text.split())
        return (int(values["X"]), int(values["Y"]))

    def move(self, x, y):
        # --sync waits for the pointer to move, which it never does when it
        # is there already.
        if self.pointer() != (x, y):
            self.run("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, x, y, button=1):
        self.move(x, y)
        self.run("xdotool", "click", str(button))

    def double_click(self, x, y, button=1):
        self.move(x, y)
        self.run("xdotool", "click", "--repeat", "2", "--delay", "80", str(button))

    def drag_through(self, points, steps=8, button=1):
        """Presses at the first point, moves through the others in steps,
        and releases at the last."""
        self.move(*points[0])
        self.run("xdotool", "mousedown", str(button))
        for start, end in zip(points, points[1:]):
            for step in range(1, steps + 1):
                self.move(start[0] + (end[0] - start[0]) * step // steps,
                          start[1] + (end[1] - start[1]) * step // steps)
        self.run("xdotool", "mouseup", str(button))

    def drag(self, start, end, steps=8, button=1):
        """Presses at `start`, moves to `end` in steps, and releases there."""
        self.drag_through([start, end], steps, button)


class FrameLog:
    """The places the window manager gives the top-level windows' frames,
    in order, from xev watching the root window's children (the frames the
    window manager puts the windows into) until stop()."""

    def __init__(self, display, path):
        self.path = path
        self._out = open(path, "w")
        self._process = subprocess.Popen(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure", "-event", "property"],
            env=display.env(), stdout=self._out, stderr=subprocess.DEVNULL)
        # A property of the root set again and again until xev reports it:
        # from then on it reports every frame.
        env = display.env()

        def watching():
            if self._process.poll() is not None:
                raise WalkError("xev ended at start")
            subprocess.run(["xprop", "-root", "-f", "_CAPTRIX_FRAME_LOG", "8s", "-set",
                            "_CAPTRIX_FRAME_LOG", "on"], env=env, capture_output=True)
            with open(path) as log:
                return "_CAPTRIX_FRAME_LOG" in log.read()

        wait_for(watching, "xev to watch the root window")

    def stop(self):
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait()
        self._out.close()

    def _events(self):
        """(kind, window id, detail) of each event logged so far."""
        with open(self.path) as log:
            text = log.read()
        events = []
        for block in text.split("\n\n"):
            kind = re.match(r"\s*(\w+) event", block)
            if kind is None:
                continue
            kind = kind.group(1)
            if kind == "ConfigureNotify":
                match = re.search(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+), \((-?\d+),(-?\d+)\), "
                                  r"width (\d+), height (\d+)", block)
                if match:
                    events.append((kind, int(match.group(1), 16),
                                   Rect(*(int(match.group(i)) for i in range(2, 6)))))
            elif kind == "ReparentNotify":
                match = re.search(r"window (0x[0-9a-f]+), parent (0x[0-9a-f]+)", block)
                if match:
                    events.append((kind, int(match.group(1), 16), int(match.group(2), 16)))
            elif kind in ("MapNotify", "UnmapNotify"):
                match = re.search(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)", block)
                if match:
                    events.append((kind, int(match.group(1), 16), None))
        return events

    def places(self, window):
        """The outer rectangles `window` has shown at, in order: where its
        frame was when the window manager mapped it, then each place and
        size it took while shown."""
        frame = None
        last = None
        shown = False
        places = []
        for kind, window_id, detail in self._events():
            if kind == "ReparentNotify" and window_id == window.id:
                frame, last, shown = detail, None, False
            elif frame is not None and window_id == frame:
                if kind == "ConfigureNotify":
                    last = detail
                    if shown:
                        places.append(detail)
                elif kind == "MapNotify" and last is not None:
                    shown = True
                    places.append(last)
                elif kind == "UnmapNotify":
                    shown = False
        return places
