#!/usr/bin/env python3
"""Requests that meet a question of the program, at a real X display.

Each case starts the program as its own process under Xvfb and openbox,
puts one of its questions up (a region's or a collection's save question,
the Save As dialog that Yes opens, the refusal of a name another window
holds over Save As, the session question, a collection's "Delete style"
question, an error box, the start's report of a file it cannot open, the
Effects List) and makes a request while it is up:
a click on the main window's close button, a signal, the main window
minimised, or a file or session handed over by a second start (and the
close button under a report or the Effects List, which is ignored). It
checks what a person sees and what is on disk: which question is up, which files
the program opened (its recent-files list) and wrote, which process is the
program, and how each process ended. Input is XTest only; every wait is
for a condition with a deadline.

    requests_under_questions.py --program build/test/app/captrix --work-dir /tmp/requests
"""

import argparse
import os
import re
import shutil
import signal
import sys
import time
import traceback

sys.dont_write_bytecode = True  # no cache files beside the sources

from desktop import Desktop, Program, WalkError, XDisplay, missing_tools, wait_for  # noqa: E402
from real_display_walk import Walk, session_bytes  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data")
REGION_FIXTURE = os.path.join(DATA, "install", "title.rgn")
COLLECTION_FIXTURE = os.path.join(DATA, "collections", "two_styles.efc")

