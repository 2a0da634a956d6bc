#!/usr/bin/env python3
"""The real-display walk: the built program at a real X display.

The program runs as its own process under Xvfb (1280x1024) with the openbox
window manager and is driven only with X input events through XTest, the
way a person drives it: keys, typing, clicks and drags. What it checks is
what a person sees and what the program writes: window titles, which
window is active, where the window manager has framed each window, the
pixels on the screen and the files saved and exported. A few steps run
again on a small screen (800x600) and a laptop's (1366x768), an Xvfb
display each, afterwards, and last a start on a display with no window
manager at all; the screenshots of the help beside what it
explains and of the tool windows beside their dialogs are kept in the
work folder (help-*.png, tool-*.png) for a person to look at.

The steps run in the order they are written in the class below, each
after the one before it; a step that adds something at the screen goes
where a person would do it. After every step each window on the screen
must lie wholly on it, title bar included. Every wait is for a condition
with a deadline.

    real_display_walk.py --program build/test/app/captrix --work-dir /tmp/walk
    real_display_walk.py ... --velmlink build/test/stand_ins/libvelmlink.so
    real_display_walk.py ... --display :47     # on a display of your choosing
    real_display_walk.py ... --keep            # leave the display up at the end
"""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import time
import traceback

sys.dont_write_bytecode = True  # no cache files beside the sources

from desktop import (Desktop, FrameLog, Program, Rect, WalkError, XDisplay,  # noqa: E402
                     missing_tools, wait_for)
from images import read_png, read_tga, write_bmp  # noqa: E402


def session_bytes(*regions):
    """A session file listing `regions`: for each a record of its tag, its
    length and the path with its zero."""
    return b"".join(struct.pack("<II", SESSION_REGION_TAG, len(path) + 1) + path + b"\0"
                    for path in (region.encode() for region in regions))


def composited(colour):
    """An opaque colour (red, green, blue) as a region's window and its
    exports show it: the program composites each byte as byte * 255 / 256."""
    return tuple(c * 255 >> 8 for c in colour)


# The colours the walk looks for on the screen and in exports.
REGION_BACKGROUND = composited((0, 0, 128))  # a new region's background, navy
NEW_SHAPE = composited((255, 255, 255))  # a new shape before it has effects
RED = (255, 0, 0)  # user colours of the colour window
BLUE = (0, 0, 255)
SELECTED_ROW = (48, 140, 198)  # the highlight of a selected row in the style's palette
TEXTURE_COLOURS = ((0, 200, 0), (250, 200, 0))  # the texture file's checkerboard

# The Motif hints' bits for Minimize and Maximize, as functions and as
# decorations of the frame.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x08, 0x10
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40
# The main window's menu bar: a row at the top of its client area, about
# this high.
MENU_BAR_HEIGHT = 20
# A dialog's row of OK, Cancel and Help at its bottom, margins included,
# which the help never covers.
BUTTON_ROW_HEIGHT = 48

MAIN_TITLE = r"Captrix( - .*)?"
# Clicks on the main window's title bar with the help over its work area,
# and how far apart in seconds two clicks are not openbox's double click
# (500 ms).
TITLE_BAR_CLICKS = 5
DOUBLE_CLICK_APART = 0.7
HELP_TITLE = r"(.* - )?Captrix Help"
REGION_NAME = "Walk"
# The letters beyond the US layout the walk types, which its keyboard has
# keys for.
KEYBOARD_LETTERS = "\u03a9\u0416\u03c9\u0141\u011f"
# A region opened as a copy is named after its file and the minute it was
# opened, "walk_20261214_1745.rgn"; here as a pattern of the file's name.
COPY_NAME = r"{}_\d{{8}}_\d{{4}}\.rgn"
# A second close request this soon after the first ends the program at once.
SECOND_REQUEST_WINDOW = 5
# A session file's record of a region: tag, length, the path and its zero.
SESSION_REGION_TAG = 11001
# The first bytes of a compound file, which regions and collections are.
COMPOUND_FILE_SIGNATURE = bytes((0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1))
REGION_SIZE = (360, 240)
# A new region's size unless another is typed.
NEW_REGION_SIZE = (640, 480)
# The line Qt draws around the active region window's title bar.
ACTIVE_REGION_TITLE_BAR = (27, 78, 110)
# The styles collection of the tests' fixtures.
COLLECTION_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data",
                                  "collections", "two_styles.efc")

# The shapes of the walk's region: one for each tool window's effect, and
# the text box.
OUTLINED = Rect(15, 15, 90, 60)
LIT = Rect(135, 15, 90, 60)
TEXTURED = Rect(255, 15, 90, 60)
GRADIENT = Rect(15, 135, 90, 60)
FOUR_POINT = Rect(135, 135, 90, 60)
TEXT_BOX = Rect(255, 135, 95, 60)
# A line typed between the two rows of shapes.
NEW_LINE = Rect(15, 80, 330, 50)
# The most columns of the canvas the text caret's blinking changes, where
# it stands and where it stood.
CARET_COLUMNS = 4
# A word processor's title: a Cyrillic paragraph, then a Western one.
TWO_SCRIPT_TITLE = (b"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset0 Arial;}}"
                    b"\\f0 \\'d2\\'c8\\'d2\\'d0\\par\\f1 Title 2026}")
# An object's name typed in Object Properties. (Letters the keyboard map
# lacks reach a slow program through XTest unreliably: the Qt walk types
# Cyrillic names.)
OBJECT_NAME = "Walk title"
# The board's output frame, in which a smaller title is centred (its left
# edge on a multiple of 4, its top even), as the board's stand-in writes it.
BOARD_FRAME = (720, 576)

# The effect chooser's cells: 64 pixels square, four to a row, the grid
# inside the dialog's layout margin; a kind's index in the chooser's order.
CHOOSER_CELL = 64
CHOOSER_MARGIN = 10
KIND_FILL = 0
KIND_OUTLINE = 1
KIND_SHADOW = 2
KIND_GLOW = 4
KIND_FILL_3D = 5
KIND_FOUR_POINT = 10
KIND_TEXTURE = 12
KIND_HORIZONTAL_GRADIENT = 15
# An effect dialog's parameter boxes: 112 by 64 in a row at its top-left.
BOX_WIDTH, BOX_HEIGHT, BOX_MARGIN, BOX_SPACING = 112, 64, 9, 6


class FromBottomRight:
    """A point of a window's client area, from its bottom-right corner."""

    def __init__(self, left, up):
        self.left, self.up = left, up

    def at(self, client):
        return (client.right - self.left, client.bottom - self.up)


# The middle of the Texture window's Apply button.
TEXTURE_APPLY = FromBottomRight(138, 44)

# The row at the bottom of a dialog that holds its buttons.
DIALOG_BUTTON_ROW = 40
# A field of each tool window focused with its mnemonic before OK, so that no
# other button is the default.
TOOL_FOCUS_KEYS = {"Lighting": "alt+e"}
# The tool windows opened from a box of an effect's dialog: the effect's kind
# and dialog title, the box's index and the tool window's title.
TOOLS_FROM_EFFECT_DIALOGS = [(KIND_OUTLINE, "Outline", 0, "Color"),
                             (KIND_TEXTURE, "Texture", 0, "Texture"),
                             (KIND_HORIZONTAL_GRADIENT, "Horizontal Gradient", 0, "Linear Gradient")]
# The help window's least outer size.
HELP_LEAST = (216, 200)

# The tool windows by title, and the keys that pick each in the Windows
# menu: each item's letter is its own.
TOOL_WINDOWS = {"Color": ("c",), "Lighting": ("l",), "4-Point Gradient": ("p",),
                "Linear Gradient": ("g",), "Texture": ("t",)}

# The settings sections of the tool windows that remember whether they
# were open.
TOOL_WINDOW_SECTIONS = ("COLOR_DIALOG", "SUN_DIALOG", "FLAT_GRADIENT_DIALOG",
                        "LINEAR_GRADIENT_DIALOG", "TEXTURE_DIALOG")

# The main window's show states as the settings store them ("Show").
SHOW_NORMAL, SHOW_MAXIMISED = 1, 3

STEPS = []


def step(function):
    """Adds a method to the walk's steps, in the order they are written."""
    STEPS.append(function)
    return function


def readable(path, reader):
    """The file read with `reader`, or None while it is missing or incomplete."""
    try:
        return reader(path)
    except (OSError, ValueError):
        return None


def near(colour, other, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, other))


def overlap(rect, other):
    """The area two rectangles share."""
    width = min(rect.right, other.right) - max(rect.x, other.x)
    height = min(rect.bottom, other.bottom) - max(rect.y, other.y)
    return max(0, width) * max(0, height)


def shifted_equal(before, after, rect, dx, dy):
    """Whether `rect` of `after` shows what lay (dx, dy) further on in
    `before`: its contents scrolled by that much."""
    for y in range(rect.y, rect.bottom):
        start = (y * after.width + rect.x) * 3
        moved = ((y + dy) * before.width + rect.x + dx) * 3
        if after.data[start:start + rect.width * 3] != before.data[moved:moved + rect.width * 3]:
            return False
    return True


def free_room_for(width, height, windows, screen):
    """Whether a place of `width` by `height` on the screen meets none of
    `windows`: column by column, a gap between them in that column high
    enough."""
    for x in range(screen.x, screen.right - width + 1):
        spans = sorted((w.y, w.bottom) for w in windows if w.x < x + width and x < w.right)
        free_from = screen.y
        for top, bottom in spans:
            if top - free_from >= height:
                return True
            free_from = max(free_from, bottom)
        if screen.bottom - free_from >= height:
            return True
    return False


def pixels_in(image, rect):
    return [image.pixel(x, y) for y in range(rect.y, rect.bottom)
            for x in range(rect.x, rect.right)]


