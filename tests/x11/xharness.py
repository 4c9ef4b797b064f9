"""A throw-away X11 desktop for end-to-end tests of GUI programs.

    with XSession(window_manager=True, tray=True, root_colour="#3a6ea5", name=self.id()) as x:
        program = x.start(zorvant_path)
        window = program.window()              # waits for its visible top-level window
        self.assertEqual(window.geometry().size, (421, 183))
        window.right_click(60, 30)
        self.assertEqual(x.pixel(5, 5), x.root_colour)

Each session has its own Xvfb on a free display, optionally openbox (a window manager) and
trayer (a notification-area host), and a private HOME, XDG_CONFIG_HOME and 0700
XDG_RUNTIME_DIR, all removed at the end. Everything the session started is stopped when the
`with` block ends, also when it ends with an exception; a failed block leaves a screenshot and
the programs' output in the failure directory (see XSession).

Python 3 standard library only; the X work is done by the command-line tools of the Debian
packages xvfb, openbox, trayer, xdotool, xclip, x11-utils, x11-xserver-utils and imagemagick
(and dbus, haskell-status-notifier-item-utils and haskell-gtk-sni-tray-utils for a
StatusNotifier tray, xcompmgr and hsetroot for a compositing manager over a wallpaper, weston and
xwayland for a Wayland compositor nested in the session's display).
Coordinates are root-window pixels unless a method says "relative to the window".
"""

from __future__ import annotations

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid
from dataclasses import dataclass
from pathlib import Path
from typing import Any, Callable, Iterable, Optional, Sequence

DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.05
DEFAULT_LOCALE = "tr_TR.UTF-8"
DEFAULT_ROOT_COLOUR = "#3a6ea5"
SESSION_MARKER = "XHARNESS_SESSION"

# Tools are taken from the system directories first: a PATH may hold stand-ins (a
# /usr/local/bin/convert that is not ImageMagick, a pyenv shim) that behave differently.
_SYSTEM_DIRS = ("/usr/bin", "/bin")
_PACKAGE_OF = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "trayer": "trayer",
    "xdotool": "xdotool",
    "xclip": "xclip",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "xsetroot": "x11-xserver-utils",
    "xrefresh": "x11-xserver-utils",
    "import": "imagemagick",
    "convert": "imagemagick",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
    "status-notifier-watcher": "haskell-status-notifier-item-utils",
    "gtk-sni-tray-standalone": "haskell-gtk-sni-tray-utils",
    "xsm": "x11-session-utils",
    "xcompmgr": "xcompmgr",
    "hsetroot": "hsetroot",
    "weston": "weston",
}
STATUS_NOTIFIER_WATCHER = "org.kde.StatusNotifierWatcher"
# Host settings that would lead a program out of the session (to the host's display, session
# bus, Wayland compositor or language) or change how Qt draws.
_HOST_ONLY_VARIABLES = {
    "DISPLAY",
    "XAUTHORITY",
    "WAYLAND_DISPLAY",
    "DBUS_SESSION_BUS_ADDRESS",
    "SESSION_MANAGER",
    "DESKTOP_SESSION",
    "LANGUAGE",
    "QT_QPA_PLATFORM",
    "QT_QPA_PLATFORMTHEME",
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_FONT_DPI",
    "GDK_BACKEND",
}


class HarnessError(AssertionError):
    """An expectation about the X session did not hold; the message says what was awaited and
    what was seen. An AssertionError, so unittest reports it as a test failure."""


class _GiveUp(HarnessError):
    """Raised by a probe of wait_for when waiting longer cannot help (the program ended)."""


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def position(self) -> tuple[int, int]:
        return (self.x, self.y)

    @property
    def size(self) -> tuple[int, int]:
        return (self.width, self.height)

    @property
    def right(self) -> int:
        """First column to the right of the rectangle."""
        return self.x + self.width

    @property
    def bottom(self) -> int:
        """First row below the rectangle."""
        return self.y + self.height

    @property
    def centre(self) -> tuple[int, int]:
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains(self, x: int, y: int) -> bool:
        return self.x <= x < self.right and self.y <= y < self.bottom

    def __str__(self) -> str:
        return f"{self.width}x{self.height}+{self.x}+{self.y}"


Colour = tuple[int, int, int]


def parse_colour(colour: str | Sequence[int]) -> Colour:
    """'#3a6ea5' or (58, 110, 165) -> (58, 110, 165)."""
    if isinstance(colour, str):
        match = re.fullmatch(r"#?([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})", colour.strip())
        if not match:
            raise ValueError(f"not a #rrggbb colour: {colour!r}")
        return tuple(int(part, 16) for part in match.groups())  # type: ignore[return-value]
    red, green, blue = colour
    return (int(red), int(green), int(blue))


def colour_name(colour: Sequence[int]) -> str:
    return "#{:02x}{:02x}{:02x}".format(*colour)


def find_tool(name: str) -> str:
    for directory in _SYSTEM_DIRS:
        candidate = os.path.join(directory, name)
        if os.access(candidate, os.X_OK):
            return candidate
    found = shutil.which(name)
    if found and name not in ("import", "convert"):
        return found
    package = _PACKAGE_OF.get(name)
    hint = f" (Debian package {package})" if package else ""
    raise HarnessError(f"{name} is not installed{hint}")


def _tail(path: Path, lines: int = 15) -> str:
    try:
        text = path.read_text(errors="replace")
    except OSError:
        return ""
    kept = text.rstrip("\n").splitlines()[-lines:]
    return "\n".join(kept)