MAIN_TITLE = r"Captrix( - .*)?"
# The save questions are titled as the document's window: a region by its
# file's name and zoom, a collection by its file's name.
REGION_QUESTION = r"a\.rgn\s+\(.*\)"
NEW_REGION_QUESTION = r"Region1\s+\(.*\)"
COLLECTION_QUESTION = r"c\.efc"
SAVE_AS = "Save Region As"
DELETE_STYLE = "Delete style"
SESSION_QUESTION = "Open Session"
CLOSE_SESSION_BOX = "Close Session"
EFFECTS_LIST = "Effects List"
class Case:
    """One case: its own home with the files, the program, and the starts
    that hand files to it."""

    def __init__(self, executable, display, work_dir, name):
        self.executable = executable
        self.display = display
        self.home = os.path.join(work_dir, name)
        os.makedirs(self.home)
        for copy, fixture in (("a.rgn", REGION_FIXTURE), ("b.rgn", REGION_FIXTURE),
                              ("c.efc", COLLECTION_FIXTURE)):
            shutil.copyfile(fixture, self.path(copy))
        with open(self.path("s.cpx"), "wb") as session:
            session.write(session_bytes(self.path("b.rgn")))
        self.desktop = Desktop(display)
        self.program = Program(executable, display, self.home, name="program")
        self.starts = []

    def path(self, name):
        return os.path.join(self.home, name)

    # --- the program and the starts that hand files over -----------------

    def start(self, *files):
        """Starts the program with `files`, and waits for the last one's window."""
        self.program.start(*files)
        self.desktop.wait_active(r"Captrix - .+")

    def hand_over(self, *files):
        """A second start with `files`, as a file manager makes it."""
        start = Program(self.executable, self.display, self.home, name=f"start{len(self.starts)}")
        self.starts.append(start)
        start.start(*files)
        return start

    def sockets(self):
        """How many sockets the program holds open."""
        folder = f"/proc/{self.program.pid()}/fd"
        count = 0
        for name in os.listdir(folder):
            try:
                count += os.readlink(os.path.join(folder, name)).startswith("socket:")
            except OSError:
                pass  # closed meanwhile
        return count

    def wait_handing_over(self, before):
        """Waits until the program holds a socket more than the `before` it
        held: its end of the connection of a start handing a file over."""
        wait_for(lambda: self.sockets() > before, "a start connected to the program")

    def expect_exit(self, process, what, code=0):
        found = process.wait_exit()
        if found != code:
            raise WalkError(f"{what} exited with {found}, not {code}")
        if "AddressSanitizer" in process.stderr_text():
            raise WalkError(f"{what}: {process.stderr_text()[-2000:]}")

    def end(self, process, what):
        """Ends `process`, a program holding nothing changed, by SIGTERM."""
        wait_for(lambda: process.catches(signal.SIGTERM), f"{what} to catch SIGTERM")
        process.send_signal(signal.SIGTERM)
        self.expect_exit(process, what)

    def stop(self):
        for process in (self.program, *self.starts):
            process.kill()

    # --- what is on the screen and on disk --------------------------------

    def question(self, title):
        """The question titled `title`, up and active."""
        window = self.desktop.wait_window(title)
        self.desktop.wait_active(title)
        return window

    def answer(self, title, key):
        self.question(title)
        self.desktop.key(key)
        self.desktop.wait_no_window(title)

    def expect_no_window(self, title, why):
        if self.desktop.find_window(title) is not None:
            raise WalkError(f"{title!r} is up {why}")

    def recent_files(self):
        """The files the program opened, from its recent-files list."""
        profile = os.path.join(self.home, ".config", "Marvont-Zub", "CAPTRIX.INI")
        try:
            with open(profile, encoding="utf-8", errors="replace") as text:
                return set(re.findall(r"^File\d+=(.*)$", text.read(), re.MULTILINE))
        except OSError:
            return set()

    def wait_opened(self, name):
        wait_for(lambda: self.path(name) in self.recent_files(), f"{name} opened")

    def unchanged(self, name, fixture):
        with open(self.path(name), "rb") as copy, open(fixture, "rb") as original:
            return copy.read() == original.read()

    # --- what a person does -----------------------------------------------

    def change_region(self):
        """Makes the active region larger ("Region size...", the Edit menu's
        last item)."""
        self.desktop.wait_active(r"Captrix - \S+\s+\(.*\)")
        self.desktop.key("alt+e", "Up", "Return")
        self.question("Resize Region")
        self.desktop.key("alt+n", "ctrl+a")
        self.desktop.type("700")
        self.desktop.key("Tab", "Tab", "ctrl+a")
        self.desktop.type("500")
        self.desktop.key("Return")
        self.desktop.wait_no_window("Resize Region")

    def ask_delete_style(self):
        self.desktop.wait_active(MAIN_TITLE)
        self.desktop.key("alt+e", "d")
        return self.question(DELETE_STYLE)

    def click_close_button(self):
        self.desktop.click_close_button(self.desktop.wait_window(MAIN_TITLE))

    def main_window_minimised(self):
        main = self.desktop.find_window(MAIN_TITLE, shown=False)
        return main is not None and main.is_minimized()


CASES = []


def case(function):
    CASES.append(function)
    return function


@case
def close_button_under_a_regions_save_question(t):
    # The close button while Ctrl+Q's question is up asks nothing new and
    # dismisses nothing: Cancel keeps the region, and the next exit asks
    # again; No ends the program without writing.
    t.start("a.rgn")
    t.change_region()
    t.desktop.key("ctrl+q")
    question = t.question(REGION_QUESTION)
    t.click_close_button()
    if t.question(REGION_QUESTION).id != question.id:
        raise WalkError("the close button asked the question anew")
    t.desktop.key("Escape")
    t.desktop.wait_no_window(REGION_QUESTION)
    t.desktop.wait_active(r"Captrix - a\.rgn.*")
    if not t.program.running():
        raise WalkError("the program ended under its question")
    t.desktop.key("ctrl+q")
    t.answer(REGION_QUESTION, "n")
    t.expect_exit(t.program, "the program")
    if not t.unchanged("a.rgn", REGION_FIXTURE):
        raise WalkError("No wrote the region")


