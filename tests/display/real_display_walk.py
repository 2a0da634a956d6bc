#!/usr/bin/env python3
"""The real-display walk: the built program at a real X display.

The program runs as its own process under Xvfb (1280x1024) with the openbox
window manager and is driven only with X input events through XTest, the
way a person drives it: keys, typing, clicks and drags. What it checks is
what a person sees and what the program writes: window titles, which
window is active, where the window manager has framed each window, the
pixels on the screen and the files saved and exported.

The steps run in the order they are written in the class below, each
after the one before it; a step that adds something at the screen goes
where a person would do it. Every wait is for a condition with a deadline.

    real_display_walk.py --program build/test/app/captrix --work-dir /tmp/walk
    real_display_walk.py ... --display :47     # on a display of your choosing
    real_display_walk.py ... --keep            # leave the display up at the end
"""

import argparse
import os
import shutil
import sys
import time
import traceback

sys.dont_write_bytecode = True  # no cache files beside the sources

from desktop import (Desktop, Program, Rect, WalkError, XDisplay,  # noqa: E402
                     missing_tools, wait_for)
from images import read_tga  # noqa: E402


def composited(colour):
    """An opaque colour (red, green, blue) as a region's window and its
    exports show it: the program composites each byte as byte * 255 / 256."""
    return tuple(c * 255 >> 8 for c in colour)


# The colours the walk looks for on the screen and in exports.
REGION_BACKGROUND = composited((0, 0, 128))  # a new region's background, navy
NEW_SHAPE = composited((255, 255, 255))  # a new shape before it has effects

MAIN_TITLE = r"Captrix( - .*)?"
REGION_NAME = "Walk"
REGION_SIZE = (320, 200)

STEPS = []


def readable(path, reader):
    """The file read with `reader`, or None while it is missing or incomplete."""
    try:
        return reader(path)
    except (OSError, ValueError):
        return None


def step(function):
    """Adds a method to the walk's steps, in the order they are written."""
    STEPS.append(function)
    return function