def _set_parent_death_signal() -> None:
    """Run in the child before exec: if the test process dies without cleaning up (killed by a
    time-out), the kernel ends the child too instead of leaving it behind."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        pr_set_pdeathsig = 1
        libc.prctl(pr_set_pdeathsig, signal.SIGKILL, 0, 0, 0)
    except (OSError, AttributeError):
        pass


class Program:
    """A process started by the session, in its own process group, with stdout and stderr
    written to one log file."""

    def __init__(self, session: "XSession", name: str, argv: list[str], log_path: Path,
                 popen: subprocess.Popen):
        self.session = session
        self.name = name
        self.argv = argv
        self.log_path = log_path
        self.popen = popen

    @property
    def pid(self) -> int:
        return self.popen.pid

    @property
    def running(self) -> bool:
        return self.popen.poll() is None

    @property
    def returncode(self) -> Optional[int]:
        return self.popen.poll()

    def log(self) -> str:
        """Everything the program wrote to stdout and stderr so far."""
        try:
            return self.log_path.read_text(errors="replace")
        except OSError:
            return ""

    def describe(self) -> str:
        state = "running" if self.running else f"exited with code {self.returncode}"
        tail = _tail(self.log_path)
        output = f"; its output ends with:\n{tail}" if tail else "; it wrote nothing"
        return f"{self.name} (pid {self.pid}) {state}{output}"

    def wait_exit(self, timeout: float = DEFAULT_TIMEOUT) -> int:
        """Waits for the program to end by itself and returns its exit code."""
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(
                f"waited {timeout:g} s for {self.name} to exit; {self.describe()}") from None

    def window(self, classname: Optional[str] = None, timeout: float = DEFAULT_TIMEOUT,
               **kwargs: Any) -> "Window":
        """The program's visible top-level window; the class name defaults to the name of the
        executable, which is what Qt and Xt programs use as their WM_CLASS instance name."""
        return self.session.find_window(classname or Path(self.argv[0]).name, timeout=timeout,
                                        program=self, **kwargs)

    def stop(self, grace: float = 3.0) -> None:
        """SIGTERM to the process group, SIGKILL after the grace period."""
        if self.popen.returncode is not None:
            return  # reaped: its pid may belong to someone else now
        for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, grace)):
            try:
                os.killpg(self.popen.pid, sig)
            except ProcessLookupError:
                pass
            try:
                self.popen.wait(wait)
                break
            except subprocess.TimeoutExpired:
                continue
        if self.popen.returncode is None:
            raise HarnessError(f"{self.name} (pid {self.pid}) survived SIGKILL")
        # Children left in the group by a leader that has now gone.
        try:
            os.killpg(self.popen.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass


class Screenshot:
    """The root window's pixels at one moment, as 8-bit RGB."""

    def __init__(self, session: "XSession", width: int, height: int, rgb: bytes):
        self.session = session
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x: int, y: int) -> Colour:
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise HarnessError(f"pixel {x},{y} is outside the {self.width}x{self.height} screen")
        offset = (y * self.width + x) * 3
        red, green, blue = self.rgb[offset:offset + 3]
        return (red, green, blue)

    def _clip(self, region: Optional[Rect]) -> Rect:
        if region is None:
            return Rect(0, 0, self.width, self.height)
        x0, y0 = max(region.x, 0), max(region.y, 0)
        x1, y1 = min(region.right, self.width), min(region.bottom, self.height)
        return Rect(x0, y0, max(x1 - x0, 0), max(y1 - y0, 0))

    def _pixels_of(self, colour: Colour, region: Rect) -> Iterable[tuple[int, int]]:
        needle = bytes(parse_colour(colour))
        for y in range(region.y, region.bottom):
            start = (y * self.width + region.x) * 3
            row = self.rgb[start:start + region.width * 3]
            at = row.find(needle)
            while at != -1:
                if at % 3 == 0:
                    yield (region.x + at // 3, y)
                    at = row.find(needle, at + 3)
                else:
                    at = row.find(needle, at + 1)

    def count(self, colour: str | Colour, region: Optional[Rect] = None) -> int:
        """How many pixels of exactly this colour lie in the region (default: whole screen)."""
        return sum(1 for _ in self._pixels_of(parse_colour(colour), self._clip(region)))

    def find(self, colour: str | Colour, region: Optional[Rect] = None) -> Optional[Rect]:
        """Bounding box of the pixels of exactly this colour in the region, or None."""
        xs, ys = [], []
        for x, y in self._pixels_of(parse_colour(colour), self._clip(region)):
            xs.append(x)
            ys.append(y)
        if not xs:
            return None
        return Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def save(self, path: str | os.PathLike) -> Path:
        """Writes the screenshot as a PNG."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        header = f"P6\n{self.width} {self.height}\n255\n".encode()
        self.session._tool([find_tool("convert"), "ppm:-", f"png:{path}"],
                           input=header + self.rgb, timeout=30)
        return path


class Window:
    """A window on the session's display, by X window id."""

    def __init__(self, session: "XSession", wid: int, classname: str = ""):
        self.session = session
        self.id = wid
        self.classname = classname

    def __repr__(self) -> str:
        return f"<Window 0x{self.id:x} {self.classname}>"

    def __eq__(self, other: object) -> bool:
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self) -> int:
        return hash(self.id)

    # --- what the window is ---

    def _info(self) -> dict[str, str]:
        result = self.session._tool([find_tool("xwininfo"), "-id", str(self.id)], check=False)
        if result.returncode != 0:
            raise HarnessError(f"window 0x{self.id:x} ({self.classname}) no longer exists")
        info = {}
        for line in result.stdout.splitlines():
            key, sep, value = line.strip().partition(":")
            if sep:
                info[key.strip()] = value.strip()
        return info

    def exists(self) -> bool:
        return self.session._tool([find_tool("xwininfo"), "-id", str(self.id)],
                                  check=False).returncode == 0

    def is_visible(self) -> bool:
        """Mapped and viewable (all its ancestors mapped too)."""
        try:
            return self._info().get("Map State") == "IsViewable"
        except HarnessError:
            return False

    def geometry(self) -> Rect:
        """Position and size of the window's own area (inside any window-manager frame) on the
        screen. Read with xwininfo, not xdotool: under a reparenting window manager
        `xdotool getwindowgeometry` adds the window's offset inside its frame once more (a window
        at 201,170 in a frame at 200,150 is reported at 202,190)."""
        info = self._info()
        return Rect(int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                    int(info["Width"]), int(info["Height"]))

    def frame_extents(self) -> tuple[int, int, int, int]:
        """left, right, top, bottom widths of the window manager's frame (zeros without one)."""
        value = self.prop("_NET_FRAME_EXTENTS")
        if not value:
            return (0, 0, 0, 0)
        left, right, top, bottom = (int(part) for part in value.split(","))
        return (left, right, top, bottom)

    def frame_geometry(self) -> Rect:
        """The top-level as placed on the screen: the window plus its frame. For a window
        without decorations (or without a window manager) the same as geometry()."""
        inner = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return Rect(inner.x - left, inner.y - top, inner.width + left + right,
                    inner.height + top + bottom)

    def prop(self, name: str) -> Optional[str]:
        """The property's value as xprop prints it, or None when the window does not have it."""
        return self.session._property(["-id", str(self.id)], name)

    def title(self) -> Optional[str]:
        value = self.prop("_NET_WM_NAME") or self.prop("WM_NAME")
        return _unquote(value) if value is not None else None

    def wm_class(self) -> tuple[str, ...]:
        value = self.prop("WM_CLASS")
        return tuple(_unquote(part) for part in _split_list(value)) if value else ()

    def pid(self) -> Optional[int]:
        value = self.prop("_NET_WM_PID")
        return int(value) if value else None

    def wm_state(self) -> frozenset[str]:
        """_NET_WM_STATE as short names: {"ABOVE", "SKIP_TASKBAR", ...}."""
        return frozenset(_short_atoms(self.prop("_NET_WM_STATE"), "_NET_WM_STATE_"))

    def window_types(self) -> tuple[str, ...]:
        """_NET_WM_WINDOW_TYPE as short names in order of preference: ("UTILITY", "NORMAL")."""
        return tuple(_short_atoms(self.prop("_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_"))

    def is_above(self, other: "Window") -> bool:
        """Whether this window is stacked above the other one."""
        order = self.session.stacking_order()
        missing = [w for w in (self, other) if w.id not in order]
        if missing:
            listed = ", ".join(f"0x{wid:x}" for wid in order)
            raise HarnessError(f"{', '.join(map(repr, missing))} not in the stacking order "
                               f"(bottom to top: {listed})")
        return order.index(self.id) > order.index(other.id)

    # --- acting on it ---

    def _to_root(self, x: int, y: int) -> tuple[int, int]:
        inner = self.geometry()
        return (inner.x + x, inner.y + y)

    def click(self, x: int, y: int, button: int = 1, repeat: int = 1) -> None:
        """Click at x,y relative to the window's top-left corner."""
        self.session.click(*self._to_root(x, y), button=button, repeat=repeat)

    def double_click(self, x: int, y: int, button: int = 1) -> None:
        self.session.double_click(*self._to_root(x, y), button=button)

    def right_click(self, x: int, y: int) -> None:
        self.session.right_click(*self._to_root(x, y))

    def drag(self, start: tuple[int, int], end: tuple[int, int], button: int = 1,
             **kwargs: Any) -> None:
        """Press at start, move to end, release; both relative to the window's position at the
        start of the drag."""
        inner = self.geometry()
        self.session.drag((inner.x + start[0], inner.y + start[1]),
                          (inner.x + end[0], inner.y + end[1]), button=button, **kwargs)

    def move_pointer(self, x: int, y: int) -> None:
        self.session.move_pointer(*self._to_root(x, y))

    def close(self) -> None:
        """Asks the window to close, as a window manager's close button does (the
        WM_DELETE_WINDOW message); the program decides what follows."""
        if "WM_DELETE_WINDOW" not in (self.prop("WM_PROTOCOLS") or ""):
            raise HarnessError(f"{self!r} does not take WM_DELETE_WINDOW "
                               f"(WM_PROTOCOLS: {self.prop('WM_PROTOCOLS')})")
        assert self.session.display is not None
        self.session._x11().send_delete_window(self.session.display, self.id)

    def activate(self) -> None:
        """Raise the window and give it the keyboard focus (through the window manager when
        there is one, as a user's click would)."""
        self.session._activate(self)

    def key(self, *keys: str) -> None:
        """Focus the window, then press keys in xdotool's names: "Return", "ctrl+c"."""
        self.activate()
        self.session.key(*keys)

    def type_text(self, text: str) -> None:
        self.activate()
        self.session.type_text(text)

    def screenshot(self) -> tuple[Screenshot, Rect]:
        """A screenshot and where this window is on it."""
        return self.session.screenshot(), self.geometry()


def _unquote(text: str) -> str:
    text = text.strip()
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        text = text[1:-1]
    # xprop writes non-ASCII bytes of a UTF8_STRING as octal escapes.
    if "\\" in text:
        raw = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), text.encode())
        text = raw.replace(b'\\"', b'"').replace(b"\\\\", b"\\").decode("utf-8", "replace")
    return text