@case
def close_button_and_a_file_under_the_save_as_dialog(t):
    # Yes to an untitled region's question opens Save As; the close button
    # leaves it up. A file handed over meanwhile waits for the close:
    # cancelled at Save As, the close ends, and the file opens here.
    t.start("a.rgn")
    t.desktop.key("ctrl+n")
    t.question("New Region")
    t.desktop.key("Return")
    t.desktop.wait_active(r"Captrix - Region1.*")
    t.change_region()
    t.desktop.key("ctrl+q")
    t.answer(NEW_REGION_QUESTION, "y")
    save_as = t.question(SAVE_AS)
    t.click_close_button()
    start = t.hand_over(t.path("b.rgn"))
    if t.question(SAVE_AS).id != save_as.id:
        raise WalkError("the close button opened Save As anew")
    t.desktop.key("Escape")
    t.desktop.wait_no_window(SAVE_AS)
    t.expect_exit(start, "the start that handed b.rgn over")
    t.wait_opened("b.rgn")
    if not t.program.running():
        raise WalkError("the program ended at a cancelled Save As")
    t.program.kill()


@case
def close_button_and_a_file_under_a_collections_save_question(t):
    # Yes saves the collection and the program ends; the file handed over
    # meanwhile ends open in the next program: the start that brought it.
    t.start("c.efc")
    t.ask_delete_style()
    t.desktop.key("y")
    t.desktop.wait_no_window(DELETE_STYLE)
    t.desktop.key("ctrl+q")
    t.question(COLLECTION_QUESTION)
    t.click_close_button()
    start = t.hand_over(t.path("b.rgn"))
    t.answer(COLLECTION_QUESTION, "y")
    t.expect_exit(t.program, "the program")
    if t.unchanged("c.efc", COLLECTION_FIXTURE):
        raise WalkError("Yes did not save the collection")
    t.wait_opened("b.rgn")
    t.desktop.wait_active(r"Captrix - b\.rgn.*")
    if not start.running():
        raise WalkError("the start holding b.rgn is not the program")
    t.end(start, "the start that became the program")


@case
def a_signal_shows_the_question_minimised_with_the_main_window(t):
    t.start("a.rgn")
    t.change_region()
    t.desktop.key("ctrl+q")
    question = t.question(REGION_QUESTION)
    t.desktop.run("xdotool", "windowminimize", str(t.desktop.find_window(MAIN_TITLE).id))
    wait_for(lambda: t.main_window_minimised() and not question.is_viewable(),
             "the question gone with the minimised main window")
    wait_for(lambda: t.program.catches(signal.SIGTERM), "the program to catch SIGTERM")
    t.program.send_signal(signal.SIGTERM)
    if t.question(REGION_QUESTION).id != question.id:
        raise WalkError("the signal asked the question anew")
    wait_for(lambda: not t.main_window_minimised(), "the main window restored")
    t.answer(REGION_QUESTION, "n")
    t.expect_exit(t.program, "the program")


@case
def a_signal_that_closes_a_dialog_brings_the_main_window_back_with_its_question(t):
    # New Region up over a changed region, the main window minimised: the
    # signal closes the dialog and asks the save question over the main
    # window, shown again; Cancel leaves it shown, and the program runs on.
    t.start("a.rgn")
    t.change_region()
    t.desktop.key("ctrl+n")
    dialog = t.question("New Region")
    t.desktop.run("xdotool", "windowminimize", str(t.desktop.find_window(MAIN_TITLE).id))
    wait_for(lambda: t.main_window_minimised() and not dialog.is_viewable(),
             "New Region gone with the minimised main window")
    wait_for(lambda: t.program.catches(signal.SIGTERM), "the program to catch SIGTERM")
    t.program.send_signal(signal.SIGTERM)
    t.question(REGION_QUESTION)
    t.expect_no_window("New Region", "under the save question")
    wait_for(lambda: not t.main_window_minimised(), "the main window shown with its question")
    t.desktop.key("Escape")
    t.desktop.wait_no_window(REGION_QUESTION)
    t.desktop.wait_active(r"Captrix - a\.rgn.*")
    if t.main_window_minimised() or not t.program.running():
        raise WalkError("Cancel left the main window minimised or the program ended")
    t.desktop.key("ctrl+q")
    t.answer(REGION_QUESTION, "n")
    t.expect_exit(t.program, "the program")