class Walk:
    """The walk's state: the display, the program, and what the steps found
    and made. Each step is a method marked @step."""

    def __init__(self, args):
        self.work_dir = args.work_dir
        self.display = XDisplay(self.work_dir, display=args.display,
                               keyboard_letters=KEYBOARD_LETTERS)
        self.desktop = None
        self.program = None
        self.executable = args.program
        self.home = os.path.join(self.work_dir, "home")
        self.files = os.path.join(self.work_dir, "files")
        self.canvas = None  # the region's pixels on the screen at 1:1
        self.region_file = os.path.join(self.files, "walk.rgn")
        self.texture_file = os.path.join(self.files, "texture.bmp")
        self.preview = None  # the Effects List's preview on the screen
        self.plain = None  # the region exported before it had effects
        self.coloured = None  # and after
        self.places = {}  # the windows' outer rectangles at the first exit
        # The board through its interface library's stand-in, for every
        # start of the program: it writes the picture the board holds after
        # each image and clear into the walk's folder.
        self.board_pictures = os.path.join(self.work_dir, "board")
        os.makedirs(self.board_pictures, exist_ok=True)
        os.environ["CAPTRIX_VELMLINK_LIBRARY"] = args.velmlink
        os.environ["CAPTRIX_VELMLINK_PICTURES"] = self.board_pictures
        self.work_area = None  # the main window's work area on the screen
        self.help_size = None  # the help's outer size as sized by hand
        self.start_places = []  # where the start dialog came up, start by start

    # --- helpers of the steps --------------------------------------------

    def main_window(self):
        return self.desktop.wait_window(MAIN_TITLE)

    def window(self, title, besides=()):
        """Waits for the window titled `title` (other than those `besides`) to
        be shown, and wholly on the screen once the window manager has framed
        and placed it."""
        window = self.desktop.wait_window(title, besides=besides)
        self.wait_on_screen(window)
        return window

    def wait_on_screen(self, window):
        screen = self.desktop.screen_rect()
        wait_for(lambda: screen.contains_rect(window.outer_rect()),
                 f"{window.title!r} wholly on the screen (is {window.outer_rect()})", timeout=5)

    def region_title(self, zoom="1:1", name=r"\S+"):
        """The main window's title while a region is active: its name (the
        file's once saved) and zoom."""
        return rf"Captrix - {name}\s+\({zoom}\)"

    def canvas_point(self, x, y):
        """A point of the region, in region pixels at 1:1, on the screen."""
        return (self.canvas.x + x, self.canvas.y + y)

    def canvas_rect(self, rect):
        return Rect(self.canvas.x + rect.x, self.canvas.y + rect.y, rect.width, rect.height)

    def wait_screen(self, condition, what):
        """Waits until `condition(shot)` holds of a screenshot."""
        return self.desktop.wait_screen(condition, what)

    def wait_changed(self, rect, before, what):
        return self.wait_screen(lambda shot: not shot.crop_equals(before, rect), what)

    def check_modal_frame(self, window, what):
        """The frame of the program's modal dialogs: it asks for neither
        Minimize nor Maximize, and its size is fixed, so that the window
        manager offers neither Resize nor Maximize."""
        hints = window.motif_hints()
        if hints is None or hints[1] & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE) or \
                hints[2] & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE):
            raise WalkError(f"{what} asks for Minimize or Maximize: {hints}")
        offered = window.allowed_actions() & {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}
        if offered:
            raise WalkError(f"the window manager offers {what} {sorted(offered)}")

    def board_picture(self, number, what):
        """The board stand-in's picture `number`, once written whole."""
        path = os.path.join(self.board_pictures, f"picture_{number:05d}.png")
        picture = wait_for(lambda: readable(path, read_png), f"the board's picture {what}")
        if (picture.width, picture.height) != BOARD_FRAME:
            raise WalkError(f"{path} is {picture.width}x{picture.height}, not {BOARD_FRAME}")
        return picture

    def preview_pixels(self, what):
        """The Effects List's preview on the screen, as rows of bytes."""
        effects = self.window("Effects List")
        self.desktop.wait_active("Effects List")
        client = effects.client_rect()
        shot = self.desktop.screenshot()
        box = shot.bounding_box(REGION_BACKGROUND, client)
        if box is None:
            raise WalkError(f"no preview in the Effects List of {what}")
        return [shot.data[(y * shot.width + box.x) * 3:(y * shot.width + box.right) * 3]
                for y in range(box.y, box.bottom)]

    def run_file_dialog(self, title, path):
        """Types `path` into the file dialog titled `title` and accepts it.

        The dialog's completion list may pop up over the name as it is
        typed, and then takes Return itself: a click on the dialog's title
        bar closes it first (Escape would cancel the dialog were the list
        gone meanwhile), and Return is pressed again while the dialog is
        still the active window. The dialog lists the folder of the name
        typed as it comes, on a busy machine after the click: a list shown
        again, or still, once the click was answered takes another click,
        as a person would give it.
        """
        dialog = self.desktop.wait_active(title)
        self.desktop.key("ctrl+a")
        self.desktop.type(path)
        deadline = time.monotonic() + 30
        while True:
            self.desktop.close_completion_list(dialog, deadline)
            self.desktop.key("Return")
            try:
                # Followed by its id: a message box may take the same title.
                wait_for(lambda: all(window.id != dialog.id for window in self.desktop.windows()),
                         f"{title} to close", 3)
                return
            except WalkError:
                active = self.desktop.active_window()
                if time.monotonic() > deadline or active is None or active.id != dialog.id:
                    raise

    def quit_from_the_main_window(self):
        """Ctrl+Q at the main window, with nothing left to ask about: the
        program exits with code 0."""
        self.desktop.wait_active(MAIN_TITLE)
        self.desktop.key("ctrl+q")
        code = self.program.wait_exit()
        if code != 0:
            raise WalkError(f"the program exited with code {code}")

    def region_bytes(self):
        """What the walk's region file holds."""
        with open(self.region_file, "rb") as held:
            return held.read()

    def new_region_named(self, name, size=None):
        """A new region through the New Region dialog, named `name`, of
        `size` (width, height) or the size the dialog proposes."""
        self.desktop.key("ctrl+n")
        self.window("New Region")
        self.desktop.wait_active("New Region")
        self.desktop.key("ctrl+a")
        self.desktop.type(name)
        if size is not None:
            # The width, then past its unit list to the height.
            self.desktop.key("Tab", "ctrl+a")
            self.desktop.type(str(size[0]))
            self.desktop.key("Tab", "Tab", "ctrl+a")
            self.desktop.type(str(size[1]))
        self.desktop.key("Return")
        self.desktop.wait_active(self.region_title(name=name))

    def held_file_refused(self, title, path, screenshot):
        """Types `path`, a file a window of the program holds, into the save
        dialog titled `title`: the refusal comes over it, active, framed as
        the program's modal dialogs are (kept as `screenshot`). Its title is
        the dialog's, as a "replace?" question's would be: Y, which would
        answer Yes to the question and write over the file, leaves the
        refusal up; Return closes it, and the dialog stays up, active, for
        another name."""
        dialog = self.desktop.wait_active(title)
        self.desktop.key("ctrl+a")
        self.desktop.type(path)
        self.desktop.close_completion_list(dialog)
        self.desktop.key("Return")
        message = self.window(title, besides=(dialog,))
        wait_for(lambda: (self.desktop.active_window() or dialog).id == message.id,
                 "the refusal to be the active window")
        self.check_modal_frame(message, "the refusal")
        self.keep_screenshot(screenshot)
        self.desktop.key("y")
        self.desktop.key("Return")
        wait_for(lambda: self.desktop.find_window(title, besides=(dialog,)) is None,
                 "the refusal to close")
        wait_for(lambda: (self.desktop.active_window() or message).id == dialog.id,
                 f"the {title} dialog to stay up, active")

    def export_region(self, name):
        """Exports the active region as a Targa file and reads it back."""
        path = os.path.join(self.files, name)
        self.desktop.key("F12")
        self.run_file_dialog("Export Image", path)
        image = wait_for(lambda: readable(path, read_tga), f"{path} written")
        if (image.width, image.height) != REGION_SIZE:
            raise WalkError(f"{path} is {image.width}x{image.height}, not {REGION_SIZE}")
        return image

    def context_menu_command(self, at, *keys):
        """Opens the context menu with a right click at `at` and picks the
        item the keys lead to. Keys typed before the menu is up would go to
        the canvas, and a click before it is gone to the menu."""
        self.desktop.click(*at, button=3)
        wait_for(self.desktop.popup_shown, "the context menu to open")
        self.desktop.key(*keys)
        wait_for(lambda: not self.desktop.popup_shown(), "the context menu to close")

    def make_shape(self, item_key, rect):
        """A shape of the region's "New Object..." menu, made with a drag."""
        self.context_menu_command(self.canvas_point(355, 235), "Down", "Right", item_key)
        self.desktop.drag(self.canvas_point(rect.x, rect.y),
                          self.canvas_point(rect.right, rect.bottom))

    def press_ok(self, title, focus_key):
        """OK of the dialog titled `title`: its title bar clicked, a field
        focused by its mnemonic `focus_key` (so that no other button is the
        default) and Return pressed."""
        self.desktop.click_title_bar(self.window(title))
        self.desktop.wait_active(title)
        self.desktop.key(focus_key, "Return")
        self.desktop.wait_no_window(title)

    def effect_dialog(self, shape, kind, title):
        """The effect list of `shape` opened with Ctrl+E, an effect of the
        chooser's `kind` added above and opened with Edit: its dialog."""
        self.desktop.click(*self.canvas_point(shape.x + 10, shape.y + shape.height // 2))
        self.desktop.key("ctrl+e")
        effects = self.window("Effects List")
        self.desktop.wait_active("Effects List")
        # The list's preview: the shape over the region's background.
        client = effects.client_rect()
        self.preview = self.wait_screen(lambda shot: shot.bounding_box(REGION_BACKGROUND, client),
                                        "the Effects List's preview")
        self.desktop.key("alt+a")
        chooser = self.window("Select Effect")
        self.desktop.wait_active("Select Effect")
        row, column = divmod(kind, 4)
        # The grid shows three rows; a row lower is scrolled up with the
        # arrow keys, a quarter of a cell each.
        scrolled = max(0, row - 2)
        if scrolled:
            self.desktop.key(*["Down"] * (4 * scrolled))
        client = chooser.client_rect()
        at = (client.x + CHOOSER_MARGIN + column * CHOOSER_CELL + CHOOSER_CELL // 2,
              client.y + CHOOSER_MARGIN + (row - scrolled) * CHOOSER_CELL + CHOOSER_CELL // 2)
        self.desktop.double_click(*at)
        self.desktop.wait_no_window("Select Effect")
        self.desktop.wait_active("Effects List")
        self.desktop.key("alt+e")
        dialog = self.window(title)
        self.desktop.wait_active(title)
        return dialog

    def parameter_box(self, dialog, index):
        """The middle of the effect dialog's `index`th parameter box."""
        client = dialog.client_rect()
        return (client.x + BOX_MARGIN + index * (BOX_WIDTH + BOX_SPACING) + BOX_WIDTH // 2,
                client.y + BOX_MARGIN + BOX_HEIGHT // 2)

    def open_tool_window(self, dialog, box_index, title):
        """A click on the effect dialog's parameter box links it to its tool
        window, which shows and becomes the active window."""
        self.desktop.click(*self.parameter_box(dialog, box_index))
        tool = self.window(title, besides=[dialog])

        def active():
            window = self.desktop.active_window()
            return window is not None and window.id == tool.id

        wait_for(active, f"the {title} window to become the active window")
        return tool

    def uncover_preview(self):
        """Drags every window that covers the Effects List's preview clear of
        it, as a person who wants to watch the preview would: the window
        manager may place an effect dialog or a tool window over it."""
        effects = self.window("Effects List")
        screen = self.desktop.screen_rect()
        for window in self.desktop.shown_windows():
            if window.id == effects.id or re.fullmatch(MAIN_TITLE, window.title):
                continue
            try:
                outer = window.outer_rect()
                framed = window.frame_extents()[2] > 0
            except WalkError:
                continue  # gone meanwhile
            # Menus and tool tips have no title bar and come and go by
            # themselves.
            if not framed or not outer.intersects(self.preview):
                continue
            # To the corner of the screen where it covers the least of the
            # preview, the lower corners first, away from the menu bar.
            corners = [(screen.right - outer.width, screen.bottom - outer.height),
                       (0, screen.bottom - outer.height), (screen.right - outer.width, 0),
                       (0, 0)]
            x, y = min(corners, key=lambda corner: overlap(
                Rect(corner[0], corner[1], outer.width, outer.height), self.preview))
            self.desktop.drag_title_bar(window, x - outer.x, y - outer.y)

    def wait_preview(self, predicate, least, what):
        """Waits until at least `least` pixels of the Effects List's preview
        satisfy `predicate`."""
        self.uncover_preview()

        def enough(shot):
            found = 0
            for y in range(self.preview.y, self.preview.bottom):
                for x in range(self.preview.x, self.preview.right):
                    found += predicate(shot.pixel(x, y))
            return found >= least

        self.wait_screen(enough, f"the Effects List's preview to show {what}")

    def pick_user_colour(self, colour_window, colour):
        """Double-clicks the colour window's user colour `colour`, which makes
        it the current colour."""
        client = colour_window.client_rect()
        at = self.desktop.screenshot().find_block(colour, client, size=8)
        if at is None:
            raise WalkError(f"no user colour {colour} in the colour window")
        self.desktop.double_click(*at)

    def close_effect_dialogs(self, effect_title):
        """OK in the effect's dialog, then in the effect list dialog."""
        self.press_ok(effect_title, "alt+x")
        self.press_ok("Effects List", "alt+n")

    def cancel_effect_dialogs(self, effect_title):
        """Escape (Cancel) in the effect's dialog, active, then in the effect
        list dialog."""
        self.desktop.wait_active(effect_title)
        self.desktop.key("Escape")
        self.desktop.wait_no_window(effect_title)
        self.desktop.wait_active("Effects List")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")

    def close_help(self):
        """Closes the active help window as a person does, through the
        window manager (Alt+F4); no help window stays."""
        self.desktop.wait_active(HELP_TITLE)
        self.desktop.key("alt+F4")
        self.desktop.wait_no_window(HELP_TITLE)

    def open_topic_from_the_index(self, topic):
        """Types `topic` into the "Look for" field of the help window's index
        (F1 in the help shows the index, also where a narrow window folds
        it among the tabs; Alt+L, its label's mnemonic, focuses the field)
        and opens it with Return: the window takes the typing and its title
        names the topic."""
        self.desktop.key("F1")
        self.desktop.wait_active(HELP_TITLE)
        self.desktop.key("alt+l", "ctrl+a")
        self.desktop.type(topic.lower())
        self.desktop.key("Return")
        self.desktop.wait_active(f"{topic} - Captrix Help")

    def text_pixels(self):
        """How many pixels of the text box's inside show the white text."""
        inside = self.canvas_rect(Rect(TEXT_BOX.x + 6, TEXT_BOX.y + 6, TEXT_BOX.width - 12,
                                       TEXT_BOX.height - 12))
        return self.desktop.screenshot().count(NEW_SHAPE, inside, tolerance=60)

    def region_frame_unchanged(self, before):
        """Whether the region window's frame and what lies just around it
        look as in the screenshot `before`: four bands around the region's
        pixels, which the caret may change."""
        shot = self.desktop.screenshot()
        c = self.canvas
        margin = 60
        bands = (Rect(c.x - 5, c.y - 30, c.width + margin, 30),
                 Rect(c.x - 5, c.bottom, c.width + margin, margin),
                 Rect(c.right, c.y, margin, c.height),
                 Rect(max(c.x - 5, 0), c.y, 5, c.height))
        screen = self.desktop.screen_rect()
        return all(shot.crop_equals(before, band) for band in bands
                   if screen.contains_rect(band))

    def region_on_screen(self, size):
        """The region's pixels in the main window, once they show at `size`."""
        main = self.main_window().client_rect()

        def shown(shot):
            box = shot.bounding_box(REGION_BACKGROUND, main)
            return box if box is not None and (box.width, box.height) == size else None

        return self.wait_screen(shown, f"a {size[0]}x{size[1]} region shown")

    def menu_bar(self, height=MENU_BAR_HEIGHT):
        """The main window's menu bar on the screen."""
        main = self.main_window().client_rect()
        return Rect(main.x, main.y, main.width, height)

    def windows_menu_title(self):
        """Where the menu bar shows the Windows menu's title."""
        return self.menu_title("alt+w", "Windows")

    def menu_title(self, key, name):
        """Where the menu bar shows the title of the menu `name`, which `key`
        opens: highlighted while the menu is open, here opened from the
        keyboard and closed again with a click on it."""
        self.desktop.key(key)
        wait_for(self.desktop.popup_shown, f"the {name} menu to open")
        # The titles stand at the bar's left, up to the first window over it
        # (whose own highlight is not the title's).
        bar = self.menu_bar()
        main_id = self.main_window().id
        for window in self.desktop.shown_windows():
            outer = window.outer_rect()
            if window.id != main_id and outer.intersects(bar) and outer.x > bar.x:
                bar = Rect(bar.x, bar.y, min(bar.width, outer.x - bar.x), bar.height)
        title = self.wait_screen(lambda shot: shot.bounding_box(SELECTED_ROW, bar),
                                 f"the {name} menu's title to show highlighted")
        self.desktop.click(*title.center())
        wait_for(lambda: not self.desktop.popup_shown(), f"the {name} menu to close")
        return title

    def check_clear_of_the_menu_bar(self, window, title):
        """`window` covers no part of the menu bar, down to the bottom of its
        menu title `title`."""
        outer = window.outer_rect()
        if outer.intersects(self.menu_bar(title.bottom - self.menu_bar().y)):
            raise WalkError(f"{window.title!r} at {outer} covers the main window's menu bar")

    def check_objects_tree_in_the_work_area(self):
        """The Objects Tree, first opened with no stored place, lies in the
        main window's work area, its menu bar and toolbars free."""
        tree = self.window("Objects Tree")
        wait_for(lambda: self.work_area.contains_rect(tree.outer_rect()),
                 f"the Objects Tree ({tree.outer_rect()}) within the main window's work area "
                 f"({self.work_area})", timeout=5)

    def check_objects_tree_clear_of_the_menus_as_the_main_window_is_restored(self):
        """The main window brought back from maximised with a double click
        on its title bar, then maximised again: the Objects Tree, first
        opened in the maximised window's work area, covers none of its menu
        titles either way. The region is then where it was."""
        main = self.main_window()
        maximised = main.outer_rect()
        for restored in (True, False):
            outer = main.outer_rect()
            _, _, top, _ = main.frame_extents()
            self.desktop.double_click(outer.x + outer.width // 2, outer.y + max(top // 2, 1))
            wait_for(lambda: ("_NET_WM_STATE_MAXIMIZED_VERT" in main.states()) != restored,
                     "the main window " + ("brought back" if restored else "maximised"))
            if not restored:
                wait_for(lambda: main.outer_rect() == maximised,
                         f"the main window maximised at {maximised} (is {main.outer_rect()})")
            self.desktop.wait_active(self.region_title())
            tree = self.window("Objects Tree")
            try:
                last = self.menu_title("alt+h", "Help")
            except WalkError as error:
                raise WalkError(f"the Help menu's title is hidden ({error}): the Objects Tree "
                                f"({tree.outer_rect()}) lies over the menu bar "
                                f"({self.menu_bar()})") from error
            bar = self.menu_bar()
            titles = Rect(bar.x, last.y, last.right - bar.x, last.height)
            wait_for(lambda: not tree.outer_rect().intersects(titles),
                     f"the Objects Tree ({tree.outer_rect()}) clear of the menu titles "
                     f"({titles}) of the {'restored' if restored else 'maximised'} main window",
                     timeout=5)
            self.keep_screenshot("objects-tree-" + ("restored" if restored else "maximised"))
        self.canvas = self.region_on_screen(REGION_SIZE)

    def check_objects_tree_clear_of_a_new_region_window(self, back_to):
        """A new region of the default size (NEW_REGION_SIZE) with the Objects
        Tree where the program put it: where the work area has room for the
        tree clear of the region's window, the tree covers no part of it
        (frame, title bar and its buttons, canvas); where it has none, none
        of its title-bar buttons, and no more of its canvas than a window at
        the work area's right edge just below the title bar would. The
        region is closed unchanged after, and the region `back_to` is
        active again."""
        self.new_region_named("Room", NEW_REGION_SIZE)
        tree = self.window("Objects Tree")
        seen = {}

        def clear(shot):
            """Whether the tree stands clear, as the screen shows the region
            window and the tree now."""
            title_bar = shot.bounding_box(ACTIVE_REGION_TITLE_BAR, self.work_area)
            if title_bar is None:
                return False
            below = Rect(title_bar.x, title_bar.bottom, title_bar.width,
                         self.work_area.bottom - title_bar.bottom)
            canvas = shot.bounding_box(REGION_BACKGROUND, below)
            if canvas is None:
                return False
            # Its frame is as wide around the canvas below as on either side.
            frame = Rect(title_bar.x, title_bar.y, title_bar.width,
                         canvas.bottom + canvas.x - title_bar.x - title_bar.y)
            # Minimise, maximise and close, square buttons at its right end.
            buttons = Rect(title_bar.right - 3 * title_bar.height, title_bar.y,
                           3 * title_bar.height, title_bar.height)
            place = tree.outer_rect()
            room = free_room_for(place.width, place.height, [frame], self.work_area)
            right_edge = Rect(self.work_area.right - place.width, title_bar.bottom, place.width,
                              place.height)
            seen.update(tree=place, frame=frame, canvas=canvas, buttons=buttons, room=room)
            if room:
                return not place.intersects(frame)
            return (not place.intersects(buttons)
                    and overlap(place, canvas) <= overlap(right_edge, canvas))

        try:
            self.wait_screen(clear, "the Objects Tree clear of the new region's window")
        except WalkError as error:
            raise WalkError(f"{error}: {seen}") from error
        self.keep_screenshot("objects-tree-beside-a-new-region")
        self.desktop.key("ctrl+F3")
        self.desktop.wait_active(self.region_title(name=back_to))
        self.canvas = self.region_on_screen(REGION_SIZE)

    def check_tool_window_beside_its_dialog(self, kind, title, box_index, tool_title):
        """The tool window `tool_title`, opened from the `box_index`th
        parameter box of an effect's dialog of `kind` (titled `title`),
        covers no part of that dialog where the screen has room for it
        clear of the dialog and its Effects List, and never its row of
        buttons (OK, Cancel, Help) nor the box where a place spares them.
        Cancelled after."""
        dialog = self.effect_dialog(FOUR_POINT, kind, title)
        tool = self.open_tool_window(dialog, box_index, tool_title)
        outer, tool_outer = dialog.outer_rect(), tool.outer_rect()
        screen = self.desktop.screen_rect()
        buttons = Rect(outer.x, outer.bottom - DIALOG_BUTTON_ROW, outer.width, DIALOG_BUTTON_ROW)
        room = (screen.right - outer.right >= tool_outer.width
                or outer.x - screen.x >= tool_outer.width
                or screen.bottom - outer.bottom >= tool_outer.height
                or outer.y - screen.y >= tool_outer.height)
        effects = self.window("Effects List")
        room = room or free_room_for(tool_outer.width, tool_outer.height,
                                     [outer, effects.outer_rect()], screen)
        box_x, box_y = self.parameter_box(dialog, box_index)
        box = Rect(box_x - BOX_WIDTH // 2, box_y - BOX_HEIGHT // 2, BOX_WIDTH, BOX_HEIGHT)
        self.keep_screenshot(f"tool-{tool_title.lower().replace(' ', '-')}")
        spared = [buttons, box]
        if ((free_room_for(tool_outer.width, tool_outer.height, spared, screen)
             and any(tool_outer.intersects(rect) for rect in spared))
                or (room and tool_outer.intersects(outer))):
            raise WalkError(f"{tool_title!r} at {tool_outer} covers {title!r} at {outer}")
        if tool_title in TOOL_FOCUS_KEYS:
            self.press_ok(tool_title, TOOL_FOCUS_KEYS[tool_title])
        else:
            # Cancelled with the dialog, which the tool window then no
            # longer serves: it hides.
            self.desktop.click_title_bar(dialog)
            self.desktop.wait_active(title)
        self.cancel_effect_dialogs(title)
        wait_for(lambda: self.desktop.find_window(tool_title) is None,
                 f"the {tool_title} window to hide with its dialog")

    def check_tool_windows_beside_their_dialogs(self):
        for kind, title, box_index, tool_title in TOOLS_FROM_EFFECT_DIALOGS:
            self.check_tool_window_beside_its_dialog(kind, title, box_index, tool_title)

    def resize_by_the_corner(self, window, dx, dy):
        """Sizes `window` by dragging the bottom-right corner of its frame
        by (dx, dy), as a person does; returns its outer size then."""
        outer = window.outer_rect()
        start = (outer.right - 2, outer.bottom - 2)
        self.desktop.drag(start, (start[0] + dx, start[1] + dy))
        wait_for(lambda: window.outer_rect().width != outer.width
                 and window.outer_rect().height != outer.height,
                 f"{window.title!r} sized by its corner (is {window.outer_rect()})")
        size = window.outer_rect()
        return (size.width, size.height)

    def uncovered_point(self, window):
        """A point of `window`'s client area that no other shown window
        covers."""
        client = window.client_rect()
        others = [other.outer_rect() for other in self.desktop.shown_windows()
                  if other.id != window.id]
        for y in range(client.bottom - 10, client.y, -40):
            for x in range(client.x + 10, client.right, 40):
                if not any(Rect(x, y, 1, 1).intersects(rect) for rect in others):
                    return (x, y)
        raise WalkError(f"every point of {window.title!r} is covered")

    def check_windows_on_screen(self):
        screen = self.desktop.screen_rect()
        for window in self.desktop.shown_windows():
            try:
                outer = window.outer_rect()
            except WalkError:
                continue  # closed meanwhile
            if not screen.contains_rect(outer):
                raise WalkError(f"{window.title!r} lies partly off the screen: {outer}")

    # --- help beside what it explains ---------------------------------------

    def keep_screenshot(self, name):
        """Keeps the screen as NAME-WIDTHxHEIGHT.png in the work folder, for
        a person to look at."""
        size = f"{self.display.width}x{self.display.height}"
        self.desktop.save_screenshot(os.path.join(self.work_dir, f"{name}-{size}.png"))

    def check_help_beside(self, explained, name, title=HELP_TITLE):
        """The help window titled `title` shows; its frame, as the window
        manager has it, lies wholly on the screen and clear of the frame of
        `explained`, the window it was asked from. Returns it, once a
        screenshot of the two is kept as help-NAME."""
        help_window = self.window(title)
        screen = self.desktop.screen_rect()

        def beside():
            place = help_window.outer_rect()
            return screen.contains_rect(place) and not place.intersects(explained.outer_rect())

        wait_for(beside, f"the help ({help_window.outer_rect()}) beside {explained.title!r} "
                 f"({explained.outer_rect()})", timeout=5)
        self.keep_screenshot(f"help-{name}")
        return help_window

    def measure_work_area(self):
        """Where the main window's work area shows its background, below the
        menu bar and the toolbars docked above it and above those docked
        below: the column at its left edge, measured while nothing covers it
        there."""
        main = self.main_window().client_rect()
        shot = self.desktop.screenshot()
        x, middle = main.x + 3, main.y + main.height // 2
        background = shot.pixel(x, middle)
        top = bottom = middle
        while top > main.y and shot.pixel(x, top - 1) == background:
            top -= 1
        while bottom + 1 < main.bottom and shot.pixel(x, bottom + 1) == background:
            bottom += 1
        if bottom - top < main.height // 2:
            raise WalkError(f"no work area found in the main window at {main}")
        self.work_area = Rect(main.x, top, main.width, bottom + 1 - top)

    def activate_main_window(self):
        """Makes the main window the active one, with a click on its title bar
        unless it is already: a second click soon after the first would
        maximise or restore it."""
        if not re.fullmatch(MAIN_TITLE, self.desktop.active_title() or ""):
            self.desktop.click_title_bar(self.main_window())

    def check_start_dialog_centred(self, start):
        """The start dialog centred over the main window, once the window
        manager has placed both: its place is kept for the next starts."""
        self.wait_centred_over_the_main_window(start, "the start dialog")
        self.start_places.append(start.outer_rect())

    def wait_centred_over_the_main_window(self, window, what):
        main = self.main_window()

        def centred():
            outer, over = window.outer_rect(), main.outer_rect()
            return (abs(outer.x + outer.width // 2 - (over.x + over.width // 2)) <= 2
                    and abs(outer.y + outer.height // 2 - (over.y + over.height // 2)) <= 2)

        wait_for(centred, f"{what} ({window.outer_rect()}) centred over the main window "
                 f"({main.outer_rect()})", timeout=5)

    def store_settings(self, section, **values):
        """Stores numbers in `section` of the settings for the next start, as
        a run that ended so would have: each keyword a key."""
        path = os.path.join(self.home, ".config", "Marvont-Zub", "Captrix.conf")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = "[Settings]\n"
        if os.path.exists(path):
            with open(path, encoding="utf-8") as settings:
                text = settings.read()
        for key, number in values.items():
            line = f"{section}\\{key}=dword:{number}"
            text, found = re.subn(rf"^{section}\\{key}=.*$", lambda _: line, text,
                                  flags=re.MULTILINE)
            if not found:
                text = text.replace("[Settings]\n", f"[Settings]\n{line}\n", 1)
        with open(path, "w", encoding="utf-8") as settings:
            settings.write(text)

    def check_centred_from_the_first(self, window, frames, what, first_is_last=True):
        """`window` comes to rest centred over the main window, and came up
        and rests wholly on the screen, title bar included (`frames` has
        logged where the window manager showed it). With `first_is_last`,
        the place it first came up at is where it rests: it did not jump."""
        self.wait_centred_over_the_main_window(window, what)
        rest = window.outer_rect()
        places = wait_for(lambda: (lambda found: found if found and found[-1] == rest else None)(
            frames.places(window)), f"the frame of {what} logged at {rest}")
        screen = self.desktop.screen_rect()
        first = places[0]
        for place in (first, rest):
            if not screen.contains_rect(place):
                raise WalkError(f"{what} was shown partly off the screen {screen} at {place}")
        if first_is_last and (abs(first.x - rest.x) > 2 or abs(first.y - rest.y) > 2):
            raise WalkError(f"{what} came up at {first}, then moved to {rest} (all places: "
                            f"{places})")

    def help_beside_the_start_dialog(self):
        """Help, the start dialog's last button (before its first choice in
        the focus chain): its page beside the dialog. Closed, the dialog is
        as it was, its first choice focused."""
        start = self.window("Welcome to Captrix")
        self.desktop.wait_active("Welcome to Captrix")
        self.check_start_dialog_centred(start)
        self.measure_work_area()
        self.desktop.key("shift+Tab", "space")
        self.check_help_beside(start, "start-dialog", "Welcome - Captrix Help")
        self.close_help()
        self.desktop.wait_active("Welcome to Captrix")
        self.desktop.key("Tab")

    def help_beside_a_four_point_gradient_dialog(self, shape):
        """F1 in a 4-point Gradient effect's dialog, opened from the Effects
        List of `shape`: the help beside that dialog. Both dialogs are then
        cancelled."""
        dialog = self.effect_dialog(shape, KIND_FOUR_POINT, "4-point Gradient")
        self.desktop.key("F1")
        self.check_help_beside(dialog, "4-point-gradient", "Captrix Help")
        self.close_help()
        self.cancel_effect_dialogs("4-point Gradient")

    def help_beside_the_colour_window(self):
        """F1 in the Color tool window, opened from the Windows menu: the
        help beside it. The Windows menu then hides it again."""
        self.activate_main_window()
        self.desktop.wait_active(self.region_title())
        self.desktop.key("alt+w", *TOOL_WINDOWS["Color"])
        colours = self.window("Color")
        self.desktop.click_title_bar(colours)
        self.desktop.wait_active("Color")
        self.desktop.key("F1")
        self.check_help_beside(colours, "colour-window", "Captrix Help")
        self.close_help()
        self.activate_main_window()
        self.desktop.wait_active(self.region_title())
        self.desktop.key("alt+w", *TOOL_WINDOWS["Color"])
        self.desktop.wait_no_window("Color")

    def help_clear_of_the_effects_list_and_a_tool_window(self, shape):
        """F1 in a 4-point Gradient effect's dialog opened from the Effects
        List of `shape`, the 4-Point Gradient window up beside them: the help
        lies wholly on the screen and over none of the three where the screen
        leaves room, never over a row of their buttons. Cancelled, the
        dialog hands the focus to the Effects List; the help stays above
        it, still to be read."""
        dialog = self.effect_dialog(shape, KIND_FOUR_POINT, "4-point Gradient")
        effects = self.window("Effects List")
        tool = self.open_tool_window(dialog, 0, "4-Point Gradient")
        self.desktop.click_title_bar(dialog)
        self.desktop.wait_active("4-point Gradient")
        self.desktop.key("F1")
        help_window = self.window(HELP_TITLE)
        screen = self.desktop.screen_rect()

        def clear():
            place = help_window.outer_rect()
            kept = [window.outer_rect() for window in (dialog, effects, tool)]
            buttons = [Rect(rect.x, rect.bottom - BUTTON_ROW_HEIGHT, rect.width,
                            BUTTON_ROW_HEIGHT) for rect in kept[:2]]
            if not screen.contains_rect(place) or any(place.intersects(row) for row in buttons):
                return False
            # Over the dialog, the Effects List or the tool window, in that
            # order, only where no room of its size was free of it and of
            # those before it.
            return not any(place.intersects(rect) and free_room_for(
                place.width, place.height, kept[:count + 1], screen)
                for count, rect in enumerate(kept))

        wait_for(clear, f"the help ({help_window.outer_rect()}) on the screen and clear of "
                 + ", ".join(f"{window.title!r} ({window.outer_rect()})"
                             for window in (dialog, effects, tool)), timeout=5)
        self.keep_screenshot("help-clear-of-the-effects-list-and-a-tool-window")
        self.desktop.click_title_bar(dialog)
        self.desktop.wait_active("4-point Gradient")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("4-point Gradient")
        self.desktop.wait_active("Effects List")
        wait_for(lambda: self.desktop.is_above(help_window, effects),
                 "the help to stay above the Effects List, which took the focus", timeout=5)
        self.keep_screenshot("help-after-its-dialog-closed")
        return effects, help_window

    def edit_from_the_effects_list_opens_above_the_help(self, effects, help_window):
        """F1 in the Effects List, the help beside it; Edit there opens the
        effect's dialog above the help. Then the dialog, the help and the
        Effects List are closed."""
        self.desktop.click_title_bar(effects)
        self.desktop.wait_active("Effects List")
        self.desktop.key("F1")
        self.desktop.wait_active(HELP_TITLE)
        wait_for(lambda: self.desktop.is_above(help_window, effects),
                 "the help above the Effects List it explains", timeout=5)
        self.desktop.click_title_bar(effects)
        self.desktop.wait_active("Effects List")
        self.desktop.key("alt+e")
        dialog = self.window("4-point Gradient")
        self.desktop.wait_active("4-point Gradient")
        wait_for(lambda: self.desktop.is_above(dialog, help_window),
                 "the effect's dialog, opened with Edit, above the help", timeout=5)
        # The help, where the program put it, moves clear of the dialog
        # where the screen has room for it (at its least size) clear of the
        # dialog, the Effects List and the tool windows shown: a click on
        # the help then hides nothing of the dialog.
        screen = self.desktop.screen_rect()
        in_use = [window.outer_rect() for window in self.desktop.shown_windows()
                  if window.title in ("4-point Gradient", "Effects List")
                  or window.title in TOOL_WINDOWS]
        room = free_room_for(*HELP_LEAST, in_use, screen)

        def clear():
            return not (room and help_window.outer_rect().intersects(dialog.outer_rect()))

        wait_for(clear, f"the help ({help_window.outer_rect()}) clear of the effect's dialog "
                 f"({dialog.outer_rect()})", timeout=5)
        self.keep_screenshot("help-under-a-dialog-opened-after-it")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("4-point Gradient")
        self.desktop.wait_active("Effects List")
        self.desktop.key("F1")
        self.close_help()
        self.desktop.wait_active("Effects List")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")
        self.desktop.wait_no_window("4-Point Gradient")

    def help_whole_from_the_colour_window_again_and_again(self, shape, times):
        """The Color window linked to a corner of the 4-Point Gradient window
        while the effect's dialog and its Effects List are up, as an effect
        is coloured; F1 in it `times` times over, each a moment after the
        window was clicked: the help lies wholly on the screen, clear of
        it, every time. Then everything is cancelled."""
        dialog = self.effect_dialog(shape, KIND_FOUR_POINT, "4-point Gradient")
        corners = self.open_tool_window(dialog, 0, "4-Point Gradient")
        box = self.desktop.screenshot().find_block((255, 255, 0), corners.client_rect(), size=8)
        if box is None:
            raise WalkError("the 4-Point Gradient window shows no yellow corner box")
        self.desktop.click(*box)
        colours = self.window("Color")
        for _ in range(times):
            self.desktop.click_title_bar(colours)
            self.desktop.wait_active("Color")
            self.desktop.key("F1")
            self.check_help_beside(colours, "colour-window-again", "Captrix Help")
            self.close_help()
        self.press_ok("Color", "alt+l")
        self.desktop.click_title_bar(dialog)
        self.cancel_effect_dialogs("4-point Gradient")
        self.desktop.wait_no_window("4-Point Gradient")

    def help_from_the_main_window(self):
        """F1 in the main window: the help over its work area, its menu bar
        and toolbars free, larger than its least size where the work area
        has the room; clicks on the main window's title bar, the first from
        the help and the others with the main window already active, and
        one into its work area leave the help above it, still to be read."""
        self.activate_main_window()
        self.desktop.wait_active(self.region_title())
        self.desktop.key("F1")
        help_window = self.window("Captrix Help")
        wait_for(lambda: self.work_area.contains_rect(help_window.outer_rect()),
                 f"the help ({help_window.outer_rect()}) within the main window's work area "
                 f"({self.work_area})", timeout=5)
        # Where the work area has room for twice its least size clear of
        # the region and the Objects Tree, the help takes more than a strip.
        place = help_window.outer_rect()
        in_use = [window.outer_rect() for window in self.desktop.shown_windows()
                  if window.title == "Objects Tree"]
        if self.canvas is not None:
            in_use.append(self.canvas)
        if (free_room_for(2 * HELP_LEAST[0], 2 * HELP_LEAST[1], in_use, self.work_area)
                and place.width * place.height <= HELP_LEAST[0] * HELP_LEAST[1] * 3 // 2):
            raise WalkError(f"the help ({place}) is a strip in a work area of {self.work_area}")
        self.keep_screenshot("help-main-window")
        main = self.main_window()
        for click in range(TITLE_BAR_CLICKS):
            if click > 0:
                time.sleep(DOUBLE_CLICK_APART)  # a click, not a double click
            self.desktop.click_title_bar(main)
            self.desktop.wait_active(self.region_title())
            time.sleep(0.3)  # the window manager's restacking, were there any
            if not self.desktop.is_above(help_window, main):
                self.keep_screenshot("help-main-window-under-after-a-title-bar-click")
                raise WalkError(f"the help went under the main window at title-bar click "
                                f"{click + 1} of {TITLE_BAR_CLICKS}")
        self.keep_screenshot("help-main-window-after-title-bar-clicks")
        self.desktop.click(*self.uncovered_point(main))
        self.desktop.wait_active(self.region_title())
        time.sleep(0.3)  # the window manager's restacking, were there any
        wait_for(lambda: self.desktop.is_above(help_window, main),
                 "the help to stay above the main window it explains", timeout=5)
        self.keep_screenshot("help-main-window-after-a-click")
        self.desktop.click_title_bar(help_window)
        self.desktop.wait_active(HELP_TITLE)
        self.close_help()
        self.desktop.wait_active(self.region_title())

    def f1_held_over_a_menu_item(self):
        """F1 held down: the index opens; a click on the Edit menu's title
        opens the menu, which the key's repeats leave open; Undo picked
        there shows its page and undoes nothing."""
        self.desktop.wait_active(self.region_title())
        title = self.menu_title("alt+e", "Edit")
        typed = self.text_pixels()
        self.desktop.key_down("F1")
        try:
            self.window("Captrix Help")
            self.desktop.click(*title.center())
            wait_for(self.desktop.popup_shown, "a click to open the Edit menu while F1 is held")
            # Held past the key's repeat delay (660 ms), as a person holds
            # it: a repeat taken for a press would close the menu.
            time.sleep(1.0)
            if not self.desktop.popup_shown():
                raise WalkError("the Edit menu closed while F1 was held")
            self.desktop.key("u")
            self.window("Undo - Captrix Help")
        finally:
            self.desktop.key_up("F1")
        self.close_help()
        self.desktop.wait_active(self.region_title())
        if self.text_pixels() < typed - 10:
            raise WalkError("Undo picked with F1 held undid the typing")

    def start_without_help(self):
        """Starts the program from a folder that holds no help (a link to the
        program there, or a copy), and closes its start dialog."""
        folder = os.path.join(self.work_dir, "without-help")
        executable = os.path.join(folder, os.path.basename(self.executable))
        if not os.path.exists(executable):
            os.makedirs(folder, exist_ok=True)
            try:
                os.link(self.executable, executable)
            except OSError:
                shutil.copy2(self.executable, executable)
        self.program = Program(executable, self.display, self.home, name="captrix-without-help")
        self.program.start()
        self.main_window()
        self.window("Welcome to Captrix")
        self.desktop.wait_active("Welcome to Captrix")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Welcome to Captrix")
        self.desktop.wait_active(MAIN_TITLE)

    def close_the_help_box(self, what):
        """Return closes the box that says help is not installed; F1 is up,
        so Ctrl+N then runs its command and no help is asked for (none after
        `what`)."""
        self.desktop.wait_active("Help")
        self.desktop.key("Return")
        self.desktop.wait_no_window("Help")
        self.desktop.wait_active(MAIN_TITLE)
        self.desktop.key("ctrl+n")
        self.window("New Region")
        self.desktop.wait_active("New Region")
        if self.desktop.find_window("Help") is not None:
            raise WalkError(f"Ctrl+N asked for help after {what}")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("New Region")

    def f1_held_without_help(self):
        """In the program without help, F1 held down for two seconds,
        repeating, leaves one box saying that help is not installed, and one
        Return closes it."""
        self.desktop.key_down("F1")
        try:
            self.window("Help")
            # The hold is the person's: two seconds, about forty repeats.
            deadline = time.monotonic() + 2
            while time.monotonic() < deadline:
                boxes = [window for window in self.desktop.windows() if window.title == "Help"]
                if len(boxes) > 1:
                    raise WalkError(f"F1 held showed {len(boxes)} boxes")
        finally:
            self.desktop.key_up("F1")
        self.close_the_help_box("F1 was held")

    def help_up_and_active(self):
        """Help asked for in the main window, then made the active window
        with a click on its title bar, as a person reading it does."""
        self.activate_main_window()
        self.desktop.wait_active(self.region_title(zoom=".*", name=".*"))
        self.desktop.key("F1")
        help_window = self.window(HELP_TITLE)
        self.desktop.click_title_bar(help_window)
        self.desktop.wait_active(HELP_TITLE)
        return help_window

    def wait_active_window(self, window, what):
        """Waits for `window` itself (not one of its title) to be active."""
        wait_for(lambda: (self.desktop.active_window() or window).id == window.id
                 and self.desktop.active_window() is not None,
                 f"{what} to be the active window (is {self.desktop.active_title()!r})")

    def f1_then_a_click_beside(self, window, what, *close_keys):
        """F1 in `window`, up over the help and active: the help, which
        becomes transient for it, comes up beside it. Then a click on the
        main window, which `window` blocks: the program answers it (it once
        searched for good for the owner of a window owned by the help it
        owned in turn), `window` becomes the active window again, and
        `close_keys` close it; the help is then closed."""
        self.wait_active_window(window, what)
        self.desktop.key("F1")
        help_window = self.window(HELP_TITLE)
        self.desktop.wait_active(HELP_TITLE)
        wait_for(lambda: not help_window.outer_rect().intersects(window.outer_rect()),
                 f"the help ({help_window.outer_rect()}) beside {what} "
                 f"({window.outer_rect()})", timeout=5)
        self.desktop.click(*self.uncovered_point(self.main_window()))
        self.wait_active_window(window, what)
        self.desktop.key(*close_keys)
        wait_for(lambda: all(shown.id != window.id for shown in self.desktop.shown_windows()),
                 f"{what} to close")
        self.desktop.click_title_bar(help_window)
        self.close_help()

    def second_start_with(self, path):
        """A second start of the program with `path`, which hands it to the
        running one and ends with code 0."""
        start = Program(self.executable, self.display, self.home, name="second-start")
        start.start(path)
        code = start.wait_exit()
        if code != 0:
            raise WalkError(f"the second start with {path} exited with code {code}")

    # --- the steps ---------------------------------------------------------

    @step
    def start_program(self):
        os.makedirs(self.home, exist_ok=True)
        os.makedirs(self.files, exist_ok=True)
        self.program.start()
        self.main_window()
        self.window("Welcome to Captrix")
        self.window("Objects Tree")

    @step
    def help_of_the_start_dialog(self):
        self.help_beside_the_start_dialog()

    @step
    def objects_tree_first_opens_in_the_work_area(self):
        self.check_objects_tree_in_the_work_area()

    @step
    def new_region_through_start_and_new_region_dialogs(self):
        # "Create New region" is the start dialog's first choice. Modal, it
        # has the frame of the program's modal dialogs.
        self.desktop.wait_active("Welcome to Captrix")
        self.check_modal_frame(self.window("Welcome to Captrix"), "the start dialog")
        self.desktop.key("Return")
        self.window("New Region")
        self.desktop.wait_active("New Region")
        width, height = REGION_SIZE
        self.desktop.key("ctrl+a")
        self.desktop.type(REGION_NAME)
        self.desktop.key("Tab", "ctrl+a")
        self.desktop.type(str(width))
        self.desktop.key("Tab", "Tab", "ctrl+a")
        self.desktop.type(str(height))
        self.desktop.key("Return")
        self.desktop.wait_active(self.region_title(name=REGION_NAME))
        main = self.main_window().client_rect()

        def region_on_screen(shot):
            box = shot.bounding_box(REGION_BACKGROUND, main)
            return box if box is not None and (box.width, box.height) == REGION_SIZE else None

        self.canvas = self.wait_screen(region_on_screen, f"a {width}x{height} region shown")

    @step
    def objects_tree_clear_of_the_menus_as_the_main_window_is_restored(self):
        self.check_objects_tree_clear_of_the_menus_as_the_main_window_is_restored()

    @step
    def objects_tree_clear_of_a_new_region_window(self):
        self.check_objects_tree_clear_of_a_new_region_window(REGION_NAME)

    @step
    def tool_window_first_opened_from_the_windows_menu(self):
        # No tool window has a place yet: the 4-Point Gradient window, the
        # first opened, comes up clear of the menu bar, whose Windows menu a
        # click still opens, and picked there again it hides.
        title = self.windows_menu_title()
        self.desktop.click(*title.center())
        wait_for(self.desktop.popup_shown, "a click to open the Windows menu")
        self.desktop.key("p")
        corners = self.window("4-Point Gradient")
        self.check_clear_of_the_menu_bar(corners, title)
        self.desktop.click(*title.center())
        wait_for(self.desktop.popup_shown, "a click to open the Windows menu beside the window")
        self.desktop.key("p")
        self.desktop.wait_no_window("4-Point Gradient")
        self.desktop.wait_active(self.region_title(name=REGION_NAME))

    @step
    def rectangles_made_with_the_mouse(self):
        for rect in (OUTLINED, LIT, TEXTURED, GRADIENT, FOUR_POINT):
            # "New Object..." first in the region's menu, then "&Rectangle".
            self.make_shape("r", rect)
            inside = self.canvas_rect(Rect(rect.x + 10, rect.y + 10, rect.width - 20,
                                           rect.height - 20))
            self.wait_screen(lambda shot: shot.count(NEW_SHAPE, inside) == inside.width *
                             inside.height, f"a new rectangle at {rect}")

    @step
    def emptied_priority_gives_the_lowest_letter(self):
        self.desktop.click(*self.canvas_point(LIT.x + 10, LIT.y + LIT.height // 2))
        self.desktop.key("ctrl+e")
        effects = self.window("Effects List")
        self.desktop.wait_active("Effects List")
        # Modal, the Effects List has the frame of the program's modal
        # dialogs, and a double click on its title bar leaves it as it is.
        self.check_modal_frame(effects, "the Effects List")
        framed = effects.outer_rect()
        _, _, top, _ = effects.frame_extents()
        self.desktop.double_click(framed.x + framed.width // 2, framed.y + max(top // 2, 1))
        self.desktop.key("alt+a")
        chooser = self.window("Select Effect")
        self.desktop.wait_active("Select Effect")
        if effects.outer_rect() != framed or effects.states() & {"_NET_WM_STATE_MAXIMIZED_VERT",
                                                                "_NET_WM_STATE_MAXIMIZED_HORZ"}:
            raise WalkError(f"the Effects List was maximised: {effects.outer_rect()}")
        client = chooser.client_rect()
        self.desktop.double_click(client.x + CHOOSER_MARGIN + CHOOSER_CELL // 2,
                                  client.y + CHOOSER_MARGIN + CHOOSER_CELL // 2)
        self.desktop.wait_no_window("Select Effect")
        self.desktop.wait_active("Effects List")
        # The new line, "A Fill Color", at the top of the list; its
        # priority field focused shows its letter selected.
        client = effects.client_rect()
        line = Rect(client.x, client.y, client.width, 40)
        field = Rect(client.x + client.width // 2, client.y + 220, client.width // 2, 50)
        self.desktop.key("alt+p")
        before = self.wait_screen(lambda shot: shot if shot.bounding_box(SELECTED_ROW, field)
                                  else None, "the priority field focused")
        self.desktop.type("c")
        self.wait_changed(line, before, "the line to show priority C")
        self.desktop.key("BackSpace")
        self.wait_screen(lambda shot: shot.crop_equals(before, line),
                         "the emptied priority to give the line the lowest letter, A")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")

    @step
    def text_box_made_with_the_mouse_and_typed_into(self):
        self.make_shape("t", TEXT_BOX)
        area = self.canvas_rect(TEXT_BOX)
        before = self.desktop.screenshot()
        self.desktop.type("Walk")
        self.wait_changed(area, before, "the typed text shown")

    @step
    def export_before_effects(self):
        image = self.export_region("plain.tga")
        if image.pixel(5, 5) != REGION_BACKGROUND:
            raise WalkError("the export does not show the region's background")
        for rect in (OUTLINED, LIT, TEXTURED, GRADIENT, FOUR_POINT):
            if image.pixel(*rect.center()) != NEW_SHAPE:
                raise WalkError(f"the export does not show the white rectangle at {rect}")
        if all(pixel == REGION_BACKGROUND for pixel in pixels_in(image, TEXT_BOX)):
            raise WalkError("the export shows no text in the text box")
        self.plain = image

    @step
    def an_imported_two_script_title_shows_its_own_letters_in_the_effects_list(self):
        # The text box's text replaced by an RTF file of a Cyrillic
        # paragraph before a Western one (Import, Ctrl+I). Selected whole
        # (Ctrl+A, the caret ends in the Western paragraph), the Effects
        # List's preview draws what it draws for the Cyrillic paragraph
        # alone: the Cyrillic letters in their font. Undo takes the import
        # away.
        title = os.path.join(self.files, "title.rtf")
        with open(title, "wb") as file:
            file.write(TWO_SCRIPT_TITLE)
        self.desktop.click(*self.canvas_point(TEXT_BOX.x + 20, TEXT_BOX.y + 20))
        self.desktop.key("ctrl+a", "ctrl+i")
        self.run_file_dialog("Import Text", title)
        self.desktop.wait_active(self.region_title())
        self.desktop.key("ctrl+a", "ctrl+e")
        whole = self.preview_pixels("the whole text")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")
        self.desktop.wait_active(self.region_title())
        # The caret up to the first line, and that line selected.
        self.desktop.key("Up", "Up", "Up", "Home", "shift+End", "ctrl+e")
        cyrillic = self.preview_pixels("the Cyrillic paragraph")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")
        self.desktop.wait_active(self.region_title())
        if whole != cyrillic:
            raise WalkError("the Effects List of the whole text shows other letters than those "
                            "of its first paragraph, where its selection starts")
        self.desktop.key("ctrl+z")
        if self.export_region("unimported.tga") != self.plain:
            raise WalkError("undo did not take the imported title away")
        # The typed text, selected again by the undo, left with the caret
        # at its end, as it was typed.
        before = self.desktop.screenshot()
        self.desktop.key("End")
        self.wait_changed(self.canvas_rect(TEXT_BOX), before, "the text's selection to go")

    @step
    def a_utf8_credits_file_imports_as_its_lines_and_letters(self):
        # A credits file as an editor saves it in UTF-8 (a byte-order mark,
        # CR LF, no final line end), imported with Ctrl+I under the import
        # dialog's first filter, reads as the plain text it is: the region
        # shows what the same two lines written in the box's own (Western)
        # code page show, not one run-on line of other letters. Undo takes
        # each import away.
        lines = "Director: Jos\u00e9 \u00c1lvarez\nMusic: M\u00fcller"
        utf8 = os.path.join(self.files, "credits.txt")
        with open(utf8, "wb") as file:
            file.write(b"\xef\xbb\xbf" + lines.replace("\n", "\r\n").encode("utf-8"))
        western = os.path.join(self.files, "credits-western.txt")
        with open(western, "wb") as file:
            file.write(lines.encode("cp1252"))
        shown = []
        for path in (utf8, western):
            self.desktop.click(*self.canvas_point(TEXT_BOX.x + 20, TEXT_BOX.y + 20))
            self.desktop.key("ctrl+a", "ctrl+i")
            self.run_file_dialog("Import Text", path)
            self.desktop.wait_active(self.region_title())
            shown.append(self.export_region(os.path.basename(path) + ".tga"))
            self.desktop.key("ctrl+z")
            if self.export_region(f"un-{os.path.basename(path)}.tga") != self.plain:
                raise WalkError(f"undo did not take {os.path.basename(path)} away")
        if shown[0] == self.plain:
            raise WalkError("the UTF-8 credits file showed nothing")
        if shown[0] != shown[1]:
            raise WalkError("the UTF-8 credits file shows other letters or lines than the same "
                            "lines in the box's code page")
        # The typed text, selected again by the undo, left with the caret
        # at its end, as it was typed.
        before = self.desktop.screenshot()
        self.desktop.key("End")
        self.wait_changed(self.canvas_rect(TEXT_BOX), before, "the text's selection to go")

    @step
    def a_long_credit_roll_is_exported_whole(self):
        # 150 credits of two lines imported into the text box, far longer
        # than a region may be: Export as roll image (the box's right-button
        # menu) writes a strip as tall as all of them, the last credit's
        # lines at its foot, and leaves the region as it was; undo takes the
        # import away.
        count = 150
        credits = "\n".join(f"Name {n}\nRole {n}" for n in range(1, count + 1))
        path = os.path.join(self.files, "long-credits.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write(credits)
        inside = self.canvas_point(TEXT_BOX.x + 20, TEXT_BOX.y + 20)
        self.desktop.click(*inside)
        self.desktop.key("ctrl+a", "ctrl+i")
        self.run_file_dialog("Import Text", path)
        self.desktop.wait_active(self.region_title())
        roll = os.path.join(self.files, "roll.tga")
        self.context_menu_command(inside, "o")
        self.run_file_dialog("Export Image", roll)
        strip = wait_for(lambda: readable(roll, read_tga), f"{roll} written", 120)
        if strip.width != REGION_SIZE[0] or strip.height <= 8192:
            raise WalkError(f"the roll strip is {strip.width}x{strip.height}, not all {count} "
                            "credits")
        # Below the region's own objects, one run of inked rows a line.
        runs, inked_before, last = 0, False, 0
        for y in range(REGION_SIZE[1], strip.height):
            inked = any(strip.pixel(x, y) != REGION_BACKGROUND
                        for x in range(TEXT_BOX.x, TEXT_BOX.right))
            runs += inked and not inked_before
            last = y if inked else last
            inked_before = inked
        if runs < 2 * count - 10 or last < strip.height - 40:
            raise WalkError(f"the roll strip shows {runs} lines below the region, the last ending "
                            f"at row {last} of {strip.height}")
        self.desktop.key("ctrl+z")
        if self.export_region("unrolled.tga") != self.plain:
            raise WalkError("the roll export or the undo of the import changed the region")
        # The typed text, selected again by the undo, left with the caret at
        # its end, as it was typed.
        before = self.desktop.screenshot()
        self.desktop.key("End")
        self.wait_changed(self.canvas_rect(TEXT_BOX), before, "the text's selection to go")

    @step
    def keyboard_zoom_with_the_text_box_focused(self):
        # The text box has the focus: zoom keys zoom and type nothing.
        for zoom_in, zoom_out in (("ctrl+plus", "ctrl+minus"), ("ctrl+KP_Add", "ctrl+KP_Subtract")):
            self.desktop.key(zoom_in)
            self.desktop.wait_active(self.region_title(zoom="2:1"))
            self.desktop.key(zoom_out)
            self.desktop.wait_active(self.region_title(zoom="1:1"))
        for factor in range(2, 17):
            self.desktop.key("ctrl+minus")
            self.desktop.wait_active(self.region_title(zoom=f"1:{factor}"))
        # At the limit the zoom keys do nothing, nor do other keys with Ctrl
        # or Alt type; Ctrl+/ then shows the actual size.
        self.desktop.key("ctrl+minus", "ctrl+KP_Subtract", "ctrl+1", "alt+1", "ctrl+space",
                         "ctrl+slash")
        self.desktop.wait_active(self.region_title(zoom="1:1"))
        if self.export_region("zoomed.tga") != self.plain:
            raise WalkError("the keys pressed with Ctrl or Alt changed the title")

    @step
    def the_wheel_scrolls_the_region(self):
        # At 3:1 the region is larger than its window. A notch of the wheel
        # over it scrolls it by three lines of 8 pixels: down and up, and
        # with Shift sideways; the zoom stays.
        for zoom in ("2:1", "3:1"):
            self.desktop.key("ctrl+plus")
            self.desktop.wait_active(self.region_title(zoom=zoom))
        c = self.canvas
        # What the window shows of the region, clear of its scroll bars.
        shown = Rect(c.x + 2, c.y + 2, c.width - 40, c.height - 40)
        line = 3 * 8
        inner = Rect(shown.x + line, shown.y + line, shown.width - 2 * line,
                     shown.height - 2 * line)
        self.desktop.move(*shown.center())
        start = self.wait_screen(lambda shot: shot, "the region at 3:1")

        def turned(button, dx, dy, shift=False):
            before = self.desktop.screenshot()
            if shift:
                self.desktop.key_down("shift")
            self.desktop.click(*shown.center(), button=button)
            if shift:
                self.desktop.key_up("shift")
            # The pixels moved by a notch's lines, the other way from the view.
            self.wait_screen(lambda shot: not shot.crop_equals(before, inner)
                             and shifted_equal(before, shot, inner, dx, dy),
                             f"the region scrolled by ({dx}, {dy})")
            self.desktop.wait_active(self.region_title(zoom="3:1"))

        turned(5, 0, line)
        turned(4, 0, -line)
        turned(5, line, 0, shift=True)
        turned(4, -line, 0, shift=True)
        if not self.desktop.screenshot().crop_equals(start, shown):
            raise WalkError("the wheel turned back and forth left the region elsewhere")
        for zoom in ("2:1", "1:1"):
            self.desktop.key("ctrl+minus")
            self.desktop.wait_active(self.region_title(zoom=zoom))
        if self.export_region("wheeled.tga") != self.plain:
            raise WalkError("turning the wheel changed the title")

    @step
    def ctrl_w_repaints_the_region(self):
        # Ctrl+W is Repaint's alone: the region window stays open and shows
        # the same title, where a second shortcut of the key would have run
        # neither command (or closed the window).
        self.desktop.key("ctrl+w")
        # Keys are handled in turn: once the zoom after it shows, Ctrl+W was.
        self.desktop.key("ctrl+plus")
        self.desktop.wait_active(self.region_title(zoom="2:1"))
        self.desktop.key("ctrl+minus")
        self.desktop.wait_active(self.region_title(zoom="1:1"))
        if "Ambiguous shortcut" in self.program.stderr_text():
            raise WalkError("Ctrl+W was claimed by two shortcuts")
        if self.export_region("repainted.tga") != self.plain:
            raise WalkError("the region differs after Ctrl+W")

    @step
    def objects_tree_shortcuts(self):
        tree = self.window("Objects Tree")
        area = self.canvas_rect(TEXT_BOX)
        # The text box's row is the selected one: a click there focuses the
        # tree, whose window becomes the active one.
        row = self.desktop.screenshot().bounding_box(SELECTED_ROW, tree.client_rect())
        if row is None:
            raise WalkError("the Objects Tree shows no selected row")
        self.desktop.click(*row.center())
        self.desktop.wait_active("Objects Tree")

        def gone(shot):
            return shot.count(REGION_BACKGROUND, area) == area.width * area.height

        for remove in ("shift+Delete", "ctrl+Delete"):
            self.desktop.key(remove)
            self.wait_screen(gone, f"{remove} in the Objects Tree to remove the text box")
            self.desktop.key("ctrl+z")
            self.wait_screen(lambda shot: not gone(shot), "Ctrl+Z to bring the text box back")
        tree_area = tree.client_rect()
        before = self.desktop.screenshot()
        self.desktop.key("ctrl+Insert", "shift+Insert")
        self.wait_changed(tree_area, before, "Shift+Insert to paste a copy into the tree")
        # Undone; the export below is made after it.
        self.desktop.key("ctrl+z")
        if self.desktop.active_title() != "Objects Tree":
            raise WalkError("the Objects Tree lost the focus to its shortcuts")
        if self.export_region("tree.tga") != self.plain:
            raise WalkError("the region differs after the undone tree commands")
        if "Ambiguous shortcut" in self.program.stderr_text():
            raise WalkError("a shortcut was ambiguous")

    @step
    def help_index_with_f1(self):
        self.desktop.click_title_bar(self.main_window())
        self.desktop.wait_active(self.region_title())
        self.desktop.key("F1")
        self.window("Captrix Help")
        # The index, its "Look for" field ready for typing.
        self.desktop.wait_active("Captrix Help")
        self.open_topic_from_the_index("Undo")
        self.close_help()
        self.desktop.wait_active(self.region_title())

    @step
    def help_from_the_main_window_leaves_its_menus_and_toolbars_free(self):
        self.help_from_the_main_window()

    @step
    def f1_held_and_a_menu_item_picked_shows_its_page(self):
        self.f1_held_over_a_menu_item()

    @step
    def f1_on_a_highlighted_menu_item(self):
        self.desktop.wait_active(self.region_title())
        # The File menu opens on its first item; two down is "O&pen region
        # as copy...". F1 there opens its topic and closes the menu.
        self.desktop.key("alt+f", "Down", "Down", "F1")
        self.window(r"(?i)open region as copy - Captrix Help")
        if self.desktop.popup_shown():
            raise WalkError("the menu stayed open under the help")
        self.close_help()
        self.desktop.wait_active(self.region_title())
        # Nothing is left pending: Ctrl+N runs its command.
        self.desktop.key("ctrl+n")
        self.window("New Region")
        self.desktop.wait_active("New Region")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("New Region")
        self.desktop.wait_active(self.region_title())

    @step
    def help_beside_the_alignment_dialog(self):
        # "Objects", the region menu's second item, then "&Align...", third
        # from its end ("Select &All" shares its mnemonic).
        self.context_menu_command(self.canvas_point(*OUTLINED.center()), "Down", "Down", "Right",
                                  "Up", "Up", "Up", "Return")
        dialog = self.window("Alignment")
        self.desktop.wait_active("Alignment")
        # Help, the last button, is before the first choice in the focus
        # chain.
        self.desktop.key("shift+Tab", "space")
        help_window = self.window("Alignment - Captrix Help")
        self.desktop.wait_active("Alignment - Captrix Help")
        # Beside the dialog, not over it.
        wait_for(lambda: not help_window.outer_rect().intersects(dialog.outer_rect()),
                 f"the help ({help_window.outer_rect()}) beside the dialog "
                 f"({dialog.outer_rect()}), not over it", timeout=5)
        # A click on the main window, which the dialog blocks, activates the
        # dialog, and leaves the help above it.
        self.desktop.click(*self.uncovered_point(self.main_window()))
        self.desktop.wait_active("Alignment")
        wait_for(lambda: self.desktop.is_above(help_window, dialog),
                 "the help window to stay above the Alignment dialog", timeout=5)
        self.desktop.click_title_bar(help_window)
        self.desktop.wait_active("Alignment - Captrix Help")
        # The modal dialog does not block the help window.
        self.open_topic_from_the_index("Undo")
        self.close_help()
        self.desktop.wait_active("Alignment")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Alignment")

    @step
    def context_help_on_undo(self):
        self.desktop.wait_active(self.region_title())
        typed = self.text_pixels()
        # Shift+F1, then Edit > Undo: the topic opens and nothing is undone.
        self.desktop.key("shift+F1", "alt+e", "u")
        self.window("Undo - Captrix Help")
        self.close_help()
        self.desktop.wait_active(self.region_title())
        if self.text_pixels() < typed - 10:
            raise WalkError("Undo in the context-help mode undid the typing")
        # Escape leaves the mode: Undo takes the last letter typed away.
        self.desktop.key("shift+F1", "Escape", "ctrl+z")
        wait_for(lambda: self.text_pixels() < typed - 20, "Undo to take the last letter away")
        # Redo, the first of the Edit menu's two items with "r", brings it
        # back.
        self.desktop.key("alt+e", "r", "Return")
        wait_for(lambda: self.text_pixels() >= typed - 10, "Redo to bring the letter back")
        if self.export_region("help.tga") != self.plain:
            raise WalkError("the region differs after Undo and Redo")

    @step
    def region_size_undone_restores_its_window(self):
        before = self.desktop.screenshot()
        # "&Region size...", the last item of the Edit menu.
        self.desktop.key("alt+e", "Up", "Return")
        self.window("Resize Region")
        self.desktop.wait_active("Resize Region")
        self.desktop.key("alt+n", "ctrl+a")
        self.desktop.type("400")
        self.desktop.key("Tab", "Tab", "ctrl+a")
        self.desktop.type("300")
        self.desktop.key("Return")
        self.desktop.wait_no_window("Resize Region")
        self.region_on_screen((400, 300))
        self.desktop.key("ctrl+z")
        self.region_on_screen(REGION_SIZE)
        wait_for(lambda: self.region_frame_unchanged(before),
                 "the region window back at its size before the change")

    @step
    def maximised_region_names_itself_once(self):
        before = self.desktop.screenshot()
        # A double click on the region window's title bar maximises it.
        self.desktop.double_click(self.canvas.x + 40, self.canvas.y - 14)
        self.desktop.wait_active(re.escape(f"Captrix - [{REGION_NAME}  (1:1)]"))
        # The Windows menu's first item, "C&ascade", restores it, and View >
        # "&Fit window to region" shows the whole region again.
        self.desktop.key("alt+w", "Return")
        self.desktop.wait_active(re.escape(f"Captrix - {REGION_NAME}  (1:1)"))
        self.desktop.key("alt+v", "f")
        self.canvas = self.region_on_screen(REGION_SIZE)

    @step
    def outline_coloured_in_the_colour_window(self):
        dialog = self.effect_dialog(OUTLINED, KIND_OUTLINE, "Outline")
        colours = self.open_tool_window(dialog, 0, "Color")
        self.pick_user_colour(colours, RED)
        # The colour reaches the effect's dialog, whose colour box shows it.
        self.wait_screen(lambda shot: shot.find_block(RED, dialog.client_rect(), 8),
                         "the outline's colour box to show red")
        self.wait_preview(lambda p: p == composited(RED), 500, "a red outline")
        self.press_ok("Color", "alt+l")
        self.close_effect_dialogs("Outline")

    @step
    def lit_fill_through_the_lighting_window(self):
        dialog = self.effect_dialog(LIT, KIND_FILL_3D, "Fill 3D-color")
        lighting = self.open_tool_window(dialog, 1, "Lighting")
        self.uncover_preview()
        before = self.desktop.screenshot()
        # The lit disc of the preview: a click on its left edge moves the light.
        disc = before.bounding_box_where(lambda p: p[2] > 96 and p[0] < 48 and p[1] < 48,
                                         lighting.client_rect())
        if disc is None:
            raise WalkError("the Lighting window shows no lit disc")
        self.desktop.click(disc.x + disc.width // 5, disc.y + disc.height // 2)
        self.wait_changed(self.preview, before, "the preview to show the new light")
        self.press_ok("Lighting", "alt+e")
        self.close_effect_dialogs("Fill 3D-color")

    @step
    def texture_through_the_texture_window(self):
        squares = TEXTURE_COLOURS
        write_bmp(self.texture_file, 16, 16, lambda x, y: squares[(x // 8 + y // 8) % 2])
        dialog = self.effect_dialog(TEXTURED, KIND_TEXTURE, "Texture")
        texture = self.open_tool_window(dialog, 0, "Texture")
        # Browse... follows the file name field, at the window's top.
        client = texture.client_rect()
        self.desktop.click(client.x + 20, client.y + 20)
        self.desktop.key("Tab", "space")
        self.run_file_dialog("Load Background Image", self.texture_file)
        self.wait_preview(lambda p: near(p, composited(squares[0]), 2), 200, "the texture")
        # OK with the checked "Horizontal &Tile" focused; the effect's own
        # dialog has the same title.
        self.desktop.click_title_bar(texture)
        self.desktop.key("alt+t", "Return")
        wait_for(lambda: self.desktop.find_window("Texture", besides=[dialog]) is None,
                 "the Texture window to close")
        self.close_effect_dialogs("Texture")

    @step
    def hidden_texture_window_takes_the_texture_of_a_new_effect(self):
        # The Texture window, hidden since the step before, still held its
        # file. A new Texture effect of the text, with the built-in grey
        # texture, opens it: the window shows the effect's texture, and the
        # file typed into its name field reaches the effect through Apply.
        squares = TEXTURE_COLOURS
        dialog = self.effect_dialog(TEXT_BOX, KIND_TEXTURE, "Texture")
        texture = self.open_tool_window(dialog, 0, "Texture")
        client = texture.client_rect()

        def file_pixels(shot):
            return sum(shot.count(colour, client, tolerance=8) for colour in squares)

        self.wait_screen(lambda shot: file_pixels(shot) == 0,
                         "the Texture window to show the new effect's built-in texture")
        # The file's path typed into the name field, and Enter: the window
        # stays and loads it.
        self.desktop.click(client.x + 20, client.y + 20)
        self.desktop.key("ctrl+a")
        self.desktop.type(self.texture_file)
        self.desktop.key("Return")
        self.wait_screen(lambda shot: file_pixels(shot) >= 200,
                         "the Texture window to show the file typed")
        self.wait_active_window(texture, "the Texture window")
        # Apply, the third of the buttons at the window's bottom right (its
        # mnemonic is also "Vertic&al Tile"'s), then OK with the checked
        # "Horizontal &Tile" focused.
        self.desktop.click(*TEXTURE_APPLY.at(client))
        self.wait_preview(lambda p: near(p, composited(squares[0]), 2), 20, "the textured text")
        self.desktop.click_title_bar(texture)
        self.desktop.key("alt+t", "Return")
        wait_for(lambda: self.desktop.find_window("Texture", besides=[dialog]) is None,
                 "the Texture window to close")
        self.close_effect_dialogs("Texture")

    @step
    def gradient_coloured_in_the_linear_gradient_window(self):
        dialog = self.effect_dialog(GRADIENT, KIND_HORIZONTAL_GRADIENT, "Horizontal Gradient")
        gradient = self.open_tool_window(dialog, 0, "Linear Gradient")
        # A double click on the first point's marker (blue) links it to the
        # colour window.
        marker = self.desktop.screenshot().find_block(composited((0, 0, 255)),
                                                      gradient.client_rect(), size=6)
        if marker is None:
            raise WalkError("the Linear Gradient window shows no blue marker")
        self.desktop.double_click(*marker)
        colours = self.window("Color")
        self.desktop.wait_active("Color")
        self.pick_user_colour(colours, RED)
        self.wait_preview(lambda p: near(p, composited(RED), 8), 40, "the red end of the gradient")
        self.press_ok("Color", "alt+l")
        # The effect's dialog took the colours as they changed: its OK
        # unlinks the gradient window, which then hides.
        self.close_effect_dialogs("Horizontal Gradient")
        self.desktop.wait_no_window("Linear Gradient")

    @step
    def four_point_gradient_coloured_in_its_window(self):
        dialog = self.effect_dialog(FOUR_POINT, KIND_FOUR_POINT, "4-point Gradient")
        corners = self.open_tool_window(dialog, 0, "4-Point Gradient")
        # The effect's left upper corner, yellow, is the window's top-left
        # corner box: a click links it to the colour window.
        box = self.desktop.screenshot().find_block((255, 255, 0), corners.client_rect(), size=8)
        if box is None:
            raise WalkError("the 4-Point Gradient window shows no yellow corner box")
        self.desktop.click(*box)
        colours = self.window("Color")
        self.desktop.wait_active("Color")
        self.pick_user_colour(colours, BLUE)
        self.wait_preview(lambda p: p[2] > 200 and p[0] < 60 and p[1] < 60, 20, "a blue corner")
        self.press_ok("Color", "alt+l")
        self.close_effect_dialogs("4-point Gradient")
        self.desktop.wait_no_window("4-Point Gradient")

    @step
    def export_shows_the_effects(self):
        image = self.export_region("coloured.tga")
        red = composited(RED)
        top_edge = [image.pixel(x, OUTLINED.y + 4) for x in range(OUTLINED.x, OUTLINED.right)]
        if sum(near(p, red, 2) for p in top_edge) < OUTLINED.width // 2:
            raise WalkError("the export shows no red outline")
        if pixels_in(image, LIT) == pixels_in(self.plain, LIT):
            raise WalkError("the export shows no lit fill")
        texture = composited(TEXTURE_COLOURS[0])
        if sum(near(p, texture, 2) for p in pixels_in(image, TEXTURED)) < 100:
            raise WalkError("the export shows no texture")
        if sum(near(p, texture, 2) for p in pixels_in(image, TEXT_BOX)) < 20:
            raise WalkError("the export shows no textured text")
        if sum(near(p, red, 8) for p in pixels_in(image, GRADIENT)) < 20:
            raise WalkError("the export shows no red end of the gradient")
        corner = Rect(FOUR_POINT.x, FOUR_POINT.y, 10, 10)
        if not any(p[2] > 200 and p[0] < 60 and p[1] < 60 for p in pixels_in(image, corner)):
            raise WalkError("the export shows no blue corner of the 4-point gradient")
        self.coloured = image

    @step
    def the_title_on_the_board_and_cleared(self):
        # Preview (F10) puts the region on the board and Clear (F9) takes it
        # off: the picture the board holds after each, as its interface
        # library's stand-in writes it, is the region centred in the
        # board's frame (where the region is alike around a pixel: the
        # board smooths and shares colour between neighbours), then
        # nothing.
        self.desktop.key("F10")
        shown = self.board_picture(0, "after Preview")
        width, height = REGION_SIZE
        left = (BOARD_FRAME[0] - width) // 2 & ~3
        top = (BOARD_FRAME[1] - height) // 2 & ~1
        title = self.coloured
        compared = 0
        for y in range(BOARD_FRAME[1]):
            for x in range(BOARD_FRAME[0]):
                pixel = shown.pixel(x, y)
                tx, ty = x - left, y - top
                if not (0 <= tx < width and 0 <= ty < height):
                    if pixel[3] != 0:
                        raise WalkError(f"the board shows {pixel} at {x},{y}, outside the title")
                    continue
                colour = title.pixel(tx, ty)
                if any(title.pixel(min(max(tx + dx, 0), width - 1),
                                   min(max(ty + dy, 0), height - 1)) != colour
                       for dy in (-1, 0, 1) for dx in (-2, -1, 0, 1, 2)):
                    continue
                compared += 1
                if not near(pixel, colour + (255,), 3):
                    raise WalkError(f"the board shows {pixel} at {x},{y}, the title {colour}")
        if compared < width * height // 2:
            raise WalkError(f"only {compared} pixels of the title could be compared")
        self.desktop.key("F9")
        cleared = self.board_picture(1, "after Clear")
        if any(pixel != (0, 0, 0, 0) for pixel in cleared.pixels):
            raise WalkError("the board's picture after Clear is not empty")

    @step
    def cancel_of_the_effects_list_restores_everything(self):
        dialog = self.effect_dialog(OUTLINED, KIND_FILL, "Fill Color")
        colours = self.open_tool_window(dialog, 0, "Color")
        self.pick_user_colour(colours, BLUE)
        self.wait_preview(lambda p: p == composited(BLUE), 500, "a blue fill")
        self.desktop.click_title_bar(self.window("Effects List"))
        self.desktop.wait_active("Effects List")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")
        # The colour window's last client, the effect's dialog, went with it.
        self.desktop.wait_no_window("Color")
        if self.export_region("cancelled.tga") != self.coloured:
            raise WalkError("Cancel of the Effects List left a change in the region")

    @step
    def help_of_the_effects_list_and_of_a_shadow(self):
        # Help, the Effects List's last button, is before the list in the
        # focus chain: the dialog's page opens beside it.
        self.desktop.click(*self.canvas_point(OUTLINED.x + 10, OUTLINED.y + OUTLINED.height // 2))
        self.desktop.key("ctrl+e")
        self.window("Effects List")
        self.desktop.wait_active("Effects List")
        self.desktop.key("shift+Tab", "space")
        self.window("Effects List - Captrix Help")
        self.close_help()
        self.desktop.wait_active("Effects List")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")
        # A shadow's dialog shows the fill colour's layout but opens the
        # shadow's page: Help is the eighth control after "&X offset".
        self.effect_dialog(OUTLINED, KIND_SHADOW, "Shadow")
        self.desktop.key("alt+x", *["Tab"] * 8, "space")
        self.window("Shadow - Captrix Help")
        self.close_help()
        # Cancel in both dialogs drops the shadow.
        self.cancel_effect_dialogs("Shadow")
        if self.export_region("help_pages.tga") != self.coloured:
            raise WalkError("the Help of the effect dialogs left a change in the region")

    @step
    def help_beside_a_four_point_gradient_dialog_and_the_colour_window(self):
        self.help_beside_a_four_point_gradient_dialog(FOUR_POINT)
        self.help_beside_the_colour_window()

    @step
    def help_clear_of_the_windows_in_use_and_under_a_dialog_opened_after_it(self):
        self.edit_from_the_effects_list_opens_above_the_help(
            *self.help_clear_of_the_effects_list_and_a_tool_window(FOUR_POINT))

    @step
    def a_glowing_line_keeps_its_glow_beside_a_new_styled_line(self):
        # The text box glows; a new line in its font is typed, and a styles
        # collection's first style goes onto it (Edit > "&Apply font and
        # effects list" of the collection): the glowing line stays as it
        # was in the export. The collection closed, undo takes it all away.
        self.effect_dialog(TEXT_BOX, KIND_GLOW, "Glow")
        self.close_effect_dialogs("Glow")
        glowing = self.export_region("glowing.tga")
        self.make_shape("t", NEW_LINE)
        before = self.desktop.screenshot()
        self.desktop.type("Walk")
        self.wait_changed(self.canvas_rect(NEW_LINE), before, "the new line typed")
        collection = os.path.join(self.files, "styles.efc")
        shutil.copyfile(COLLECTION_FIXTURE, collection)
        self.desktop.key("shift+ctrl+o")
        self.run_file_dialog("Open Collection", collection)
        # The collection's window, active, may cover the region's. Its
        # style's name box (Edit > Name...) is framed as the program's modal
        # dialogs are; a Greek letter, which names cannot hold, is refused
        # with a line under the name; Escape leaves the name.
        collection_title = r"Captrix - (?!.*\(1:1\)).+"
        self.desktop.wait_active(collection_title)
        self.desktop.key("alt+e", "n")
        name_box = self.window("Style Name")
        self.desktop.wait_active("Style Name")
        self.check_modal_frame(name_box, "the style's name box")
        before = self.desktop.screenshot()
        self.desktop.type("\u03a9")
        self.wait_changed(name_box.outer_rect(), before, "the refused letter said in the name box")
        self.keep_screenshot("style-name-refused")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Style Name")
        self.desktop.wait_active(collection_title)
        self.desktop.key("alt+e", "a", "shift+ctrl+w")
        self.desktop.wait_active(self.region_title())
        styled = self.export_region("styled.tga")
        # Below the new line: the row of shapes with the glowing text box.
        below = Rect(0, NEW_LINE.bottom + 2, REGION_SIZE[0], REGION_SIZE[1] - NEW_LINE.bottom - 2)
        if pixels_in(styled, below) != pixels_in(glowing, below):
            raise WalkError("the glowing line changed when a style went onto a line in its font")
        # The collection's first style is a red letter.
        if sum(near(p, composited(RED), 8) for p in pixels_in(styled, NEW_LINE)) < 50:
            raise WalkError("the export shows no new line in the style's red")
        # The style, the four letters, the new box and the glow.
        self.desktop.key(*["ctrl+z"] * 7)
        if self.export_region("unstyled.tga") != self.coloured:
            raise WalkError("undo did not take the glow, the new line and its style away")

    def copied_letters(self):
        """The text box's whole text as Copy (Ctrl+A, Ctrl+C) puts it on the
        system clipboard, read back from the X clipboard as Unicode."""
        self.desktop.key("ctrl+a", "ctrl+c")
        reader = ("import tkinter\nroot = tkinter.Tk()\nroot.withdraw()\n"
                  "print(root.clipboard_get(), end='')\nroot.destroy()\n")
        env = dict(self.display.env(), PYTHONIOENCODING="utf-8")
        result = subprocess.run([sys.executable, "-c", reader], env=env, capture_output=True,
                                text=True, encoding="utf-8")
        if result.returncode != 0:
            raise WalkError(f"the clipboard could not be read: {result.stderr.strip()}")
        return result.stdout

    @step
    def a_western_boxs_vietnamese_name_shows_whole_in_the_font_dialog(self):
        # "Nguy\u1ec5n Th\u1ecb Minh" pasted into a new box given the Western
        # script: F5 opens the Font dialog, whose sample field holds the box's
        # letters and whose preview draws them all, each mark on its letter;
        # its ink reaches far right of what "Nguy" typed into the field draws
        # (all it drew before). Escape leaves the box; undo takes it away.
        name = "Nguy\u1ec5n Th\u1ecb Minh"
        paper = (253, 253, 253)  # the preview's white, as it composites it
        self.make_shape("t", NEW_LINE)
        # The empty box given the Western script: F5, "w" typed in the script
        # list (Alt+C), Enter.
        self.desktop.key("F5")
        self.desktop.wait_active("Font")
        self.desktop.key("alt+c", "w", "Return")
        self.desktop.wait_no_window("Font")
        self.desktop.wait_active(self.region_title())
        self.paste_from_another_program(name)
        self.desktop.key("F5")
        self.desktop.wait_active("Font")
        area = self.window("Font").outer_rect()

        def preview_ink(shot):
            """The preview's rectangle, which the rows of its paper alone span
            whole, and the right end of its ink."""
            spans = []
            for y in range(area.y, area.bottom):
                run_start = None
                for x in range(area.x, area.right + 1):
                    papered = x < area.right and shot.pixel(x, y) == paper
                    if papered and run_start is None:
                        run_start = x
                    elif not papered and run_start is not None:
                        if 290 <= x - run_start <= 310:  # the preview is 300 wide
                            spans.append((y, run_start, x))
                        run_start = None
            if not spans:
                raise WalkError("the Font dialog shows no preview")
            rect = Rect(min(s[1] for s in spans), min(s[0] for s in spans),
                        max(s[2] for s in spans) - min(s[1] for s in spans),
                        max(s[0] for s in spans) + 1 - min(s[0] for s in spans))
            inked = [x for y in range(rect.y, rect.bottom) for x in range(rect.x, rect.right)
                     if shot.pixel(x, y) != paper]
            return rect, max(inked, default=None)

        def previewed(shot):
            try:
                return preview_ink(shot)[1] is not None
            except WalkError:
                return False

        self.wait_screen(previewed, "the Font dialog's preview")
        whole = self.desktop.screenshot()
        self.keep_screenshot("font-dialog-vietnamese-name")
        self.desktop.key("alt+a")
        sample = self.copied_letters()
        if sample != name:
            raise WalkError(f"the Font dialog's sample reads {sample!r}, not {name!r}")
        preview, whole_ink = preview_ink(whole)
        self.desktop.key("ctrl+a")
        self.desktop.type("Nguy")
        self.wait_changed(preview, whole, "the preview of \"Nguy\"")
        _, cut_ink = preview_ink(self.desktop.screenshot())
        if whole_ink is None or cut_ink is None or whole_ink < cut_ink + 100:
            raise WalkError(f"the preview's ink ends at {whole_ink} with the box's letters, "
                            f"at {cut_ink} with \"Nguy\": the name is not drawn whole")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Font")
        self.desktop.wait_active(self.region_title())
        # The paste, the font and the new box.
        self.desktop.key(*["ctrl+z"] * 3)
        if self.export_region("unnamed.tga") != self.coloured:
            raise WalkError("undo did not take the pasted name and its box away")

    @step
    def a_mixed_script_line_keeps_its_letters_through_a_font_and_a_style(self):
        # A new line typed in four scripts, a letter composed with a dead key
        # among them, keeps every letter through the Font dialog (F5, only
        # the size changed) and the collection's first style: the text
        # copied reads the same letters each time. Undo takes it all away.
        line = "Z\u00e9 \u0416\u03c9 \u0141\u011f"
        self.make_shape("t", NEW_LINE)
        before = self.desktop.screenshot()
        self.desktop.type(line[0])
        self.desktop.key("dead_acute", "e")
        self.desktop.type(line[2:])
        self.wait_changed(self.canvas_rect(NEW_LINE), before, "the mixed-script line typed")
        typed = self.copied_letters()
        if typed != line:
            raise WalkError(f"the typed line reads {typed!r}, not {line!r}")
        self.desktop.key("F5")
        self.desktop.wait_active("Font")
        self.desktop.key("alt+s", "ctrl+a")
        self.desktop.type("31")
        self.desktop.key("Return")
        self.desktop.wait_no_window("Font")
        self.desktop.wait_active(self.region_title())
        sized = self.copied_letters()
        if sized != line:
            raise WalkError(f"after a new size from the Font dialog the line reads {sized!r}")
        collection = os.path.join(self.files, "letters.efc")
        shutil.copyfile(COLLECTION_FIXTURE, collection)
        self.desktop.key("shift+ctrl+o")
        self.run_file_dialog("Open Collection", collection)
        self.desktop.wait_active(r"Captrix - (?!.*\(1:1\)).+")
        self.desktop.key("alt+e", "a", "shift+ctrl+w")
        self.desktop.wait_active(self.region_title())
        styled = self.copied_letters()
        if styled != line:
            raise WalkError(f"after the style the line reads {styled!r}")
        self.keep_screenshot("mixed-script-line")
        # The style, the font, the eight letters and the new box.
        self.desktop.key(*["ctrl+z"] * 11)
        if self.export_region("unlettered.tga") != self.coloured:
            raise WalkError("undo did not take the mixed-script line, its font and style away")

    def paste_from_another_program(self, text):
        """Pastes `text` (Ctrl+V) as another program offers it on the X
        clipboard: a Tk process that owns the clipboard until the paste has
        read it."""
        holder = ("import sys, tkinter\nroot = tkinter.Tk()\nroot.withdraw()\n"
                  "root.clipboard_clear()\nroot.clipboard_append(sys.argv[1])\nroot.update()\n"
                  "print('ready', flush=True)\n"
                  "root.createfilehandler(sys.stdin, tkinter.READABLE, lambda *a: root.quit())\n"
                  "root.mainloop()\n")
        env = dict(self.display.env(), PYTHONIOENCODING="utf-8")
        owner = subprocess.Popen([sys.executable, "-c", holder, text], env=env, text=True,
                                 encoding="utf-8", stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            if owner.stdout.readline().strip() != "ready":
                raise WalkError("no program offered the text on the clipboard")
            before = self.desktop.screenshot()
            self.desktop.key("ctrl+v")
            # The blinking caret changes a column or two by itself; the
            # owner may go only once the letters are drawn, wherever the box
            # has wrapped them.
            self.wait_screen(
                lambda shot: shot.changed_columns(before, self.canvas) > CARET_COLUMNS,
                f"{text!r} pasted")
        finally:
            owner.stdin.close()
            owner.wait(timeout=10)

    @step
    def pasted_signs_and_vietnamese_keep_their_letters(self):
        # A weather line pasted from a spreadsheet keeps its temperature: the
        # minus sign, which no script holds, comes in as '-'; Vietnamese
        # comes in as code page 1258 writes it and is copied back as the
        # letters pasted. Undo takes it all away.
        self.make_shape("t", NEW_LINE)
        self.paste_from_another_program("\u041c\u043e\u0441\u043a\u0432\u0430 \u221211\u00b0")
        self.desktop.type(" ")
        self.paste_from_another_program("Vi\u1ec7t")
        pasted = self.copied_letters()
        wanted = "\u041c\u043e\u0441\u043a\u0432\u0430 -11\u00b0 Vi\u1ec7t"
        if pasted != wanted:
            raise WalkError(f"the pasted line reads {pasted!r}, not {wanted!r}")
        self.keep_screenshot("pasted-signs-and-vietnamese")
        # The second paste, the space, the first paste and the new box.
        self.desktop.key(*["ctrl+z"] * 4)
        if self.export_region("unpasted.tga") != self.coloured:
            raise WalkError("undo did not take the pasted line away")

    @step
    def pasted_letters_are_drawn_as_read(self):
        # Vietnamese pasted from a mail: the tone mark of "\u1eefa" sits on
        # its letter, so the line spans the columns "\u01b0a" does. Romanian
        # pasted comes in with the cedilla its code page holds, and the soft
        # hyphen and zero width space of a web page draw nothing: the
        # clipboard reads back the letters written. Undo takes it all away.
        def inked_columns(image):
            columns = [x for y in range(NEW_LINE.y, NEW_LINE.bottom)
                       for x in range(NEW_LINE.x, NEW_LINE.right)
                       if image.pixel(x, y) != REGION_BACKGROUND]
            return (min(columns), max(columns)) if columns else None

        self.make_shape("t", NEW_LINE)
        self.paste_from_another_program("\u1eefa")
        marked = inked_columns(self.export_region("tone-mark.tga"))
        self.keep_screenshot("tone-mark-on-its-letter")
        self.desktop.key("ctrl+z")  # the paste
        self.paste_from_another_program("\u01b0a")
        bare = inked_columns(self.export_region("no-tone-mark.tga"))
        if marked is None or marked != bare:
            raise WalkError(f"\u1eefa spans the columns {marked}, \u01b0a {bare}: "
                            "the tone mark is not on its letter")
        self.desktop.key("ctrl+z")  # the paste
        self.paste_from_another_program("Constan\u021ba Donau\u00addampf\u200b")
        pasted = self.copied_letters()
        wanted = "Constan\u0163a Donaudampf"
        if pasted != wanted:
            raise WalkError(f"the pasted line reads {pasted!r}, not {wanted!r}")
        self.keep_screenshot("look-alikes-and-letters-left-out")
        # The paste and the new box.
        self.desktop.key(*["ctrl+z"] * 2)
        if self.export_region("unmarked.tga") != self.coloured:
            raise WalkError("undo did not take the pasted letters away")

    @step
    def an_empty_box_keeps_the_glow_given_before_its_first_letter(self):
        # A new box, still empty, given Glow in the Effects List: the letters
        # typed next glow in the export, where the same letters typed into
        # the box without it do not. Undo takes it all away.
        def inked(image):
            return sum(pixel != REGION_BACKGROUND for pixel in pixels_in(image, NEW_LINE))

        def typed(what):
            before = self.desktop.screenshot()
            self.desktop.type("Walk")
            self.wait_changed(self.canvas_rect(NEW_LINE), before, what)

        unchanged = self.export_region("first-letters-before.tga")
        self.make_shape("t", NEW_LINE)
        self.effect_dialog(NEW_LINE, KIND_GLOW, "Glow")
        self.close_effect_dialogs("Glow")
        self.desktop.wait_active(self.region_title())
        typed("the letters typed into the glowing box")
        self.keep_screenshot("first-letters-glow")
        glowing = self.export_region("first-letters-glow.tga")
        # The four letters and the glow undone, the same letters again.
        self.desktop.key(*["ctrl+z"] * 5)
        typed("the letters typed into the plain box")
        plain = self.export_region("first-letters-plain.tga")
        if inked(glowing) < inked(plain) + 200:
            raise WalkError("the letters typed after Glow was given to the empty box do not glow")
        # The four letters and the new box.
        self.desktop.key(*["ctrl+z"] * 5)
        if self.export_region("first-letters-undone.tga") != unchanged:
            raise WalkError("undo did not take the new box, its letters and its glow away")

    @step
    def a_symbol_face_from_the_font_dialog_types_its_symbols(self):
        # A new box given the symbol face Standard Symbols PS in the Font
        # dialog (F5; the face picked by typing its name in the face list):
        # the face is offered with the Symbol script, so "abg" typed there is
        # the symbols the face shows, as the clipboard reads them back. Undo
        # takes it all away.
        faces = subprocess.run(["fc-list", ":family=Standard Symbols PS", "family"],
                               capture_output=True, text=True, check=False).stdout
        if not faces.strip():
            raise WalkError("Standard Symbols PS is not installed (scripts/install-deps "
                            "installs it)")
        self.make_shape("t", NEW_LINE)
        self.desktop.key("F5")
        self.desktop.wait_active("Font")
        self.desktop.key("alt+f")
        area = self.window("Font").outer_rect()
        before = self.desktop.screenshot()
        self.desktop.type("Standard Symbols PS")
        self.wait_changed(area, before, "the symbol face picked")
        self.keep_screenshot("font-dialog-symbol-face")
        self.desktop.key("Return")
        self.desktop.wait_no_window("Font")
        self.desktop.wait_active(self.region_title())
        before = self.desktop.screenshot()
        self.desktop.type("abg")
        self.wait_changed(self.canvas_rect(NEW_LINE), before, "the symbols typed")
        letters = self.copied_letters()
        if letters != "\u03b1\u03b2\u03b3":
            raise WalkError(f"abg typed in the symbol face reads {letters!r}, not the symbols")
        # The three letters, the font and the new box.
        self.desktop.key(*["ctrl+z"] * 5)
        if self.export_region("unsymbolled.tga") != self.coloured:
            raise WalkError("undo did not take the symbols, their font and their box away")

    @step
    def f1_in_a_styles_collection_opens_its_page(self):
        # F1 in a new styles collection's window opens the page on
        # collections, the window's own topic; the collection then closes,
        # not saved at its question.
        self.desktop.key("shift+ctrl+n")
        collection_title = r"Captrix - (?!.*\(1:1\)).+"
        self.desktop.wait_active(collection_title)
        self.desktop.key("F1")
        self.window(r"Styles collections - Captrix Help")
        self.close_help()
        self.desktop.wait_active(collection_title)
        self.desktop.key("shift+ctrl+w")
        question = r"Collection\d+"
        self.window(question)
        self.desktop.wait_active(question)
        self.desktop.key("alt+n")
        self.desktop.wait_no_window(question)
        self.desktop.wait_active(self.region_title())

    @step
    def auto_sort_of_a_collection_is_asked_about_and_saved(self):
        # Auto sort turned on (View > Auto sort of the collection, the
        # command of Icons... in a style's menu) is a change the collection
        # file keeps: closing asks to save it, and Yes writes it there.
        collection = os.path.join(self.files, "sorting.efc")
        shutil.copyfile(COLLECTION_FIXTURE, collection)
        self.desktop.key("shift+ctrl+o")
        self.run_file_dialog("Open Collection", collection)
        self.desktop.wait_active(r"Captrix - (?!.*\(1:1\)).+")
        self.desktop.key("alt+v", "a", "shift+ctrl+w")
        question = r"sorting\.efc"  # titled as the collection's window: its file
        self.window(question)
        self.desktop.wait_active(question)
        self.desktop.key("y")
        self.desktop.wait_no_window(question)
        self.desktop.wait_active(self.region_title())
        # The collection's Auto sort record: its tag, its length and 1.
        with open(collection, "rb") as saved:
            if struct.pack("<III", 7005, 4, 1) not in saved.read():
                raise WalkError("Yes at the collection's question did not save Auto sort on")

    @step
    def export_of_another_region_proposes_its_own_name(self):
        # A second region: its export proposes its own name, in the folder
        # the walk's exports went to, which Enter takes as it is.
        self.desktop.key("ctrl+n")
        self.window("New Region")
        self.desktop.wait_active("New Region")
        self.desktop.key("ctrl+a")
        self.desktop.type("Second")
        self.desktop.key("Return")
        self.desktop.wait_active(self.region_title(name="Second"))
        self.desktop.key("F12")
        dialog = self.desktop.wait_active("Export Image")
        self.desktop.key("Return")
        wait_for(lambda: all(window.id != dialog.id for window in self.desktop.windows()),
                 "the Export Image dialog to close")
        path = os.path.join(self.files, "Second.tga")
        wait_for(lambda: readable(path, read_tga), f"{path} written")
        # Closed unchanged, with no question; the walk's region is active again.
        self.desktop.key("ctrl+F3")
        self.desktop.wait_active(self.region_title(name=REGION_NAME))

    @step
    def an_object_name_refuses_a_greek_letter(self):
        # The text box selected by a click: its row in the tree is the
        # selected one. Return there opens its properties. A Greek letter
        # typed after the name, which names (kept in the system's code
        # page, 1251) cannot hold, is refused with a line under the name;
        # the region file saved below keeps the name without it.
        self.desktop.click(*self.canvas_point(TEXT_BOX.x + 20, TEXT_BOX.y + 20))
        tree = self.window("Objects Tree")
        row = self.desktop.screenshot().bounding_box(SELECTED_ROW, tree.client_rect())
        if row is None:
            raise WalkError("the Objects Tree shows no selected row")
        self.desktop.click(*row.center())
        self.desktop.wait_active("Objects Tree")
        self.desktop.key("Return")
        self.desktop.wait_active("Object Properties")
        self.desktop.key("ctrl+a", "BackSpace")
        self.desktop.type(OBJECT_NAME)
        area = self.window("Object Properties").outer_rect()
        before = self.desktop.screenshot()
        self.desktop.type("\u03a9")
        self.wait_changed(area, before, "the refused letter said under the name")
        self.keep_screenshot("name-refused")
        self.press_ok("Object Properties", "alt+n")
        self.desktop.wait_active(self.region_title())

    @step
    def save_as_starts_in_the_home_folder(self):
        # No folder was chosen for regions yet: a bare name is saved there.
        self.desktop.key("F2")
        self.run_file_dialog("Save Region As", "home.rgn")
        path = os.path.join(self.home, "home.rgn")
        wait_for(lambda: os.path.exists(path), f"{path} written")

    @step
    def save_region(self):
        # Save As (Shift+F2): the region has a name already.
        self.desktop.key("shift+F2")
        self.run_file_dialog("Save Region As", self.region_file)
        wait_for(lambda: os.path.exists(self.region_file), f"{self.region_file} written")

    @step
    def the_saved_region_keeps_the_objects_name(self):
        with open(self.region_file, "rb") as file:
            saved = file.read()
        name = OBJECT_NAME.encode("cp1251")
        if name not in saved:
            raise WalkError("the saved region does not hold the object's name")
        if name + b"?" in saved:
            raise WalkError("the refused Greek letter reached the saved region as '?'")

    @step
    def delete_in_a_file_dialog_moves_to_the_trash(self):
        # A folder's name typed into the open dialog selects it in the list;
        # Delete there asks before it
        # moves the folder to the desktop's trash, and No keeps it; Yes moves
        # it there whole, with the note of where it was. The dialog stays.
        doomed = os.path.join(self.files, "doomed")
        os.makedirs(doomed)
        with open(os.path.join(doomed, "kept.rgn"), "wb") as kept:
            kept.write(b"work")
        self.desktop.key("F3")
        dialog = self.desktop.wait_active("Open Region")
        # The user's data folder, as the program is given it.
        data = os.environ.get("XDG_DATA_HOME") or os.path.join(self.home, ".local", "share")
        trash = os.path.join(data, "Trash")
        self.desktop.key("ctrl+a")
        self.desktop.type(doomed)
        self.desktop.close_completion_list(dialog)
        # The file list, before the name field in the dialog's order.
        self.desktop.key("shift+Tab")
        for answer in ("n", "y"):
            self.desktop.key("Delete")
            question = self.window("Open Region", besides=(dialog,))
            wait_for(lambda: (self.desktop.active_window() or dialog).id == question.id,
                     "the question to be active")
            if answer == "n":
                self.keep_screenshot("file-dialog-delete-asks-for-the-trash")
            self.desktop.key(answer)
            self.wait_active_window(dialog, "the open dialog")
        wait_for(lambda: not os.path.exists(doomed), f"{doomed} gone")
        if not os.path.exists(os.path.join(trash, "files", "doomed", "kept.rgn")):
            raise WalkError("the folder deleted in the file dialog is not in the trash")
        with open(os.path.join(trash, "info", "doomed.trashinfo"), encoding="utf-8") as info:
            if f"Path={doomed}" not in info.read():
                raise WalkError("the trash does not say where the folder was")
        self.desktop.key("Escape")
        self.desktop.wait_active(self.region_title(name="walk.rgn"))

    @step
    def a_named_pipe_is_refused_at_once(self):
        pipe = os.path.join(self.files, "pipe.rgn")
        os.mkfifo(pipe)
        self.desktop.key("F3")
        self.run_file_dialog("Open Region", pipe)
        # The message, under the command's caption, framed as the program's
        # modal dialogs are; the program answers.
        message = self.window("Open Region")
        self.desktop.wait_active("Open Region")
        self.check_modal_frame(message, "the message box")
        self.desktop.key("Return")
        self.desktop.wait_no_window("Open Region")
        self.desktop.wait_active(self.region_title(name="walk.rgn"))

    @step
    def a_batch_run_beside_leaves_the_person_at_their_window(self):
        # A batch run started beside the program, as from a terminal, while
        # the person works in the region: its window, if the window manager
        # has it at all, is minimised from its first appearance, the
        # person's window stays the active one and what they type goes to
        # it. The run is held still (SIGSTOP) as soon as its window or first
        # image is there, however fast it runs, while the person types; it
        # is watched from then to its end. Its lines take far longer than
        # its window takes to appear.
        person = self.desktop.wait_active(self.region_title(name="walk.rgn"))
        text = os.path.join(self.files, "batch.txt")
        with open(text, "w") as lines:
            lines.write("Batch\n")
        images = [os.path.join(self.files, f"batch{number}.png") for number in range(1, 201)]
        job = os.path.join(self.files, "job.txt")
        with open(job, "w") as lines:
            lines.writelines(f'"{self.region_file}" "{text}" "{image}"\n' for image in images)
        batch = Program(self.executable, self.display, self.home, name="batch")
        batch.start("@" + job)

        def caught():
            if not batch.running():
                raise WalkError("the batch run ended before it was caught running")
            return self.desktop.windows_of(batch.pid()) or os.path.exists(images[0])

        def out_of_the_way():
            """Fails unless the person's window is the active one and every
            window of the run is minimised and unmapped; true once the run
            has ended."""
            ended = not batch.running()
            active = self.desktop.active_window()
            if active is None or active.id != person.id:
                raise WalkError(f"the batch run took the focus: {active} is active")
            for window in self.desktop.windows_of(batch.pid()):
                try:
                    if window.is_viewable() or not window.is_minimized():
                        raise WalkError(f"the batch run shows {window} ({window.states()})")
                    if not window.initial_state_iconic():
                        raise WalkError(f"{window} of the batch run is not asked to start as an "
                                        "icon")
                except WalkError:
                    if self.desktop.title_of(window.id) is not None:
                        raise  # not merely gone meanwhile
            return ended

        wait_for(caught, "the batch run's window or first image")
        batch.send_signal(signal.SIGSTOP)
        try:
            out_of_the_way()
            self.desktop.save_screenshot(os.path.join(self.work_dir, "batch-run.png"))
            self.desktop.key("ctrl+plus")
            self.desktop.wait_active(self.region_title(name="walk.rgn", zoom="2:1"))
            self.desktop.key("ctrl+minus")
            self.desktop.wait_active(self.region_title(name="walk.rgn", zoom="1:1"))
        finally:
            batch.send_signal(signal.SIGCONT)
        wait_for(out_of_the_way, "the batch run to end", timeout=120)
        code = batch.wait_exit()
        if code != 0:
            raise WalkError(f"the batch run exited with {code}: {batch.stderr_text()}")
        missing = [image for image in images if not os.path.exists(image)]
        if missing:
            raise WalkError(f"the batch run wrote no {missing[0]}")
        read_png(images[-1])  # whole

    @step
    def close_and_reopen_region(self):
        self.desktop.key("ctrl+F3")
        self.desktop.wait_active("Captrix")
        self.desktop.key("F3")
        self.run_file_dialog("Open.*", self.region_file)
        self.desktop.wait_active(self.region_title(name="walk.rgn"))
        if self.export_region("reopened.tga") != self.coloured:
            raise WalkError("the reopened region exports other pixels than before it was saved")

    @step
    def a_region_opened_again_stays_in_its_one_window(self):
        # Handed over by a second start and opened from the File menu, the
        # open region only comes to the front: one Ctrl+F3 then closes it.
        start = Program(self.executable, self.display, self.home, name="captrix-second-start")
        start.start(self.region_file)
        code = start.wait_exit()
        if code != 0:
            raise WalkError(f"the second start exited with code {code}")
        self.desktop.wait_active(self.region_title(name="walk.rgn"))
        self.desktop.key("F3")
        self.run_file_dialog("Open.*", self.region_file)
        self.desktop.wait_active(self.region_title(name="walk.rgn"))
        self.desktop.key("ctrl+F3")
        wait_for(lambda: not re.fullmatch(self.region_title(name="walk.rgn"),
                                          self.desktop.active_title() or ""),
                 "walk.rgn closed by one Ctrl+F3")
        self.desktop.key("F3")
        self.run_file_dialog("Open.*", self.region_file)
        self.desktop.wait_active(self.region_title(name="walk.rgn"))

    @step
    def save_as_onto_the_open_region_takes_another_name(self):
        # A new region saved as walk.rgn, which the walk's window holds, is
        # refused with a message naming that window; the dialog stays up and
        # takes another name. The new region then closes, saved, unasked.
        before = self.region_bytes()
        self.new_region_named("Refused")
        self.desktop.key("shift+F2")
        self.held_file_refused("Save Region As", self.region_file, "save-as-refused")
        other = os.path.join(self.files, "refused.rgn")
        self.run_file_dialog("Save Region As", other)
        wait_for(lambda: os.path.exists(other), f"{other} written")
        if self.region_bytes() != before:
            raise WalkError("the refused Save As wrote over walk.rgn")
        self.desktop.wait_active(self.region_title(name="refused.rgn"))
        self.desktop.key("ctrl+F3")
        self.desktop.wait_active(self.region_title(name="walk.rgn"))

    @step
    def regions_of_one_name_told_apart_and_chosen_from_the_windows_menu(self):
        # A second region saved as walk.rgn in another folder: each window
        # shows the folder that tells the two apart. The Windows menu lists
        # both, numbered; choosing the first brings walk.rgn's window
        # forward. Save session typed onto walk.rgn, which that window
        # holds, is refused before any "replace?" and takes another name;
        # walk.rgn stays as it was. The twin then closes from the menu.
        before = self.region_bytes()
        twin_folder = os.path.join(self.files, "other")
        os.makedirs(twin_folder, exist_ok=True)
        self.new_region_named("Twin")
        self.desktop.key("shift+F2")
        self.run_file_dialog("Save Region As", os.path.join(twin_folder, "walk.rgn"))
        self.desktop.wait_active(self.region_title(name=r"other/walk\.rgn"))
        self.desktop.key("alt+w")
        wait_for(self.desktop.popup_shown, "the Windows menu to open")
        self.keep_screenshot("windows-menu-lists-the-documents")
        self.desktop.key("1")
        self.desktop.wait_active(self.region_title(name=r"files/walk\.rgn"))

        self.desktop.key("alt+f", "v")
        self.held_file_refused("Save Session", self.region_file, "save-session-refused")
        if self.region_bytes() != before:
            raise WalkError("the refused Save session wrote over walk.rgn")
        # The session then saves each region to its own file: walk.rgn
        # stays a region.
        session = os.path.join(self.files, "twins.cpx")
        self.run_file_dialog("Save Session", session)
        wait_for(lambda: os.path.exists(session), f"{session} written")
        if not self.region_bytes().startswith(COMPOUND_FILE_SIGNATURE):
            raise WalkError("walk.rgn is no longer a region file")

        self.desktop.key("alt+w", "2")
        self.desktop.wait_active(self.region_title(name=r"other/walk\.rgn"))
        self.desktop.key("ctrl+F3")
        self.desktop.wait_active(self.region_title(name=r"walk\.rgn"))

    @step
    def save_session_never_writes_over_a_region_it_saves(self):
        # A new region has no file: Save session asks its name ("Save Region
        # As", naming the region) once the session's is given. Escape there
        # stops the save, which says that no session file was written: none
        # is, and the region stays unsaved. Given again,
        # the session's own name is refused there as a held file is, the
        # dialog taking another; the session then lists the region, which
        # is a region file of its own, and the region closes unasked.
        session = os.path.join(self.files, "late.cpx")
        late = os.path.join(self.files, "late.rgn")
        self.new_region_named("Late")
        self.desktop.key("alt+f", "v")
        self.run_file_dialog("Save Session", session)
        self.desktop.wait_active("Save Region As - Late")
        self.desktop.key("Escape")
        self.desktop.wait_active("Save Session")
        self.keep_screenshot("save-session-not-written")
        self.desktop.key("Return")
        self.desktop.wait_active(self.region_title(name="Late"))
        if os.path.exists(session) or os.path.exists(late):
            raise WalkError("Save session cancelled at the region's name wrote a file")

        self.desktop.key("alt+f", "v")
        self.run_file_dialog("Save Session", session)
        self.held_file_refused("Save Region As - Late", session, "save-session-own-file-refused")
        self.run_file_dialog("Save Region As - Late", late)
        wait_for(lambda: os.path.exists(session), f"{session} written")
        with open(late, "rb") as region:
            if not region.read().startswith(COMPOUND_FILE_SIGNATURE):
                raise WalkError("late.rgn is not a region file")
        with open(session, "rb") as written:
            if session_bytes("late.rgn") not in written.read():
                raise WalkError("the session does not list late.rgn")
        self.desktop.wait_active(self.region_title(name=r"late\.rgn"))
        self.desktop.key("ctrl+F3")
        self.desktop.wait_active(self.region_title(name=r"walk\.rgn"))

    @step
    def tool_windows_from_the_windows_menu(self):
        for title, keys in TOOL_WINDOWS.items():
            self.desktop.key("alt+w", *keys)
            self.window(title)
        for window in self.desktop.shown_windows():
            if window.title in TOOL_WINDOWS or window.title == "Objects Tree":
                self.places[window.title] = window.outer_rect()

    @step
    def help_sized_by_hand(self):
        # F1 in the main window: the help over its work area, sized by its
        # frame's corner, then closed. Its size is to last. Kept clear of
        # the tool windows shown, it may come at its least size: then it is
        # made a little larger, else smaller, to no less than 300x260 (more
        # than its page folded among the tabs needs).
        self.activate_main_window()
        self.desktop.wait_active(self.region_title())
        self.desktop.key("F1")
        help_window = self.window("Captrix Help")
        self.desktop.wait_active("Captrix Help")
        placed = help_window.outer_rect()
        # Raised above any tool window its corner may lie over.
        self.desktop.click_title_bar(help_window)
        self.desktop.wait_active("Captrix Help")
        by = ((60, 60) if placed.width < 400 or placed.height < 310 else
              (-min(170, placed.width - 300), -min(100, placed.height - 260)))
        self.help_size = self.resize_by_the_corner(help_window, *by)
        self.close_help()

    @step
    def tool_window_left_over_the_bottom_edge_at_exit(self):
        # Lighting dragged down by its title bar until its frame's bottom
        # lies 12 pixels below the screen's, less than the title bar's
        # height (past the window manager's edge resistance and back); the
        # program then exits. It is to come back pulled up, wholly on the
        # screen, 1 pixel above the bottom edge.
        lighting = self.window("Lighting")
        screen = self.desktop.screen_rect()
        outer = lighting.outer_rect()
        _, _, top, _ = lighting.frame_extents()
        over = 12
        if over >= top:
            raise WalkError(f"the title bar is only {top} pixels high")
        start = (outer.x + outer.width // 2, outer.y + max(top // 2, 1))
        dy = screen.bottom + over - outer.bottom
        past = (start[0], start[1] + dy + 60)
        self.desktop.drag_through([start, past, (start[0], start[1] + dy)])
        wait_for(lambda: lighting.outer_rect().bottom == screen.bottom + over,
                 f"Lighting's bottom {over} pixels below the screen's "
                 f"(is {lighting.outer_rect()})")
        left = lighting.outer_rect().x
        self.places["Lighting"] = Rect(left, screen.bottom - 1 - outer.height, outer.width,
                                       outer.height)
        self.exit_program()

    def exit_program(self):
        self.desktop.click_title_bar(self.main_window())
        self.quit_from_the_main_window()
        if "Ambiguous shortcut" in self.program.stderr_text():
            raise WalkError("a key was claimed by two shortcuts")

    @step
    def windows_reopen_where_they_were(self):
        self.program.start(self.region_file)
        # The tool windows open at the start, over the main window.
        self.desktop.wait_window(self.region_title(name="walk.rgn"))
        for title, place in self.places.items():
            window = self.window(title)
            wait_for(lambda: window.outer_rect() == place,
                     f"{title!r} back at {place} (is {window.outer_rect()})", timeout=5)
        if self.export_region("restarted.tga") != self.coloured:
            raise WalkError("the region exports other pixels after a restart")

    @step
    def help_keeps_the_size_set_by_hand(self):
        """F1 in the main window after the restart: the help comes at the
        size set by hand where the work area has room for it clear of the
        tool windows and the region's window. The help gives way to them,
        never the other way: where they leave less room, it is no larger
        than that size, clear of each tool window, and as large as the room
        they and the region's window leave."""
        self.activate_main_window()
        self.desktop.wait_active(self.region_title(name="walk.rgn"))
        tools = [window.outer_rect() for window in self.desktop.shown_windows()
                 if window.title in TOOL_WINDOWS or window.title == "Objects Tree"]
        region = self.active_region_window_reach()
        self.desktop.key("F1")
        help_window = self.window("Captrix Help")
        obstacles = tools + ([region] if region is not None else [])
        wanted = self.help_size
        room = free_room_for(*wanted, obstacles, self.work_area)
        seen = {}

        def as_set_or_as_the_room():
            place = help_window.outer_rect()
            seen.update(place=place, room=room, obstacles=obstacles)
            if not self.work_area.contains_rect(place):
                return False
            if any(place.intersects(tool) for tool in tools):
                return False
            if room:
                return (place.width, place.height) == wanted
            if place.width > wanted[0] or place.height > wanted[1]:
                return False
            # Made as large as the room: a side it could still grow by,
            # within the size set, meets a window or the work area's edge.
            grown = []
            if place.width < wanted[0]:
                grown += [Rect(place.x - 1, place.y, place.width + 1, place.height),
                          Rect(place.x, place.y, place.width + 1, place.height)]
            if place.height < wanted[1]:
                grown += [Rect(place.x, place.y - 1, place.width, place.height + 1),
                          Rect(place.x, place.y, place.width, place.height + 1)]
            return all(not self.work_area.contains_rect(rect)
                       or any(rect.intersects(other) for other in obstacles)
                       for rect in grown)

        wait_for(as_set_or_as_the_room,
                 f"the help at the size set before the restart, {wanted}, or as large as "
                 f"the room the tool windows leave ({seen})", timeout=5)
        self.close_help()

    def active_region_window_reach(self):
        """At most the part of the work area the active region's window
        takes: from its title bar (its active colour) down to the work
        area's bottom; None where no title bar shows."""
        title_bar = self.desktop.screenshot().bounding_box(ACTIVE_REGION_TITLE_BAR,
                                                            self.work_area)
        if title_bar is None:
            return None
        return Rect(title_bar.x, title_bar.y, title_bar.width,
                    self.work_area.bottom - title_bar.y)

    @step
    def exit_again(self):
        self.exit_program()

    @step
    def a_file_named_at_start_that_cannot_open_is_reported(self):
        # A name on the command line that is no file: one box names it and
        # why, and once it is answered the start goes on as one without
        # files, with the start dialog.
        self.program.start(os.path.join(self.files, "missing.rgn"))
        self.main_window()
        self.window("Open Region")
        self.desktop.wait_active("Open Region")
        self.keep_screenshot("start-file-missing")
        self.desktop.key("Return")
        self.desktop.wait_no_window("Open Region")
        self.window("Welcome to Captrix")
        self.desktop.wait_active("Welcome to Captrix")
        if self.desktop.find_window("Open Region") is not None:
            raise WalkError("the missing file was reported twice")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Welcome to Captrix")
        self.exit_program()

    @step
    def cancel_at_the_last_close_question_keeps_every_region(self):
        # Two regions opened as copies (File > Open region as copy...), which
        # makes each modified. Exit asks about each in turn: No to the
        # first, Cancel to the second closes neither and writes nothing;
        # the next exit asks about the first again, still changed.
        self.program.start()
        self.window("Welcome to Captrix")
        self.desktop.wait_active("Welcome to Captrix")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Welcome to Captrix")
        for path in (self.region_file, os.path.join(self.home, "home.rgn")):
            self.desktop.wait_active(MAIN_TITLE)
            self.desktop.key("alt+f", "p")
            self.run_file_dialog("Open Template", path)
            name = os.path.splitext(os.path.basename(path))[0]
            self.desktop.wait_active(self.region_title(name=COPY_NAME.format(name), zoom=".*"))
        for answers in (("n", "Escape"), ("Escape",)):
            self.desktop.key("ctrl+q")
            for name, key in zip(("walk", "home"), answers):
                self.answer_close_question(name, key)
            self.desktop.wait_active(self.region_title(name=COPY_NAME.format(r"\w+"), zoom=".*"))
            if not self.program.running():
                raise WalkError("Cancel at the last question ended the program")
            if self.copies_written():
                raise WalkError(f"a cancelled exit wrote {self.copies_written()}")

    @step
    def a_close_click_under_the_save_question_keeps_it(self):
        # The main window's close button while Exit's question is up is a
        # further request to close: the same question stays, and Cancel
        # still keeps every region, unsaved.
        self.desktop.key("ctrl+q")
        question = self.window(self.question_title("walk"))
        self.desktop.wait_active(self.question_title("walk"))
        self.desktop.click_close_button(self.main_window())
        if self.window(self.question_title("walk")).id != question.id:
            raise WalkError("the close button asked the save question anew")
        self.desktop.wait_active(self.question_title("walk"))
        self.desktop.key("Escape")
        self.desktop.wait_no_window(self.question_title("walk"))
        self.desktop.wait_active(self.region_title(name=COPY_NAME.format(r"\w+"), zoom=".*"))
        if not self.program.running():
            raise WalkError("the close button ended the program under its question")
        if self.copies_written():
            raise WalkError(f"a cancelled exit wrote {self.copies_written()}")

    @step
    def a_second_signal_later_keeps_the_save_question(self):
        # SIGTERM asks as an exit does. A second one more than five seconds
        # later is a new request: the question stays up and nothing is
        # thrown away. Yes to it saves the first copy, No to the next, and
        # the program ends.
        wait_for(lambda: self.program.catches(signal.SIGTERM), "the program to catch SIGTERM")
        self.program.send_signal(signal.SIGTERM)
        first = time.monotonic()
        question = self.window(self.question_title("walk"))
        self.desktop.wait_active(self.question_title("walk"))
        time.sleep(max(0.0, first + SECOND_REQUEST_WINDOW + 0.5 - time.monotonic()))
        self.program.send_signal(signal.SIGTERM)
        # What the second request does, it does at once: the question is
        # watched for a while.
        watched = time.monotonic() + 2
        while time.monotonic() < watched:
            if not self.program.running():
                raise WalkError("the second signal ended the program with the question up")
            if self.desktop.find_window(self.question_title("walk")) is None:
                raise WalkError("the second signal dismissed the save question")
            time.sleep(0.1)
        if self.desktop.find_window(self.question_title("walk")).id != question.id:
            raise WalkError("the save question was asked anew")
        self.answer_close_question("walk", "y")
        self.answer_close_question("home", "n")
        code = self.program.wait_exit()
        if code != 0:
            raise WalkError(f"the program exited with code {code}")
        written = self.copies_written()
        if len(written) != 1 or not written[0].startswith("walk_"):
            raise WalkError(f"Yes to the first question saved {written}")

    @step
    def a_session_handed_over_under_delete_style_waits_for_the_answer(self):
        # A second start hands a session over while a collection asks
        # "Delete style": the start ends at once, and the session opens
        # only once the question is answered, asking its own question
        # then; Yes closes the collection, which is not deleted under its
        # question.
        collection = os.path.join(self.files, "handed.efc")
        shutil.copyfile(COLLECTION_FIXTURE, collection)
        session = os.path.join(self.files, "handed.cpx")
        with open(session, "wb") as record:
            record.write(session_bytes(self.region_file))
        self.program.start(collection)
        # The tool windows open before the file, over the main window, and
        # one of them may be active.
        self.desktop.wait_window(r"Captrix - (?!.*\(1:1\)).+")
        self.activate_main_window()
        self.desktop.wait_active(r"Captrix - (?!.*\(1:1\)).+")
        self.desktop.key("alt+e", "d")
        self.window("Delete style")
        self.desktop.wait_active("Delete style")
        second = Program(self.executable, self.display, self.home, name="second")
        second.start(session)
        if second.wait_exit() != 0:
            raise WalkError("the start that handed the session over failed")
        if self.desktop.find_window("Open Session") is not None:
            raise WalkError("the session asked its question over Delete style")
        self.desktop.key("n")
        self.desktop.wait_no_window("Delete style")
        self.window("Open Session")
        self.desktop.wait_active("Open Session")
        self.desktop.key("y")
        self.desktop.wait_active(self.region_title(name="walk.rgn", zoom=".*"))
        self.exit_program()

    @staticmethod
    def question_title(name):
        """The save question of the copy of region `name`: titled as its
        window, the copy's name and zoom."""
        return COPY_NAME.format(name) + r"\s+\(.*\)"

    def answer_close_question(self, name, key):
        """Answers the save question of the copy of region `name` with `key`."""
        title = self.question_title(name)
        self.window(title)
        self.desktop.wait_active(title)
        self.desktop.key(key)
        self.desktop.wait_no_window(title)

    def copies_written(self):
        """The copies of regions saved in the files and home folders."""
        return sorted(name for folder in (self.files, self.home) for name in os.listdir(folder)
                      if re.fullmatch(COPY_NAME.format(r"\w+"), name))

    @step
    def f1_tapped_while_help_cannot_open(self):
        # The program started from a folder that holds no help: F1 tells
        # that help is not installed. A tap (xdotool presses and releases at
        # once) comes up while that message is up.
        self.start_without_help()
        self.desktop.key("F1")
        self.window("Help")
        self.close_the_help_box("F1 was tapped")

    @step
    def f1_held_while_help_cannot_open_leaves_one_box(self):
        self.f1_held_without_help()
        self.exit_program()

    @step
    def f1_in_each_window_over_the_help_then_a_click(self):
        # Each kind of window opens over the help: a start's report of a
        # file it cannot open and the report of a file handed over that
        # cannot be read (both come while the help is the active window),
        # a question of a command, a file dialog and the effect chooser.
        # F1 in each, then a click on the main window: the program answers,
        # and at the end quits with code 0.
        damaged = os.path.join(self.files, "damaged.rgn")
        with open(damaged, "wb") as file:
            file.write(COMPOUND_FILE_SIGNATURE + b"cut short")
        notes = os.path.join(self.files, "notes.txt")
        with open(notes, "w", encoding="utf-8") as file:
            file.write("Notes\n")
        # The tool windows closed at the last exit, as a run that ended so
        # would have left them, so that the region shows whole.
        for section in TOOL_WINDOW_SECTIONS:
            self.store_settings(section, Visible=0)
        # The program with its help, after the steps of one without.
        self.program = Program(self.executable, self.display, self.home, name="captrix-again")
        self.program.start(self.region_file)
        self.window(self.region_title(name="walk.rgn"))
        self.canvas = self.region_on_screen(REGION_SIZE)
        for path in (notes, damaged):
            help_window = self.help_up_and_active()
            self.second_start_with(path)
            report = self.window("Open Region", besides=(help_window,))
            self.f1_then_a_click_beside(report, f"the report of {os.path.basename(path)}",
                                        "Return")
        # File > Close session asks whether to close every file: No.
        self.help_up_and_active()
        self.activate_main_window()
        self.desktop.key("alt+f", "l")
        self.f1_then_a_click_beside(self.window("Close Session"), "the Close Session question",
                                    "n")
        self.desktop.wait_active(self.region_title(name="walk.rgn"))
        self.help_up_and_active()
        self.activate_main_window()
        self.desktop.key("ctrl+o")
        self.f1_then_a_click_beside(self.window("Open Region"), "the Open Region dialog",
                                    "Escape")
        # The chooser, opened from the Effects List with the help up beside
        # the list: the help stays on the screen while the chooser is up,
        # above the main window and every other window it meets but the
        # list (which the window manager keeps under the chooser).
        self.desktop.click(*self.canvas_point(FOUR_POINT.x + 10, FOUR_POINT.y + 10))
        self.desktop.key("ctrl+e")
        effects = self.window("Effects List")
        self.desktop.wait_active("Effects List")
        self.desktop.key("F1")
        help_window = self.window(HELP_TITLE)
        self.desktop.click_title_bar(effects)
        self.desktop.wait_active("Effects List")
        self.desktop.key("alt+a")
        chooser = self.window("Select Effect")
        self.wait_active_window(chooser, "the Select Effect chooser")
        def shown():
            place = help_window.outer_rect()
            return all(self.desktop.is_above(help_window, window)
                       for window in self.desktop.shown_windows()
                       if window.id not in (help_window.id, chooser.id, effects.id)
                       and (place.intersects(window.outer_rect())
                            or re.fullmatch(MAIN_TITLE, window.title)))

        wait_for(shown, "the help to stay on the screen under the chooser, above the main "
                 "window", timeout=5)
        self.keep_screenshot("help-under-the-chooser")
        self.f1_then_a_click_beside(chooser, "the Select Effect chooser", "Escape")
        self.desktop.wait_active("Effects List")
        self.desktop.key("Escape")
        self.desktop.wait_no_window("Effects List")
        self.quit_from_the_main_window()


# The steps of the walk on a small screen, in their order.
SMALL_SCREEN_STEPS = []


def small_screen_step(function):
    SMALL_SCREEN_STEPS.append(function)
    return function


class SmallScreenWalk(Walk):
    """The help beside what it explains on a smaller screen (800x600, or
    1366x768): the program on a display of that size, with a home of its
    own, from its start dialog to a region with a shape and a text box,
    an effect's dialog, the tool windows, the main window and its menus.
    (F1 held without help behaves alike on any screen: the walk above
    holds it.)"""

    def __init__(self, args, size=(800, 600)):
        super().__init__(args)
        self.work_dir = os.path.join(args.work_dir, f"{size[0]}x{size[1]}")
        os.makedirs(self.work_dir)
        self.display = XDisplay(self.work_dir, width=size[0], height=size[1],
                               keyboard_letters=KEYBOARD_LETTERS)
        self.home = os.path.join(self.work_dir, "home")
        self.files = os.path.join(self.work_dir, "files")

    @small_screen_step
    def start_with_help_beside_the_start_dialog(self):
        os.makedirs(self.home, exist_ok=True)
        self.program.start()
        self.main_window()
        self.help_beside_the_start_dialog()

    @small_screen_step
    def new_region_with_a_shape_and_a_text_box(self):
        self.desktop.key("Return")
        self.window("New Region")
        self.desktop.wait_active("New Region")
        width, height = REGION_SIZE
        self.desktop.key("ctrl+a")
        self.desktop.type("Small")
        self.desktop.key("Tab", "ctrl+a")
        self.desktop.type(str(width))
        self.desktop.key("Tab", "Tab", "ctrl+a")
        self.desktop.type(str(height))
        self.desktop.key("Return")
        self.desktop.wait_active(self.region_title(name="Small"))
        self.canvas = self.region_on_screen(REGION_SIZE)
        self.make_shape("r", FOUR_POINT)
        inside = self.canvas_rect(Rect(FOUR_POINT.x + 10, FOUR_POINT.y + 10,
                                       FOUR_POINT.width - 20, FOUR_POINT.height - 20))
        self.wait_screen(lambda shot: shot.count(NEW_SHAPE, inside) == inside.width *
                         inside.height, "a new rectangle")
        self.make_shape("t", TEXT_BOX)
        before = self.desktop.screenshot()
        self.desktop.type("Walk")
        self.wait_changed(self.canvas_rect(TEXT_BOX), before, "the typed text shown")

    @small_screen_step
    def help_beside_an_effect_dialog_and_a_tool_window(self):
        self.help_beside_a_four_point_gradient_dialog(FOUR_POINT)
        self.help_beside_the_colour_window()

    @small_screen_step
    def objects_tree_in_the_work_area_and_lighting_beside_its_dialog(self):
        self.check_objects_tree_in_the_work_area()
        self.check_objects_tree_clear_of_the_menus_as_the_main_window_is_restored()
        self.check_objects_tree_clear_of_a_new_region_window("Small")
        self.check_tool_window_beside_its_dialog(KIND_FILL_3D, "Fill 3D-color", 1, "Lighting")

    @small_screen_step
    def colour_texture_and_gradient_windows_beside_their_dialogs(self):
        self.check_tool_windows_beside_their_dialogs()

    @small_screen_step
    def help_clear_of_the_windows_in_use_and_under_a_dialog_opened_after_it(self):
        self.edit_from_the_effects_list_opens_above_the_help(
            *self.help_clear_of_the_effects_list_and_a_tool_window(FOUR_POINT))

    @small_screen_step
    def help_whole_from_the_colour_window_every_time(self):
        self.help_whole_from_the_colour_window_again_and_again(FOUR_POINT, 5)

    @small_screen_step
    def help_over_the_main_windows_work_area(self):
        self.help_from_the_main_window()

    @small_screen_step
    def f1_held_and_a_menu_item_picked_shows_its_page(self):
        self.f1_held_over_a_menu_item()

    @small_screen_step
    def exit_without_saving(self):
        self.desktop.click_title_bar(self.main_window())
        self.desktop.wait_active(MAIN_TITLE)
        self.desktop.key("ctrl+q")

        def asked():
            title = self.desktop.active_title()
            return title is not None and not re.fullmatch(MAIN_TITLE, title)

        wait_for(asked, "the question whether to save the region")
        self.desktop.key("alt+n")
        code = self.program.wait_exit()
        if code != 0:
            raise WalkError(f"the program exited with code {code}")

    @small_screen_step
    def the_start_dialog_at_one_place_start_after_start(self):
        """Two starts more: the start dialog comes up centred over the main
        window, where it came the first time; Cancel, and the program exits."""
        for _ in range(2):
            self.program.start()
            start = self.window("Welcome to Captrix")
            self.desktop.wait_active("Welcome to Captrix")
            self.check_start_dialog_centred(start)
            self.desktop.key("Escape")
            self.desktop.wait_no_window("Welcome to Captrix")
            self.quit_from_the_main_window()
        if len(set((r.x, r.y, r.width, r.height) for r in self.start_places)) != 1:
            raise WalkError(f"the start dialog came up at {self.start_places}")


    @small_screen_step
    def the_start_dialog_and_a_starts_report_centred_whatever_the_stored_state(self):
        """Started with the main window stored maximised and normal and a
        file it cannot open: the report of the file and then the start
        dialog each come up centred over the main window, wholly on the
        screen, and stay where they came up."""
        for show in (SHOW_MAXIMISED, SHOW_NORMAL):
            self.store_settings("APPLICATION", Show=show)
            frames = FrameLog(self.display, os.path.join(self.work_dir, "frames.log"))
            try:
                self.program.start("notes.txt")
                for title, answer in (("Open Region", "Return"), ("Welcome to Captrix", "Escape")):
                    window = self.window(title)
                    self.desktop.wait_active(title)
                    self.check_centred_from_the_first(window, frames,
                                                      f"{title!r} (stored Show {show})")
                    self.desktop.key(answer)
                    self.desktop.wait_no_window(title)
            finally:
                frames.stop()
            self.quit_from_the_main_window()

    @small_screen_step
    def a_report_that_sizes_itself_as_it_shows_rests_wholly_on_the_screen(self):
        """The Color window, stored open in the screen's top-left corner, is
        the active window when the report of a file with a long name comes:
        the report, centred over it, sizes itself again once shown (for a
        moment wider than the screen), and comes to rest wholly on the
        screen, its title bar too, centred over its window as far as the
        screen lets it. (It came to rest with its title bar above the screen
        in one start of three.)"""
        name = "/".join(["many words in a folder name " * 8] * 9) + "/notes.txt"
        self.store_settings("COLOR_DIALOG", Visible=1, XPos=0, YPos=0, Iconic=0)
        for show in (SHOW_MAXIMISED, SHOW_NORMAL):
            self.store_settings("APPLICATION", Show=show)
            self.program.start(name)
            report = self.desktop.wait_window("Open Region")
            self.desktop.wait_active("Open Region")
            owners = [self.main_window(), self.desktop.wait_window("Color")]
            screen = self.desktop.screen_rect()

            def centred(start, size, over_start, over_size, screen_start, screen_size):
                # As near the centre as the screen lets it be.
                wanted = over_start + over_size // 2 - size // 2
                return abs(start - max(screen_start, min(wanted, screen_start + screen_size
                                                         - size))) <= 2

            def at_rest():
                outer = report.outer_rect()
                return screen.contains_rect(outer) and any(
                    centred(outer.x, outer.width, over.x, over.width, screen.x, screen.width)
                    and centred(outer.y, outer.height, over.y, over.height, screen.y,
                                screen.height)
                    for over in (owner.outer_rect() for owner in owners))

            wait_for(at_rest, f"the report (stored Show {show}, at {report.outer_rect()}) wholly "
                     f"on the screen, centred over its window as far as the screen lets it",
                     timeout=5)
            self.desktop.key("Return")
            self.window("Welcome to Captrix")
            self.desktop.wait_active("Welcome to Captrix")
            self.desktop.key("Escape")
            self.desktop.wait_no_window("Welcome to Captrix")
            self.quit_from_the_main_window()


# The steps of the walk without a window manager, in their order.
NO_WINDOW_MANAGER_STEPS = []


def no_window_manager_step(function):
    NO_WINDOW_MANAGER_STEPS.append(function)
    return function


class NoWindowManagerWalk(Walk):
    """The program on a display with no window manager (a bare X session,
    a kiosk): nothing frames, stacks or focuses its windows but the
    program itself. Its start dialog, its dialogs and the Objects Tree come
    up above the main window, never under it, where a modal dialog would
    hold the input unseen; the program is worked from the keyboard and
    quits with code 0."""

    def __init__(self, args):
        super().__init__(args)
        self.work_dir = os.path.join(args.work_dir, "without-window-manager")
        os.makedirs(self.work_dir)
        self.display = XDisplay(self.work_dir, keyboard_letters=KEYBOARD_LETTERS,
                               window_manager=False)
        self.home = os.path.join(self.work_dir, "home")
        self.files = os.path.join(self.work_dir, "files")

    def check_above_the_main_window(self, *titles):
        """Waits until the windows titled `titles` are stacked above the
        main window, each above those before it, and the last of them is
        the top of the stack."""
        def stacked():
            order = [window.title for window in self.desktop.unmanaged_windows()]
            places = [next((index for index, title in enumerate(order)
                            if re.fullmatch(pattern, title)), None)
                      for pattern in (MAIN_TITLE,) + titles]
            return (None not in places and places == sorted(places)
                    and places[-1] == len(order) - 1)

        wait_for(stacked, f"{', '.join(titles)} above the main window, in that order "
                 f"(stacked bottom to top: {[w.title for w in self.desktop.unmanaged_windows()]})")

    @no_window_manager_step
    def start_dialog_and_objects_tree_above_the_main_window(self):
        os.makedirs(self.home, exist_ok=True)
        self.program.start()
        self.desktop.wait_unmanaged_window("Welcome to Captrix")
        self.check_above_the_main_window("Objects Tree", "Welcome to Captrix")
        self.desktop.wait_focused("Welcome to Captrix")
        self.keep_screenshot("start-without-window-manager")

    @no_window_manager_step
    def a_new_region_through_dialogs_shown_above_it(self):
        # "Create New region", the start dialog's first choice, then the
        # New Region dialog's OK.
        self.desktop.key("Return")
        self.desktop.wait_unmanaged_window("New Region")
        self.check_above_the_main_window("Objects Tree", "New Region")
        self.desktop.wait_focused("New Region")
        self.desktop.key("Return")
        self.desktop.wait_unmanaged_window(self.region_title(name="Region1"))
        self.check_above_the_main_window("Objects Tree")

    def above(self, window):
        """The windows stacked above `window`, shown, from the bottom up."""
        order = self.desktop.unmanaged_windows()
        ids = [shown.id for shown in order]
        return order[ids.index(window.id) + 1:] if window.id in ids else []

    def unmanaged_uncovered_point(self, window):
        """A point of `window` that no window stacked above it covers."""
        covers = [other.outer_rect() for other in self.above(window)]
        rect = window.client_rect()
        for y in range(rect.bottom - 10, rect.y, -20):
            for x in range(rect.x + 10, rect.right, 20):
                if not any(Rect(x, y, 1, 1).intersects(cover) for cover in covers):
                    return (x, y)
        raise WalkError(f"every point of {window.title!r} is covered")

    def check_buttons_uncovered(self, dialog, what):
        """No window stacked above `dialog` covers its row of buttons."""
        outer = dialog.outer_rect()
        row = Rect(outer.x, outer.bottom - DIALOG_BUTTON_ROW, outer.width, DIALOG_BUTTON_ROW)

        def uncovered():
            return not any(other.outer_rect().intersects(row) for other in self.above(dialog))

        wait_for(uncovered, f"the buttons of {dialog.title!r} ({row}) uncovered {what} (above "
                 f"it: {[(w.title, w.outer_rect()) for w in self.above(dialog)]})", timeout=5)

    @no_window_manager_step
    def help_and_the_colour_window_clear_of_an_effect_dialogs_buttons(self):
        """F1 in the Select Effect chooser opened from the Effects List of a
        rectangle; the 4-point Gradient chosen there and opened with Edit
        over the help, which moves clear: clicks into the Effects List and
        on the main window's menu bar leave the effect dialog's buttons
        uncovered. The Color window, opened from a corner of the 4-Point
        Gradient window, comes up off the Effects List's buttons and the
        dialog's. Then the Color window, the dialog and the Effects List
        are cancelled."""
        d = self.desktop
        main = d.wait_unmanaged_window(self.region_title(name="Region1"))
        client = main.client_rect()
        self.canvas = d.wait_screen(lambda shot: shot.bounding_box(REGION_BACKGROUND, client),
                                    "the region shown")
        self.make_shape("r", FOUR_POINT)
        inside = self.canvas_rect(Rect(FOUR_POINT.x + 10, FOUR_POINT.y + 10,
                                       FOUR_POINT.width - 20, FOUR_POINT.height - 20))
        d.wait_screen(lambda shot: shot.count(NEW_SHAPE, inside) == inside.width * inside.height,
                      "a new rectangle")
        d.click(*self.canvas_point(FOUR_POINT.x + 10, FOUR_POINT.y + FOUR_POINT.height // 2))
        d.key("ctrl+e")
        effects = d.wait_unmanaged_window("Effects List")
        d.wait_focused("Effects List")
        d.key("alt+a")
        chooser = d.wait_unmanaged_window("Select Effect")
        d.wait_focused("Select Effect")
        d.key("F1")
        help_window = d.wait_unmanaged_window(HELP_TITLE)
        d.wait_focused(HELP_TITLE)
        row, column = divmod(KIND_FOUR_POINT, 4)
        grid = chooser.client_rect()
        d.double_click(grid.x + CHOOSER_MARGIN + column * CHOOSER_CELL + CHOOSER_CELL // 2,
                       grid.y + CHOOSER_MARGIN + row * CHOOSER_CELL + CHOOSER_CELL // 2)
        wait_for(lambda: all(w.id != chooser.id for w in d.unmanaged_windows()),
                 "the chooser to close")
        d.wait_focused("Effects List")
        d.key("alt+e")
        dialog = d.wait_unmanaged_window("4-point Gradient")
        d.wait_focused("4-point Gradient")
        self.check_buttons_uncovered(dialog, "as it opened over the help")
        self.keep_screenshot("effect-dialog-over-the-help-without-window-manager")
        # A click into the Effects List, then one on the main window's menu
        # bar (which the Effects List blocks) followed by one into the list.
        d.click(*self.unmanaged_uncovered_point(effects))
        d.wait_focused("Effects List")
        self.check_buttons_uncovered(dialog, "after a click into the Effects List")
        d.click(dialog.client_rect().x + 5, dialog.client_rect().y + 5)
        d.wait_focused("4-point Gradient")
        d.click(main.client_rect().x + 60, main.client_rect().y + MENU_BAR_HEIGHT // 2)
        d.click(*self.unmanaged_uncovered_point(effects))
        d.wait_focused("Effects List")
        self.check_buttons_uncovered(dialog, "after a click on the main window's menu bar")
        self.keep_screenshot("help-after-clicks-without-window-manager")
        # The Color window for the 4-Point Gradient window's yellow corner.
        d.click(dialog.client_rect().x + 5, dialog.client_rect().y + 5)
        d.wait_focused("4-point Gradient")
        d.click(*self.parameter_box(dialog, 0))
        corners = d.wait_unmanaged_window("4-Point Gradient")
        box = d.wait_screen(lambda shot: shot.find_block((255, 255, 0), corners.client_rect(),
                                                         size=8),
                            "the 4-Point Gradient window's yellow corner box")
        d.click(*box)
        colours = d.wait_unmanaged_window("Color")
        d.wait_focused("Color")
        screen = d.screen_rect()
        rows = [Rect(w.outer_rect().x, w.outer_rect().bottom - DIALOG_BUTTON_ROW,
                     w.outer_rect().width, DIALOG_BUTTON_ROW) for w in (effects, dialog)]
        size = colours.outer_rect()
        if free_room_for(size.width, size.height, rows, screen):
            wait_for(lambda: not any(colours.outer_rect().intersects(r) for r in rows),
                     f"the Color window ({colours.outer_rect()}) off the buttons of the Effects "
                     f"List and the effect's dialog ({rows})", timeout=5)
        self.keep_screenshot("colour-window-without-window-manager")
        d.key("Escape")
        wait_for(lambda: all(w.id != colours.id for w in d.unmanaged_windows()),
                 "the Color window to close")
        d.click(dialog.client_rect().x + 5, dialog.client_rect().y + 5)
        d.wait_focused("4-point Gradient")
        d.key("Escape")
        wait_for(lambda: all(w.title not in ("4-point Gradient", "4-Point Gradient")
                             for w in d.unmanaged_windows()),
                 "the effect's dialog and its tool window to close")
        d.click(*self.unmanaged_uncovered_point(effects))
        d.wait_focused("Effects List")
        d.key("Escape")
        wait_for(lambda: all(w.id != effects.id for w in d.unmanaged_windows()),
                 "the Effects List to close")
        del help_window  # left open: the program quits with it

    @no_window_manager_step
    def quit_without_a_window_manager(self):
        # With no window manager to give it back, the keyboard comes to the
        # main window with a click into it.
        main = self.desktop.wait_unmanaged_window(self.region_title(name="Region1"))
        self.desktop.click(*self.unmanaged_uncovered_point(main))
        self.desktop.wait_focused(self.region_title(name="Region1"))
        # The region holds the rectangle made above: No to its question.
        self.desktop.key("ctrl+q")
        self.desktop.wait_focused(r"Region1\s+\(.*\)")
        self.desktop.key("n")
        code = self.program.wait_exit()
        if code != 0:
            raise WalkError(f"the program exited with code {code}")


def run(args):
    started = time.monotonic()
    failed = walk_through(Walk(args), STEPS, args)
    if not failed:
        for size in args.small_screens:
            failed = failed or walk_through(SmallScreenWalk(args, size), SMALL_SCREEN_STEPS, args)
    if not failed:
        failed = walk_through(NoWindowManagerWalk(args), NO_WINDOW_MANAGER_STEPS, args)
    print(f"walk {'failed' if failed else 'passed'} in {time.monotonic() - started:.1f} s")
    return 1 if failed else 0


def walk_through(walk, steps, args):
    """Runs `steps` of `walk` on its display, started for them; returns the
    failure, if any."""
    failed = None
    current = "setup"
    try:
        walk.display.start()
        walk.desktop = Desktop(walk.display)
        walk.program = Program(walk.executable, walk.display, walk.home, name="captrix")
        print(f"display {walk.display.name} ({walk.display.width}x{walk.display.height})",
              flush=True)
        for function in steps:
            current = function.__name__
            begun = time.monotonic()
            function(walk)
            if walk.program.running():
                walk.check_windows_on_screen()
            print(f"ok   {current} ({time.monotonic() - begun:.1f} s)", flush=True)
    except Exception as error:  # every failure is reported with what was on the screen
        failed = error
        print(f"FAIL {current}: {error}", flush=True)
        traceback.print_exc()
        report_failure(walk)
    finally:
        if walk.program is not None and not args.keep:
            walk.program.stop()
        if not args.keep:
            walk.display.stop()
    return failed


def report_failure(walk):
    if walk.desktop is None:
        return
    shot = os.path.join(walk.work_dir, "failure.png")
    walk.desktop.save_screenshot(shot)
    print(f"screenshot: {shot}")
    try:
        # What the window manager goes by in placing and stacking each
        # window: whom it is transient for, its state, its frame and the
        # gravity it is placed with; and the stack, bottom to top.
        for window in walk.desktop.windows():
            hints = walk.desktop.run("xprop", "-id", str(window.id), "WM_TRANSIENT_FOR",
                                     "_NET_WM_STATE", "_NET_FRAME_EXTENTS", "WM_NORMAL_HINTS",
                                     check=False)
            told = "; ".join(" ".join(line.split()) for line in hints.splitlines()
                             if "size" not in line)
            print(f"  window {window.id:#x} {window.title!r} outer {window.outer_rect()}: {told}")
        print(f"  stacked {[hex(i) for i in walk.desktop.stacking()]}")
        print(f"  active {walk.desktop.active_title()!r}")
    except WalkError as error:
        print(f"  (windows not listed: {error})")
    if walk.program is not None:
        text = walk.program.stderr_text()
        print("program's standard error (last lines):")
        print("\n".join(text.splitlines()[-40:]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the captrix executable")
    parser.add_argument("--work-dir", required=True, help="emptied, then holds the run's files")
    parser.add_argument("--display", help="an X display to start Xvfb on, e.g. :47")
    parser.add_argument("--keep", action="store_true", help="leave the display running")
    parser.add_argument("--small-screens", default="800x600,1366x768",
                        help="the screens the second walk runs on, one after another")
    parser.add_argument("--velmlink", help="the board interface library's stand-in (by default "
                        "the one built beside the program)")
    args = parser.parse_args()
    missing = missing_tools()
    if missing:
        print(f"missing tools: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1
    if os.path.exists(args.work_dir):
        shutil.rmtree(args.work_dir)
    os.makedirs(args.work_dir)
    args.work_dir = os.path.abspath(args.work_dir)
    args.small_screens = [tuple(int(n) for n in size.split("x"))
                          for size in args.small_screens.split(",")]
    args.program = os.path.abspath(args.program)  # the program runs in its own home
    args.velmlink = os.path.abspath(args.velmlink or os.path.join(
        os.path.dirname(args.program), os.pardir, "stand_ins", "libvelmlink.so"))
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