class Walk:
    def __init__(self, args):
        self.work_dir = args.work_dir
        self.display = XDisplay(self.work_dir, display=args.display)
        self.desktop = None
        self.program = None
        self.executable = args.program
        self.home = os.path.join(self.work_dir, "home")
        self.files = os.path.join(self.work_dir, "files")
        self.canvas = None  # the region's pixels on the screen at 1:1
        self.region_file = os.path.join(self.files, "walk.rgn")
        self.export = None  # the region exported before it was saved

    # --- helpers of the steps --------------------------------------------

    def main_window(self):
        return self.desktop.wait_window(MAIN_TITLE)

    def region_title(self, zoom="1:1", name=r"\S+"):
        """The main window's title while a region is active: its name (the
        file's once saved) and zoom."""
        return rf"Captrix - {name}\s+\({zoom}\)"

    def canvas_point(self, x, y):
        """A point of the region, in region pixels at 1:1, on the screen."""
        return (self.canvas.x + x, self.canvas.y + y)

    def wait_canvas(self, condition, what):
        """Waits until `condition(shot)` holds of a screenshot."""
        return self.desktop.wait_screen(condition, what)

    def run_file_dialog(self, title, path):
        """Types `path` into the file dialog titled `title` and accepts it."""
        self.desktop.wait_active(title)
        self.desktop.key("ctrl+a")
        self.desktop.type(path)
        self.desktop.key("Return")
        self.desktop.wait_no_window(title)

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
        item the keys lead to."""
        self.desktop.click(*at, button=3)
        self.desktop.key(*keys)

    # --- the steps ---------------------------------------------------------

    @step
    def start_program(self):
        os.makedirs(self.home, exist_ok=True)
        os.makedirs(self.files, exist_ok=True)
        self.program.start()
        self.main_window()
        self.desktop.wait_window("Welcome to Captrix")

    @step
    def new_region_through_start_and_new_region_dialogs(self):
        # "Create New region" is the start dialog's first choice.
        self.desktop.wait_active("Welcome to Captrix")
        self.desktop.key("Return")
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

        self.canvas = self.wait_canvas(region_on_screen, f"a {width}x{height} region shown")

    @step
    def rectangle_made_with_the_mouse(self):
        # The region's menu: "New Object..." first, then "&Rectangle".
        self.context_menu_command(self.canvas_point(250, 150), "Down", "Right", "r")
        start, end = self.canvas_point(40, 40), self.canvas_point(140, 110)
        self.desktop.drag(start, end)
        inside = Rect(*self.canvas_point(60, 60), 60, 30)

        def shape_shown(shot):
            return shot.count(NEW_SHAPE, inside) == inside.width * inside.height

        self.wait_canvas(shape_shown, "the new rectangle inside its drag")

    @step
    def text_box_made_with_the_mouse_and_typed_into(self):
        self.context_menu_command(self.canvas_point(250, 150), "Down", "Right", "t")
        self.desktop.drag(self.canvas_point(160, 120), self.canvas_point(300, 180))
        area = Rect(*self.canvas_point(160, 120), 140, 60)
        before = self.desktop.screenshot()
        self.desktop.type("Walk")
        self.wait_canvas(lambda shot: not shot.crop_equals(before, area), "the typed text shown")

    @step
    def export_image(self):
        image = self.export_region("before.tga")
        if image.pixel(90, 75) != NEW_SHAPE or image.pixel(5, 5) != REGION_BACKGROUND:
            raise WalkError("the export does not show the white rectangle on navy")
        text = [image.pixel(x, y) for y in range(120, 180) for x in range(160, 300)]
        if all(pixel == REGION_BACKGROUND for pixel in text):
            raise WalkError("the export shows no text in the text box")
        self.export = image

    @step
    def save_region(self):
        self.desktop.key("F2")
        self.run_file_dialog("Save Region As", self.region_file)
        wait_for(lambda: os.path.exists(self.region_file), f"{self.region_file} written")

    @step
    def close_and_reopen_region(self):
        self.desktop.key("ctrl+F3")
        self.desktop.wait_active("Captrix")
        self.desktop.key("F3")
        self.run_file_dialog("Open.*", self.region_file)
        self.desktop.wait_active(self.region_title(name="walk.rgn"))

    @step
    def reopened_region_exports_as_before(self):
        after = self.export_region("reopened.tga")
        if after != self.export:
            raise WalkError("the reopened region exports other pixels than before it was saved")

    @step
    def exit_program(self):
        self.desktop.key("ctrl+q")
        code = self.program.wait_exit()
        if code != 0:
            raise WalkError(f"the program exited with code {code}")


def run(args):
    walk = Walk(args)
    failed = None
    current = "setup"
    started = time.monotonic()
    try:
        walk.display.start()
        walk.desktop = Desktop(walk.display)
        walk.program = Program(walk.executable, walk.display, walk.home, name="captrix")
        print(f"display {walk.display.name}", flush=True)
        for function in STEPS:
            current = function.__name__
            begun = time.monotonic()
            function(walk)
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
    print(f"walk {'failed' if failed else 'passed'} in {time.monotonic() - started:.1f} s")
    return 1 if failed else 0


def report_failure(walk):
    if walk.desktop is None:
        return
    shot = os.path.join(walk.work_dir, "failure.png")
    walk.desktop.save_screenshot(shot)
    print(f"screenshot: {shot}")
    try:
        for window in walk.desktop.windows():
            print(f"  window {window.title!r} outer {window.outer_rect()}")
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
    args = parser.parse_args()
    missing = missing_tools()
    if missing:
        print(f"missing tools: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1
    if os.path.exists(args.work_dir):
        shutil.rmtree(args.work_dir)
    os.makedirs(args.work_dir)
    args.work_dir = os.path.abspath(args.work_dir)
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