@case
def a_session_handed_over_under_the_delete_style_question(t):
    # The start ends at once; the session waits until Delete style is
    # answered, then asks its own question, whose Yes closes the collection.
    t.start("c.efc")
    t.ask_delete_style()
    start = t.hand_over(t.path("s.cpx"))
    t.expect_exit(start, "the start that handed the session over")
    t.expect_no_window(SESSION_QUESTION, "while Delete style is asked")
    t.answer(DELETE_STYLE, "n")
    t.answer(SESSION_QUESTION, "y")
    t.wait_opened("b.rgn")
    t.desktop.wait_active(r"Captrix - b\.rgn.*")
    t.end(t.program, "the program")


@case
def a_session_handed_over_under_a_message_box(t):
    # File > Close session asks whether to close every file.
    t.start("c.efc")
    t.desktop.key("alt+f", "l")
    t.question(CLOSE_SESSION_BOX)
    start = t.hand_over(t.path("s.cpx"))
    t.expect_exit(start, "the start that handed the session over")
    t.expect_no_window(SESSION_QUESTION, "over the message box")
    t.answer(CLOSE_SESSION_BOX, "n")
    # No keeps the collection open beside the session's region.
    t.answer(SESSION_QUESTION, "n")
    t.wait_opened("b.rgn")
    t.end(t.program, "the program")


@case
def a_file_handed_over_under_the_session_question(t):
    # File > Open session, with a document open, asks whether to close it.
    t.start("c.efc")
    # "Op&en session" shares its mnemonic with "&Exit": it is only selected.
    t.desktop.key("alt+f", "e", "Return")
    Walk.run_file_dialog(t, SESSION_QUESTION, t.path("s.cpx"))
    t.question(SESSION_QUESTION)
    start = t.hand_over(t.path("a.rgn"))
    t.expect_exit(start, "the start that handed a.rgn over")
    if t.path("a.rgn") in t.recent_files():
        raise WalkError("a.rgn opened under the session question")
    t.answer(SESSION_QUESTION, "Escape")
    t.wait_opened("a.rgn")
    t.desktop.wait_active(r"Captrix - a\.rgn.*")
    t.end(t.program, "the program")


@case
def a_session_handed_over_under_a_signals_save_question(t):
    # SIGTERM asks about the changed region; the session handed over then
    # waits for the close. No ends the program without writing, and the
    # start that brought the session becomes the program with its region.
    t.start("a.rgn")
    t.change_region()
    wait_for(lambda: t.program.catches(signal.SIGTERM), "the program to catch SIGTERM")
    t.program.send_signal(signal.SIGTERM)
    t.question(REGION_QUESTION)
    sockets = t.sockets()
    start = t.hand_over(t.path("s.cpx"))
    t.wait_handing_over(sockets)
    t.answer(REGION_QUESTION, "n")
    t.expect_exit(t.program, "the program")
    if not t.unchanged("a.rgn", REGION_FIXTURE):
        raise WalkError("No wrote the region")
    t.wait_opened("b.rgn")
    t.desktop.wait_active(r"Captrix - b\.rgn.*")
    if not start.running():
        raise WalkError("the start holding the session is not the program")
    t.end(start, "the start that became the program")


@case
def a_signal_under_a_starts_can_not_open_box(t):
    # The start's report of a file it cannot open is up: one SIGTERM ends
    # the program, without the Welcome dialog a start without files shows.
    t.program.start("missing.rgn")
    t.question("Open Region")
    wait_for(lambda: t.program.catches(signal.SIGTERM), "the program to catch SIGTERM")
    t.program.send_signal(signal.SIGTERM)
    t.expect_exit(t.program, "the program")