def _split_list(value: str) -> list[str]:
    return [part.strip() for part in re.findall(r'"(?:[^"\\]|\\.)*"|[^,]+', value) if part.strip()]


def _short_atoms(value: Optional[str], prefix: str) -> list[str]:
    if not value:
        return []
    return [atom[len(prefix):] if atom.startswith(prefix) else atom
            for atom in (part.strip() for part in value.split(",")) if atom]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class _Xlib:
    """The two things the command-line tools here cannot do: ask who owns a selection, and send
    a window the WM_DELETE_WINDOW message. Done through libX11 (which every X tool here links)
    with ctypes."""

    CLIENT_MESSAGE = 33

    def __init__(self) -> None:
        try:
            lib = ctypes.CDLL("libX11.so.6")
        except OSError as error:
            raise HarnessError(f"libX11.so.6 cannot be loaded ({error}); install libx11-6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetSelectionOwner.restype = ctypes.c_ulong
        lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_XEvent)]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.lib = lib

    def _open(self, display: str) -> int:
        connection = self.lib.XOpenDisplay(display.encode())
        if not connection:
            raise HarnessError(f"cannot connect to X display {display}")
        return connection

    def selection_owner(self, display: str, selection: str) -> int:
        connection = self._open(display)
        try:
            atom = self.lib.XInternAtom(connection, selection.encode(), 0)
            return int(self.lib.XGetSelectionOwner(connection, atom))
        finally:
            self.lib.XCloseDisplay(connection)

    def send_delete_window(self, display: str, window: int) -> None:
        connection = self._open(display)
        try:
            event = _XEvent()
            message = event.xclient
            message.type = self.CLIENT_MESSAGE
            message.window = window
            message.message_type = self.lib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
            message.format = 32
            message.data[0] = self.lib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
            message.data[1] = 0  # CurrentTime
            self.lib.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
            self.lib.XSync(connection, 0)
        finally:
            self.lib.XCloseDisplay(connection)