@case
def a_signal_under_a_sessions_second_can_not_open_box(t):
    # A session named at start lists three regions that are not there. The
    # first record's report answered, one SIGTERM under the second ends the
    # program: the third record is neither opened nor reported.
    with open(t.path("gone.cpx"), "wb") as session:
        session.write(session_bytes(*(t.path(f"gone{i}.rgn") for i in range(3))))
    t.program.start("gone.cpx")
    first = t.question("Open Region")
    t.desktop.key("Return")
    second = t.desktop.wait_window("Open Region", besides=(first,))
    wait_for(lambda: (t.desktop.active_window() or first).id == second.id,
             "the second report to be active")
    wait_for(lambda: t.program.catches(signal.SIGTERM), "the program to catch SIGTERM")
    t.program.send_signal(signal.SIGTERM)
    t.expect_exit(t.program, "the program")


@case
def a_missing_file_handed_over_is_reported_as_at_a_first_start(t):
    # The start ends at once; the running window reports the file it
    # cannot open, by its full path, as a first start does.
    t.start("a.rgn")
    start = t.hand_over("./missing.rgn")
    t.expect_exit(start, "the start that handed missing.rgn over")
    t.question("Open Region")
    t.answer("Open Region", "Return")
    t.desktop.wait_active(r"Captrix - a\.rgn.*")
    t.end(t.program, "the program")


@case
def the_close_button_under_a_report_is_ignored(t):
    # A handed file's "Can not open file" report is up: the main window's
    # close button does nothing, as the desktop ignores a close on a window
    # a modal box disables, and nothing is kept for later. Dragging the
    # report aside, which the window manager does after it has sent the
    # close, orders the close before the answer. Once the report is
    # answered the program runs on, and the close button then ends it.
    t.start("a.rgn")
    start = t.hand_over("./missing.rgn")
    t.expect_exit(start, "the start that handed missing.rgn over")
    close_ignored_under(t, "Open Region", "the report")
    t.answer("Open Region", "Return")
    t.desktop.wait_active(r"Captrix - a\.rgn.*")
    # A round trip through the program: its Help menu opens and closes.
    t.desktop.key("alt+h")
    wait_for(t.desktop.popup_shown, "the Help menu to open")
    t.desktop.key("Escape")
    wait_for(lambda: not t.desktop.popup_shown(), "the Help menu to close")
    if not t.program.running():
        raise WalkError("the close button under the report ended the program once answered")
    t.click_close_button()
    t.expect_exit(t.program, "the program")


@case
def the_close_button_under_the_effects_list_is_ignored(t):
    # The Effects List of a collection's style is up with an effect added:
    # the main window's close button closes nothing, asks nothing and is
    # not kept. OK then gives the style its new list, and the program runs
    # on; c.efc is as it was until the close button, clicked again, asks
    # about the changed collection, whose Yes writes it.
    t.start("c.efc")
    t.desktop.key("ctrl+e")
    t.question(EFFECTS_LIST)
    # "add &Above": the chooser's first kind, taken with Return.
    t.desktop.key("alt+a")
    t.answer("Select Effect", "Return")
    t.desktop.wait_active(EFFECTS_LIST)
    close_ignored_under(t, EFFECTS_LIST, "the Effects List")
    t.expect_no_window(COLLECTION_QUESTION, "under the Effects List")
    # OK, with the list focused so that Return is the dialog's.
    t.desktop.key("alt+n", "Return")
    t.desktop.wait_no_window(EFFECTS_LIST)
    t.desktop.wait_active(r"Captrix - c\.efc.*")
    t.desktop.key("alt+h")
    wait_for(t.desktop.popup_shown, "the Help menu to open")
    t.desktop.key("Escape")
    wait_for(lambda: not t.desktop.popup_shown(), "the Help menu to close")
    if not t.program.running() or not t.unchanged("c.efc", COLLECTION_FIXTURE):
        raise WalkError("the close button under the Effects List ended the program or wrote "
                        "the collection once the list was answered")
    t.click_close_button()
    t.answer(COLLECTION_QUESTION, "y")
    t.expect_exit(t.program, "the program")
    if t.unchanged("c.efc", COLLECTION_FIXTURE):
        raise WalkError("the style's new effects list was lost: Yes wrote c.efc unchanged")


def close_ignored_under(t, title, what):
    """The main window's close button while the modal box titled `title` is
    up: the box stays, the same window, and the program runs. Dragging the
    box aside, which the window manager does after it has sent the close,
    orders the close before what the case does next."""
    box = t.question(title)
    t.click_close_button()
    t.desktop.drag_title_bar(box, 40, 40)
    if t.question(title).id != box.id or not t.program.running():
        raise WalkError(f"the close button under {what} closed it or ended the program")


@case
def a_file_and_a_signal_under_a_refused_save_as(t):
    # Save As of b.rgn onto a.rgn, which the other window holds, is refused
    # with a message over the Save As dialog. A file handed over meanwhile
    # waits for both; a signal then ends the program, writing nothing.
    t.start("a.rgn")
    start = t.hand_over(t.path("b.rgn"))
    t.expect_exit(start, "the start that handed b.rgn over")
    t.desktop.wait_active(r"Captrix - b\.rgn.*")
    t.desktop.key("shift+F2")
    dialog = t.question(SAVE_AS)
    t.desktop.key("ctrl+a")
    t.desktop.type(t.path("a.rgn"))
    t.desktop.close_completion_list(dialog)
    t.desktop.key("Return")
    refusal = t.desktop.wait_window(SAVE_AS, besides=(dialog,))
    wait_for(lambda: (t.desktop.active_window() or dialog).id == refusal.id,
             "the refusal to be active")
    second = t.hand_over(t.path("c.efc"))
    t.expect_exit(second, "the start that handed c.efc over")
    if t.path("c.efc") in t.recent_files():
        raise WalkError("c.efc opened under the refusal")
    wait_for(lambda: t.program.catches(signal.SIGTERM), "the program to catch SIGTERM")
    t.program.send_signal(signal.SIGTERM)
    t.expect_exit(t.program, "the program")
    for name in ("a.rgn", "b.rgn"):
        if not t.unchanged(name, REGION_FIXTURE):
            raise WalkError(f"{name} was written")


def run(args):
    display = XDisplay(args.work_dir)
    failed = []
    try:
        display.start()
        for function in CASES:
            if args.only and not re.search(args.only, function.__name__):
                continue
            begun = time.monotonic()
            t = Case(args.program, display, args.work_dir, function.__name__)
            try:
                function(t)
                print(f"ok   {function.__name__} ({time.monotonic() - begun:.1f} s)", flush=True)
            except Exception as error:  # each failure is reported with the screen
                failed.append(function.__name__)
                print(f"FAIL {function.__name__}: {error}", flush=True)
                traceback.print_exc()
                shot = os.path.join(t.home, "failure.png")
                t.desktop.save_screenshot(shot)
                print(f"screenshot: {shot}")
                for process in (t.program, *t.starts):
                    print(f"{process.name}'s standard error (last lines):")
                    print("\n".join(process.stderr_text().splitlines()[-20:]))
            finally:
                t.stop()
    finally:
        display.stop()
    print("failed: " + ", ".join(failed) if failed else "all cases passed")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the captrix executable")
    parser.add_argument("--work-dir", required=True, help="emptied, then holds the run's files")
    parser.add_argument("--only", help="runs the cases whose name this pattern finds")
    args = parser.parse_args()
    missing = missing_tools()
    if missing:
        print(f"missing tools: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1
    if os.path.exists(args.work_dir):
        shutil.rmtree(args.work_dir)
    os.makedirs(args.work_dir)
    args.work_dir = os.path.abspath(args.work_dir)
    args.program = os.path.abspath(args.program)
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