class XSession:
    """An Xvfb display with an optional window manager and tray host, as a context manager.

    window_manager: start openbox (the programs' windows then get frames, EWMH stacking and
        states); without it nothing enforces stacking or moves windows.
    tray: start trayer, which makes a system tray available (bottom right of the screen).
    session_bus: start a private D-Bus session bus for the session's programs (otherwise they
        have none).
    status_notifier_tray: start the tray of most current desktops, a StatusNotifierItem host:
        status-notifier-watcher and gtk-sni-tray-standalone, a bar at the top left of the screen,
        on the session's bus (implies session_bus). start_tray() and
        start_status_notifier_tray() start either tray later, as a panel started late does.
    compositing_manager: start xcompmgr, which blends the windows over the wallpaper (set it with
        set_wallpaper(); start_compositing_manager() starts one later).
    root_colour: the desktop's colour, '#rrggbb'; None leaves the server's default.
    locale: LC_ALL and LANG of the started programs.
    env_extra: extra variables for every program of the session; None as a value removes one.
    name: names the failure artefacts (give the test's id).
    failure_dir: where a failed block leaves its screenshot and the programs' output; defaults
        to $XHARNESS_FAILURE_DIR, else $ZORVANT_BUILD_DIR/x11-failures, else nothing is kept.
    """

    def __init__(self, window_manager: bool = False, tray: bool = False,
                 session_bus: bool = False, status_notifier_tray: bool = False,
                 compositing_manager: bool = False,
                 root_colour: Optional[str] = DEFAULT_ROOT_COLOUR,
                 screen: tuple[int, int] = (1280, 800), locale: str = DEFAULT_LOCALE,
                 env_extra: Optional[dict[str, Optional[str]]] = None, name: str = "xsession",
                 failure_dir: Optional[str | os.PathLike] = None):
        self.window_manager = window_manager
        self.tray = tray
        self.session_bus = session_bus or status_notifier_tray
        self.status_notifier_tray = status_notifier_tray
        self.compositing_manager = compositing_manager
        self.root_colour: Optional[Colour] = (parse_colour(root_colour)
                                              if root_colour is not None else None)
        self.screen_size = screen
        self.locale = locale
        self.env_extra = dict(env_extra or {})
        self.name = name
        self.failure_dir = self._default_failure_dir(failure_dir)
        self.marker = uuid.uuid4().hex
        self.display: Optional[str] = None
        self.root: Optional[Path] = None
        self.env: dict[str, str] = {}
        self._tool_env: dict[str, str] = {}
        self.kept_artefacts: list[Path] = []
        self._programs: list[Program] = []
        self._services: list[Program] = []
        self._clipboard_owner: Optional[Program] = None
        self._xlib: Optional[_Xlib] = None
        self._previous_sigterm: Any = None
        self._counter = 0

    @staticmethod
    def _default_failure_dir(explicit: Optional[str | os.PathLike]) -> Optional[Path]:
        if explicit is not None:
            return Path(explicit)
        if os.environ.get("XHARNESS_FAILURE_DIR"):
            return Path(os.environ["XHARNESS_FAILURE_DIR"])
        if os.environ.get("ZORVANT_BUILD_DIR"):
            return Path(os.environ["ZORVANT_BUILD_DIR"]) / "x11-failures"
        return None

    # --- lifecycle ---

    def __enter__(self) -> "XSession":
        self._catch_sigterm()
        try:
            self._make_home()
            if self.session_bus:
                self._start_session_bus()
            self._start_server()
            if self.window_manager:
                self._start_window_manager()
            if self.root_colour is not None:
                # After the window manager: openbox paints the root on start.
                self._tool([find_tool("xsetroot"), "-solid", colour_name(self.root_colour)])
            if self.tray:
                self.start_tray()
            if self.status_notifier_tray:
                self.start_status_notifier_tray()
            if self.compositing_manager:
                self.start_compositing_manager()
        except BaseException:
            self._teardown()
            raise
        return self

    def __exit__(self, exc_type, exc, traceback) -> None:
        if exc_type is not None and not issubclass(exc_type, KeyboardInterrupt):
            kept = self._keep_failure_artefacts()
            if kept and exc is not None and hasattr(exc, "add_note"):
                exc.add_note("xharness kept: " + ", ".join(str(path) for path in kept))
        problems = self._teardown()
        if problems and exc_type is None:
            raise HarnessError("session teardown: " + "; ".join(problems))
        for problem in problems:
            print(f"xharness: {problem}", file=sys.stderr)

    def _catch_sigterm(self) -> None:
        # A SIGTERM to the test runner should still end the session's processes.
        try:
            if signal.getsignal(signal.SIGTERM) == signal.SIG_DFL:
                self._previous_sigterm = signal.SIG_DFL

                def _raise(signum: int, frame: Any) -> None:
                    raise SystemExit(128 + signum)

                signal.signal(signal.SIGTERM, _raise)
        except ValueError:  # not the main thread
            self._previous_sigterm = None

    def _make_home(self) -> None:
        self.root = Path(tempfile.mkdtemp(prefix="xharness-"))
        home = self.root / "home"
        runtime = self.root / "runtime"
        for directory in (home / ".config", home / ".cache", home / ".local" / "share",
                          home / ".local" / "state", self.root / "tmp", self.root / "logs"):
            directory.mkdir(parents=True)
        runtime.mkdir(mode=0o700)
        os.chmod(runtime, 0o700)  # mkdir's mode is cut by the umask
        env = {key: value for key, value in os.environ.items()
               if key not in _HOST_ONLY_VARIABLES and not key.startswith(("LC_", "XDG_"))}
        env.update({
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_CACHE_HOME": str(home / ".cache"),
            "XDG_DATA_HOME": str(home / ".local" / "share"),
            "XDG_STATE_HOME": str(home / ".local" / "state"),
            "XDG_RUNTIME_DIR": str(runtime),
            "TMPDIR": str(self.root / "tmp"),
            "LC_ALL": self.locale,
            "LANG": self.locale,
            "QT_QPA_PLATFORM": "xcb",
            "NO_AT_BRIDGE": "1",
            SESSION_MARKER: self.marker,
        })
        for key, value in self.env_extra.items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        self.env = env
        # The harness's own tool calls: same display, but the C locale so output parses alike.
        self._tool_env = dict(env, LC_ALL="C.UTF-8", LANG="C.UTF-8")

    @property
    def home(self) -> Path:
        return Path(self.env["HOME"])

    @property
    def config_home(self) -> Path:
        return Path(self.env["XDG_CONFIG_HOME"])

    def fake_default_application(self, mime_type: str) -> Path:
        """Makes a script the session's default application for mime_type. The script writes
        each path it is asked to open on a line of the returned file."""
        record = self.home / "opened.txt"
        viewer = self.home / "viewer.sh"
        viewer.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{record}'\n")
        viewer.chmod(0o755)
        applications = Path(self.env["XDG_DATA_HOME"]) / "applications"
        applications.mkdir(parents=True, exist_ok=True)
        (applications / "viewer.desktop").write_text(
            f"[Desktop Entry]\nType=Application\nName=Viewer\nExec={viewer} %f\n"
            f"MimeType={mime_type};\n")
        self.config_home.mkdir(parents=True, exist_ok=True)
        (self.config_home / "mimeapps.list").write_text(
            f"[Default Applications]\n{mime_type}=viewer.desktop\n")
        return record

    def _spawn_announcing(self, name: str, argv: Callable[[int], list[str]],
                          what: str) -> str:
        """Starts a service that writes one line to the file descriptor it is given (argv(fd)
        builds its command line) and returns that line."""
        read_end, write_end = os.pipe()
        try:
            service = self._spawn(name, argv(write_end), service=True, pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            line = b""
            deadline = time.monotonic() + DEFAULT_TIMEOUT
            while not line.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(remaining, 0))
                chunk = os.read(read_end, 256) if ready else b""
                if not chunk:
                    service.stop()
                    raise HarnessError(f"{name} gave no {what} within {DEFAULT_TIMEOUT:g} s; "
                                       f"{service.describe()}")
                line += chunk
        finally:
            os.close(read_end)
            if write_end != -1:
                os.close(write_end)
        return line.decode().strip()

    def _start_session_bus(self) -> None:
        address = self._spawn_announcing("dbus-daemon", lambda fd: [
            find_tool("dbus-daemon"), "--session", "--nofork", "--nopidfile",
            f"--print-address={fd}"
        ], "bus address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._tool_env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_server(self) -> None:
        width, height = self.screen_size
        # -noreset: otherwise the server resets (and the root colour is lost) each time its last
        # client disconnects.
        number = self._spawn_announcing("Xvfb", lambda fd: [
            find_tool("Xvfb"), "-displayfd", str(fd), "-screen", "0", f"{width}x{height}x24",
            "-nolisten", "tcp", "-noreset"
        ], "display number")
        self.display = f":{int(number)}"
        self.env["DISPLAY"] = self.display
        self._tool_env["DISPLAY"] = self.display

    def _root_properties(self, *names: str) -> str:
        return self._tool([find_tool("xprop"), "-root", *names], check=False).stdout

    def _start_window_manager(self) -> None:
        openbox = self._spawn("openbox", [find_tool("openbox"), "--sm-disable"], service=True)

        # openbox announces itself (_NET_SUPPORTING_WM_CHECK, _OPENBOX_PID) before it handles
        # map requests: a window mapped then is never shown. _NET_SHOWING_DESKTOP is set at the
        # end of its start-up; after it, new windows are managed.
        def started() -> bool:
            if not openbox.running:
                raise _GiveUp(f"openbox stopped while starting; {openbox.describe()}")
            props = self._root_properties("_OPENBOX_PID", "_NET_SHOWING_DESKTOP")
            return (f"_OPENBOX_PID(CARDINAL) = {openbox.pid}" in props
                    and "_NET_SHOWING_DESKTOP(CARDINAL)" in props)

        self.wait_for(started, what="openbox to finish starting (_OPENBOX_PID of our openbox and "
                      "_NET_SHOWING_DESKTOP on the root)", seen=lambda: self._root_properties(
                          "_OPENBOX_PID", "_NET_SUPPORTING_WM_CHECK", "_NET_SHOWING_DESKTOP"))

    def start_tray(self) -> Program:
        """Starts trayer, an XEmbed tray, and waits until it owns the tray selection."""
        self.tray = True
        tray = self._spawn("trayer", [
            find_tool("trayer"), "--edge", "bottom", "--align", "right", "--widthtype", "request",
            "--height", "24", "--SetDockType", "true", "--SetPartialStrut", "false",
            "--transparent", "false"
        ], service=True)

        def ready() -> bool:
            if not tray.running:
                raise _GiveUp(f"trayer stopped while starting; {tray.describe()}")
            return self.tray_available() and bool(self._search(["--class", "^trayer$"]))

        self.wait_for(ready, what="trayer to own _NET_SYSTEM_TRAY_S0 and show its panel",
                      seen=lambda: f"tray selection owner 0x{self._tray_owner():x}")
        return tray

    def _watcher_property(self, name: str) -> str:
        """A property of the StatusNotifierWatcher as dbus-send prints it; empty while nobody
        owns the watcher's name."""
        result = self._tool([find_tool("dbus-send"), "--session", "--print-reply",
                             f"--dest={STATUS_NOTIFIER_WATCHER}", "/StatusNotifierWatcher",
                             "org.freedesktop.DBus.Properties.Get",
                             f"string:{STATUS_NOTIFIER_WATCHER}", f"string:{name}"], check=False)
        return result.stdout if result.returncode == 0 else ""

    def start_status_notifier_tray(self) -> None:
        """Starts a StatusNotifierItem host and its watcher on the session's bus
        (XSession(session_bus=True)) and waits until the host has registered."""
        if not self.session_bus:
            raise HarnessError("this session has no bus (XSession(session_bus=True))")
        self.status_notifier_tray = True
        watcher = self._spawn("status-notifier-watcher", [find_tool("status-notifier-watcher")],
                              service=True)
        tray = self._spawn("gtk-sni-tray-standalone", [
            find_tool("gtk-sni-tray-standalone"), "--top", "--beginning", "--size", "24"
        ], service=True)

        # Qt takes the StatusNotifierItem way only once a host has registered with the watcher.
        def ready() -> bool:
            for service in (watcher, tray):
                if not service.running:
                    raise _GiveUp(f"{service.name} stopped while starting; {service.describe()}")
            return ("boolean true" in self._watcher_property("IsStatusNotifierHostRegistered")
                    and bool(self._search(["--classname", "^gtk-sni-tray-standalone$"])))

        self.wait_for(ready, what="the StatusNotifier tray to register with its watcher and show "
                      "its bar", seen=lambda: f"{watcher.describe()}; {tray.describe()}")

    # --- compositing and wallpaper ---

    def start_compositing_manager(self) -> Program:
        """Starts xcompmgr and waits until it owns _NET_WM_CM_S0; stop() the returned program to
        end compositing."""
        manager = self._spawn("xcompmgr", [find_tool("xcompmgr")], service=True)

        def owned() -> bool:
            if not manager.running:
                raise _GiveUp(f"xcompmgr stopped while starting; {manager.describe()}")
            assert self.display is not None
            return self._x11().selection_owner(self.display, "_NET_WM_CM_S0") != 0

        self.wait_for(owned, what="xcompmgr to own _NET_WM_CM_S0")
        return manager

    def set_wallpaper(self, colour: str) -> None:
        """Fills the root's pixmap (the wallpaper a compositing manager draws) and its colour."""
        self._tool([find_tool("hsetroot"), "-solid", colour])
        # xcompmgr takes a new wallpaper only when the screen is drawn anew.
        self._tool([find_tool("xrefresh")])
        self.root_colour = parse_colour(colour)

    # --- a Wayland compositor ---

    def start_weston(self, size: tuple[int, int] = (1000, 700),
                     background: str = "#14385b") -> "Weston":
        """Starts Weston nested in the session's display (its X11 backend, pixman), with XWayland,
        at the screen's top left; see Weston."""
        assert self.root is not None
        socket = f"wayland-{self.marker[:8]}"
        config = self.root / "weston.ini"
        config.write_text("[core]\nidle-time=0\n[shell]\npanel-position=none\n"
                          f"background-color=0xff{background.lstrip('#')}\n")
        compositor = self._spawn("weston", [
            find_tool("weston"), "--backend=x11-backend.so", "--use-pixman", "--xwayland",
            f"--socket={socket}", f"--width={size[0]}", f"--height={size[1]}",
            f"--config={config}"], service=True)

        def xwayland_display() -> Optional[str]:
            if not compositor.running:
                raise _GiveUp(f"weston stopped while starting; {compositor.describe()}")
            found = re.findall(r"xserver listening on display (:\d+)", compositor.log())
            runtime = Path(self.env["XDG_RUNTIME_DIR"])
            return found[-1] if found and (runtime / socket).exists() else None

        display = self.wait_for(xwayland_display, what="weston to listen on its sockets",
                                seen=compositor.describe)
        self.wait_for(lambda: self._search(["--class", "^Weston Compositor$"]),
                      what="weston's window")
        return Weston(self, compositor, socket, display, Rect(0, 0, *size),
                      parse_colour(background))

    def status_notifier_items(self) -> list[str]:
        """The items registered with the session's StatusNotifierWatcher."""
        if not self.status_notifier_tray:
            raise HarnessError("this session has no StatusNotifier tray "
                               "(XSession(status_notifier_tray=True))")
        return re.findall(r'string "([^"]*)"',
                          self._watcher_property("RegisteredStatusNotifierItems"))

    def status_notifier_bar(self) -> Window:
        """The StatusNotifier tray's bar; its first icon is its leftmost 24x24 square."""
        return self.find_window("gtk-sni-tray-standalone", toplevel=None)

    def _spawn(self, name: str, argv: list[str], service: bool = False,
               env_extra: Optional[dict[str, Optional[str]]] = None, cwd: Optional[str] = None,
               pass_fds: Sequence[int] = (), stdin: Any = subprocess.DEVNULL) -> Program:
        assert self.root is not None
        self._counter += 1
        log_path = self.root / "logs" / f"{self._counter:02d}-{_safe_name(name)}.log"
        env = dict(self.env)
        for key, value in (env_extra or {}).items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        with open(log_path, "wb") as log:
            popen = subprocess.Popen(argv, env=env, cwd=cwd or str(self.root), stdin=stdin,
                                     stdout=log, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                     start_new_session=True, preexec_fn=_set_parent_death_signal)
        program = Program(self, name, argv, log_path, popen)
        (self._services if service else self._programs).append(program)
        return program

    def start(self, path: str | os.PathLike, args: Sequence[str] = (),
              env_extra: Optional[dict[str, Optional[str]]] = None, name: Optional[str] = None,
              cwd: Optional[str | os.PathLike] = None) -> Program:
        """Starts a program on the session's display with the session's environment (plus
        env_extra; None as a value removes a variable). It is stopped at the end of the session
        if it is still running."""
        path = str(path)
        # Absolute: the program runs in the session's directory, not the caller's.
        resolved = os.path.abspath(path) if os.sep in path else (shutil.which(path) or path)
        if not os.access(resolved, os.X_OK):
            raise HarnessError(f"cannot start {path}: not an executable file")
        return self._spawn(name or Path(resolved).name, [resolved, *args], env_extra=env_extra,
                           cwd=str(cwd) if cwd is not None else None)

    def _teardown(self) -> list[str]:
        problems = []
        # The programs first, then trayer, openbox and last the X server they all need.
        for program in [*reversed(self._programs), *reversed(self._services)]:
            try:
                program.stop()
            except Exception as error:  # keep going: everything else must still stop
                problems.append(str(error))
        strays = self._end_strays()
        if strays:
            problems.append("processes left behind by the session's programs (killed): " +
                            ", ".join(strays))
        if self.root is not None:
            shutil.rmtree(self.root, ignore_errors=True)
            if self.root.exists():
                problems.append(f"could not remove {self.root}")
        if self._previous_sigterm is not None:
            signal.signal(signal.SIGTERM, self._previous_sigterm)
            self._previous_sigterm = None
        return problems

    def session_processes(self) -> list[int]:
        """Processes alive now that were started by this session (they carry its marker in
        their environment), including ones a program forked off into a session of their own."""
        token = f"{SESSION_MARKER}={self.marker}".encode()
        found = []
        for entry in os.scandir("/proc"):
            if not entry.name.isdigit():
                continue
            try:
                with open(f"/proc/{entry.name}/environ", "rb") as environ:
                    if token in environ.read().split(b"\0"):
                        found.append(int(entry.name))
            except OSError:
                continue
        return found

    def _end_strays(self) -> list[str]:
        strays = []
        for pid in self.session_processes():
            try:
                command = Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").decode(
                    errors="replace").strip()
                os.kill(pid, signal.SIGKILL)
                strays.append(f"{pid} ({command})")
            except OSError:
                continue
        return strays

    # --- failure artefacts ---

    def keep_screenshot(self, label: str = "") -> Optional[Path]:
        """Saves a screenshot into the failure directory (if one is set) and returns its path."""
        if self.failure_dir is None or self.display is None:
            return None
        stem = _safe_name(self.name + (f"-{label}" if label else ""))
        path = self.screenshot().save(self.failure_dir / f"{stem}.png")
        self.kept_artefacts.append(path)
        return path

    def _keep_failure_artefacts(self) -> list[Path]:
        if self.failure_dir is None or self.root is None:
            return []
        kept = []
        try:
            shot = self.keep_screenshot()
            if shot:
                kept.append(shot)
        except Exception as error:
            print(f"xharness: no failure screenshot: {error}", file=sys.stderr)
        for program in self._programs + self._services:
            if program.log_path.exists() and program.log_path.stat().st_size:
                target = self.failure_dir / f"{_safe_name(self.name)}.{program.log_path.name}"
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(program.log_path, target)
                kept.append(target)
        if kept:
            print("xharness: kept for the failed test: " + ", ".join(map(str, kept)),
                  file=sys.stderr)
        return kept

    # --- running tools ---

    def _tool(self, argv: list[str], check: bool = True, input: Optional[bytes] = None,
              timeout: float = DEFAULT_TIMEOUT, text: bool = True) -> subprocess.CompletedProcess:
        try:
            # In the session's directory: ImageMagick reads "ppm:-" as a file name when a file
            # of that name happens to exist in the working directory.
            cwd = str(self.root) if self.root is not None and self.root.is_dir() else "/"
            result = subprocess.run(argv, env=self._tool_env, cwd=cwd, input=input,
                                    capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{' '.join(argv)} did not finish within {timeout:g} s") from None
        if text:
            result.stdout = result.stdout.decode(errors="replace")
            result.stderr = result.stderr.decode(errors="replace")
        if check and result.returncode != 0:
            stderr = result.stderr if text else result.stderr.decode(errors="replace")
            raise HarnessError(f"{' '.join(argv)} failed with exit code {result.returncode}: "
                               f"{stderr.strip()}")
        return result

    def _xdotool(self, *args: str, check: bool = True) -> str:
        return self._tool([find_tool("xdotool"), *args], check=check).stdout

    def _property(self, target: list[str], name: str) -> Optional[str]:
        result = self._tool([find_tool("xprop"), *target, name], check=False)
        if result.returncode != 0 and "BadWindow" in result.stderr:
            raise HarnessError(f"window {target[-1]} no longer exists (reading {name})")
        line = result.stdout.strip()
        # "NAME(TYPE) = value", "NAME(TYPE): window id # 0x1, 0x2", or "NAME:  not found."
        match = re.match(rf"{re.escape(name)}\([^)]*\)(?:\s*=|:(?:\s*window id #)?)\s*(.*)$",
                         line, re.DOTALL)
        if not match:
            return None
        return match.group(1).strip()

    def root_property(self, name: str) -> Optional[str]:
        return self._property(["-root"], name)

    # --- waiting ---

    def wait_for(self, probe: Callable[[], Any], until: Callable[[Any], bool] = bool,
                 timeout: float = DEFAULT_TIMEOUT, what: Optional[str] = None,
                 seen: Optional[Callable[[], Any]] = None, interval: float = POLL_INTERVAL) -> Any:
        """Calls probe until until(value) holds and returns that value. A probe that raises
        HarnessError counts as "not yet". On time-out the HarnessError names what was awaited
        and what the probe (or seen(), when given) last showed."""
        deadline = time.monotonic() + timeout
        last: Any = None
        last_error: Optional[HarnessError] = None
        while True:
            try:
                last = probe()
                last_error = None
                if until(last):
                    return last
            except _GiveUp:
                raise
            except HarnessError as error:
                last_error = error
            if time.monotonic() >= deadline:
                break
            time.sleep(interval)
        awaited = what or getattr(probe, "__name__", "a condition")
        if seen is not None:
            try:
                shown = seen()
                observed = shown if isinstance(shown, str) else repr(shown)
            except HarnessError as error:
                observed = str(error)
        elif last_error is not None:
            observed = str(last_error)
        else:
            observed = repr(last)
        raise HarnessError(f"timed out after {timeout:g} s waiting for {awaited}; "
                           f"last seen: {observed}")

    # --- windows ---

    def _search(self, criteria: list[str]) -> list[int]:
        output = self._xdotool("search", "--onlyvisible", *criteria, check=False)
        return [int(token) for token in output.split() if token.isdigit()]

    def root_children(self) -> list[int]:
        """Windows directly on the root, bottom to top."""
        output = self._tool([find_tool("xwininfo"), "-root", "-children"]).stdout
        # xwininfo lists them top first.
        ids = [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+) ", output, re.M)]
        return list(reversed(ids))

    def client_list(self) -> list[int]:
        """Top-level windows managed by the window manager, in mapping order (empty without
        one)."""
        return _window_ids(self.root_property("_NET_CLIENT_LIST"))

    def toplevels(self) -> set[int]:
        """Managed windows plus windows directly on the root (unmanaged ones and popups)."""
        return set(self.client_list()) | set(self.root_children())

    def stacking_order(self) -> list[int]:
        """Top-level windows bottom to top: the window manager's _NET_CLIENT_LIST_STACKING, or
        without a window manager the order of the root's children."""
        if self.window_manager:
            return _window_ids(self.root_property("_NET_CLIENT_LIST_STACKING"))
        return self.root_children()

    def describe_windows(self) -> str:
        """One line per visible top-level window, for failure messages."""
        lines = []
        for wid in sorted(self.toplevels()):
            window = Window(self, wid)
            try:
                if not window.is_visible():
                    continue
                where = window.geometry()
                if where.right <= 0 or where.bottom <= 0:
                    continue  # parked off-screen, like the window manager's own check window
                lines.append(f"0x{wid:x} class={window.wm_class()} title={window.title()!r} "
                             f"at {where}")
            except HarnessError:
                continue
        return "; ".join(lines) if lines else "none"

    def find_windows(self, classname: str, toplevel: Optional[bool] = True,
                     exact: bool = True) -> list[Window]:
        """Visible windows whose WM_CLASS instance name matches, now (no waiting).
        toplevel=True keeps top-level windows, False keeps only others (a tray icon inside the
        tray's panel), None keeps both."""
        pattern = f"^{re.escape(classname)}$" if exact else classname
        found = self._search(["--classname", pattern])
        if toplevel is not None and found:
            tops = self.toplevels()
            found = [wid for wid in found if (wid in tops) == toplevel]
        return [Window(self, wid, classname) for wid in found]

    def find_window(self, classname: str, timeout: float = DEFAULT_TIMEOUT,
                    program: Optional[Program] = None, toplevel: Optional[bool] = True,
                    exclude: Iterable[Window] = (), exact: bool = True) -> Window:
        """Waits for a visible window of this class name (the WM_CLASS instance name, matched
        whole unless exact=False) and returns it. Windows in exclude are skipped (to find a
        second window of a program). With program given, fails at once when it exits."""
        excluded = {window.id for window in exclude}

        def probe() -> list[Window]:
            if program is not None and not program.running:
                raise _GiveUp(f"no visible window of class name {classname!r}: "
                              f"{program.describe()}")
            return [w for w in self.find_windows(classname, toplevel, exact)
                    if w.id not in excluded]

        kind = {True: "top-level ", False: "non-top-level ", None: ""}[toplevel]
        windows = self.wait_for(probe, timeout=timeout,
                                what=f"a visible {kind}window of class name {classname!r}",
                                seen=lambda: f"visible top-level windows: "
                                f"{self.describe_windows()}" +
                                (f"; {program.describe()}" if program else ""))
        return windows[0]

    def find_tray_icon(self, classname: str, timeout: float = DEFAULT_TIMEOUT,
                       program: Optional[Program] = None) -> Window:
        """A program's icon docked in the tray (a window inside trayer's panel)."""
        if not self.tray:
            raise HarnessError("this session has no tray (XSession(tray=True))")
        return self.find_window(classname, timeout=timeout, program=program, toplevel=False)

    def tray_available(self) -> bool:
        """Whether a tray host owns the system-tray selection of screen 0 (what Qt's
        QSystemTrayIcon::isSystemTrayAvailable() checks)."""
        return self._tray_owner() != 0

    def _x11(self) -> _Xlib:
        if self._xlib is None:
            self._xlib = _Xlib()
        return self._xlib

    def _tray_owner(self) -> int:
        assert self.display is not None
        return self._x11().selection_owner(self.display, "_NET_SYSTEM_TRAY_S0")

    def active_window(self) -> Optional[int]:
        ids = _window_ids(self.root_property("_NET_ACTIVE_WINDOW"))
        return ids[0] if ids and ids[0] else None

    def _activate(self, window: Window) -> None:
        if self.window_manager:
            self._xdotool("windowactivate", str(window.id))
            self.wait_for(self.active_window, until=lambda active: active == window.id,
                          timeout=5, what=f"{window!r} to become the active window")
        else:
            # Nothing to ask: raise it and set the focus directly.
            self._xdotool("windowraise", str(window.id), "windowfocus", str(window.id))

    # --- pixels ---

    def screenshot(self, path: Optional[str | os.PathLike] = None) -> Screenshot:
        """The whole root window now; also written as a PNG when path is given."""
        result = self._tool([find_tool("import"), "-silent", "-window", "root", "-depth", "8",
                             "ppm:-"], text=False, timeout=30)
        shot = _parse_ppm(self, result.stdout)
        if path is not None:
            shot.save(path)
        return shot

    def pixel(self, x: int, y: int) -> Colour:
        """The colour of one screen pixel now."""
        return self.screenshot().pixel(x, y)

    def wait_for_pixel(self, x: int, y: int, colour: str | Colour, equal: bool = True,
                       timeout: float = DEFAULT_TIMEOUT) -> Colour:
        """Waits until the pixel is (or, with equal=False, is no longer) the colour."""
        wanted = parse_colour(colour)
        relation = "to be" if equal else "to change from"
        return self.wait_for(lambda: self.pixel(x, y),
                             until=lambda seen: (seen == wanted) == equal, timeout=timeout,
                             what=f"pixel {x},{y} {relation} {colour_name(wanted)}",
                             interval=0.1)

    # --- pointer and keyboard (XTEST, through xdotool) ---

    def pointer(self) -> tuple[int, int]:
        values = dict(line.split("=", 1) for line in
                      self._xdotool("getmouselocation", "--shell").split() if "=" in line)
        return (int(values["X"]), int(values["Y"]))

    def move_pointer(self, x: int, y: int) -> None:
        # Not `mousemove --sync`: that waits for a motion event and hangs when the pointer is
        # already there.
        self._xdotool("mousemove", str(x), str(y))
        self.wait_for(self.pointer, until=lambda at: at == (x, y), timeout=5,
                      what=f"the pointer to reach {x},{y}")

    def click(self, x: int, y: int, button: int = 1, repeat: int = 1, delay_ms: int = 80) -> None:
        """Moves the pointer to x,y and clicks (one xdotool call, so the click lands there)."""
        self._xdotool("mousemove", str(x), str(y), "click", "--repeat", str(repeat), "--delay",
                      str(delay_ms), str(button))

    def double_click(self, x: int, y: int, button: int = 1) -> None:
        self.click(x, y, button=button, repeat=2)

    def right_click(self, x: int, y: int) -> None:
        self.click(x, y, button=3)

    def drag(self, start: tuple[int, int], end: tuple[int, int], button: int = 1,
             steps: int = 10, press_pause: float = 0.15, step_pause: float = 0.02) -> None:
        """Press at start, move to end in steps, release there. The pauses pace the input the
        way a hand would: a window manager or toolkit starts a move on the press and must have
        seen it before the motion arrives."""
        (x0, y0), (x1, y1) = start, end
        chain = ["mousemove", str(x0), str(y0), "mousedown", str(button), "sleep",
                 f"{press_pause}"]
        for step in range(1, steps + 1):
            x = x0 + (x1 - x0) * step // steps
            y = y0 + (y1 - y0) * step // steps
            chain += ["mousemove", str(x), str(y), "sleep", f"{step_pause}"]
        chain += ["sleep", f"{press_pause}", "mouseup", str(button)]
        self._xdotool(*chain)

    def key(self, *keys: str) -> None:
        """Presses keys (xdotool names: "Return", "Escape", "ctrl+c") on the focused window."""
        self._xdotool("key", "--delay", "40", *keys)

    def type_text(self, text: str) -> None:
        self._xdotool("type", "--delay", "40", "--", text)

    # --- session bus ---

    def dbus_send(self, *args: str) -> str:
        """Runs dbus-send on the session's private bus (XSession(session_bus=True)) and returns
        what it printed."""
        if not self.session_bus:
            raise HarnessError("this session has no bus (XSession(session_bus=True))")
        return self._tool([find_tool("dbus-send"), "--session", *args]).stdout

    # --- clipboard ---

    def clipboard_bytes(self, selection: str = "clipboard",
                        target: str = "UTF8_STRING") -> Optional[bytes]:
        """The selection's content in the target format, or None when nobody offers it."""
        result = self._tool([find_tool("xclip"), "-o", "-selection", selection, "-t", target],
                            check=False, text=False, timeout=5)
        return result.stdout if result.returncode == 0 else None

    def clipboard(self, selection: str = "clipboard") -> Optional[str]:
        """The clipboard's text (UTF8_STRING, exact), or None when it is empty. The content
        goes away with the program that owns it: read it while that program runs."""
        data = self.clipboard_bytes(selection)
        return data.decode("utf-8") if data is not None else None

    def set_clipboard(self, text: str, selection: str = "clipboard") -> None:
        """Makes xclip own the selection with this text (it serves it until the session ends or
        another program takes the selection)."""
        if self._clipboard_owner is not None:
            self._clipboard_owner.stop()
        owner = self._spawn("xclip", [find_tool("xclip"), "-i", "-selection", selection,
                                      "-quiet"], stdin=subprocess.PIPE)
        assert owner.popen.stdin is not None
        owner.popen.stdin.write(text.encode())
        owner.popen.stdin.close()
        self._clipboard_owner = owner
        self.wait_for(lambda: self.clipboard(selection), until=lambda seen: seen == text,
                      timeout=5, what=f"xclip to offer {text!r} on the {selection} selection")

    def wait_for_clipboard(self, expected: str, selection: str = "clipboard",
                           timeout: float = DEFAULT_TIMEOUT) -> str:
        return self.wait_for(lambda: self.clipboard(selection),
                             until=lambda seen: seen == expected, timeout=timeout,
                             what=f"the {selection} selection to hold {expected!r}")


class SessionPerClass:
    """A unittest.TestCase mixin: one XSession for all the tests of a class, as cls.x, made with
    the class's session_options and named after the class. set_up_session() adds what the tests
    share; should it fail, the session ends at once."""

    session_options: dict[str, Any] = {}

    @classmethod
    def setUpClass(cls) -> None:
        cls.x = XSession(name=cls.__name__, **cls.session_options)
        cls.x.__enter__()
        try:
            cls.set_up_session()
        except BaseException:
            cls.x.__exit__(*sys.exc_info())
            raise

    @classmethod
    def set_up_session(cls) -> None:
        pass

    @classmethod
    def tearDownClass(cls) -> None:
        cls.x.__exit__(None, None, None)


class Weston:
    """Weston nested in an XSession's display: its output is a window at the screen's top left,
    so a screenshot of the session shows what Weston shows, in the same coordinates. Clients
    reach it through `environment()`: natively on its Wayland socket, or as X clients of its
    XWayland.

    Weston's X11 backend takes the pointer's absolute place only when the pointer enters its
    window and follows it by relative moves after that; and it draws a new frame only on input.
    point() and the other methods here move the pointer in from outside first, and move it once
    more before a screenshot."""

    def __init__(self, session: XSession, program: Program, socket: str, x_display: str,
                 output: Rect, background: Colour):
        self.session = session
        self.program = program
        self.socket = socket
        self.x_display = x_display
        self.output = output
        self.background = background

    def environment(self, native: bool) -> dict[str, Optional[str]]:
        """A client's variables: a Wayland session with Weston's socket, and DISPLAY naming its
        XWayland, or none at all for a native client."""
        return {"WAYLAND_DISPLAY": self.socket, "XDG_SESSION_TYPE": "wayland",
                "QT_QPA_PLATFORM": None, "DISPLAY": None if native else self.x_display}

    def point(self, x: int, y: int) -> None:
        """Puts Weston's pointer at x,y of its output."""
        outside = (self.output.right + 10, self.output.bottom + 10)
        self.session._xdotool("mousemove", *map(str, outside), "sleep", "0.1",
                              "mousemove", str(x), str(y), "sleep", "0.1")

    def screenshot(self) -> Screenshot:
        """What Weston shows now (a move of the pointer within its output makes it draw)."""
        x, y = self.session.pointer()
        inside = min(max(x, 0), self.output.right - 2), min(max(y, 0), self.output.bottom - 2)
        for step in (1, 0):
            self.session._xdotool("mousemove", str(inside[0] + step), str(inside[1]))
            time.sleep(0.15)
        return self.session.screenshot()

    def click(self, x: int, y: int, button: int = 1) -> None:
        self.point(x, y)
        self.session._xdotool("click", str(button))

    def drag(self, start: tuple[int, int], end: tuple[int, int], **kwargs: Any) -> None:
        self.point(*start)
        self.session.drag(start, end, **kwargs)


def _window_ids(value: Optional[str]) -> list[int]:
    if not value:
        return []
    return [int(token, 16) for token in re.findall(r"0x[0-9a-fA-F]+", value)]


def _safe_name(text: str) -> str:
    return re.sub(r"[^A-Za-z0-9_.-]+", "_", text).strip("_") or "x"


def _parse_ppm(session: XSession, data: bytes) -> Screenshot:
    # P6 header: magic, width, height, maximum value, each followed by white space.
    fields = []
    position = 0
    while len(fields) < 4:
        match = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, position)
        if not match:
            raise HarnessError("import gave no PPM picture of the root window")
        fields.append(match.group(2))
        position = match.end()
    magic, width, height, maximum = fields
    if magic != b"P6" or maximum != b"255":
        raise HarnessError(f"import gave an unexpected picture ({magic!r}, maximum {maximum!r})")
    width_px, height_px = int(width), int(height)
    pixels = data[position + 1:position + 1 + width_px * height_px * 3]
    if len(pixels) != width_px * height_px * 3:
        raise HarnessError("import gave a truncated picture of the root window")
    return Screenshot(session, width_px, height_px, pixels)


def processes_below(pid: int) -> list[int]:
    """Every running process below pid (not pid itself), by the parent links in /proc; those
    that have ended and wait to be reaped are left out."""
    children: dict[int, list[int]] = {}
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            fields = Path(f"/proc/{entry.name}/stat").read_text().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if fields and fields[0] != "Z":
            children.setdefault(int(fields[1]), []).append(int(entry.name))
    found, todo = [], list(children.get(pid, []))
    while todo:
        child = todo.pop()
        found.append(child)
        todo.extend(children.get(child, []))
    return found
