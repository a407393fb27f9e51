#!/usr/bin/python3
"""The Qt windows as a screen reader reads them through AT-SPI, from this process: the built
program dbsettings on program folders of its own, in a real X server, with Qt's accessibility
on and a private D-Bus session, where the accessibility bus starts on demand. Each control's
name, role and state are compared with the windows' shared descriptions (printed by
dbs_reader_expectations); the save question of OK must be an alert with its text.
    accessibility.py PROGRAM EXPECTATIONS
Run inside xvfb-run and dbus-run-session. Prints what it reads."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi, GLib

program, expectations_program = sys.argv[1:3]
expected = json.loads(subprocess.run([expectations_program], check=True, stdout=subprocess.PIPE)
                      .stdout.decode('utf-8'))

# How long a window may take to appear, or a program to end, on a loaded machine.
BOUND = 60.0

# The roles that Qt gives the controls' kinds.
ROLES = {
    'Label': pyatspi.ROLE_LABEL,
    'GroupBox': pyatspi.ROLE_PANEL,
    'Edit': pyatspi.ROLE_TEXT,
    'PasswordEdit': pyatspi.ROLE_PASSWORD_TEXT,
    'SpinEdit': pyatspi.ROLE_SPIN_BUTTON,
    'Button': pyatspi.ROLE_PUSH_BUTTON,
    'Panel': pyatspi.ROLE_FRAME,
}
# The states that the windows decide; the others are the toolkit's own.
DECIDED = {
    pyatspi.STATE_ENABLED: 'enabled',
    pyatspi.STATE_IS_DEFAULT: 'default',
    pyatspi.STATE_FOCUSED: 'focused',
}

QUESTION = ('Provedené změny jsou nevratné !!!\n\nJejich nesprávné zadání může způsobit '
            'nefunkčnost celého programu !\n\nChcete přesto pokračovat ?')
YES_NO = 1 | 2

failures = []


def check(what, found, wanted):
    if found != wanted:
        failures.append(what)
        print(f'FAIL: {what}\n  read:     {found}\n  expected: {wanted}')


def wait_for(what, probe, app=None):
    """Polls probe until it gives something, within the bound; names the application's windows
    when it does not. What was read of the application before is read again."""
    end = time.monotonic() + BOUND
    while time.monotonic() < end:
        if app:
            app.clear_cache()
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    windows = [(w.getRoleName(), w.name) for w in children(app)] if app else []
    raise SystemExit(f'FAIL: no {what} within {BOUND:.0f} s; the windows: {windows}')


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def reading(node):
    states = node.getState()
    decided = tuple(sorted(name for state, name in DECIDED.items() if states.contains(state)))
    return (node.name, node.getRoleName(), decided)


def shown_controls(window):
    """What a reader walks: every showing object below the window."""
    return [c for c in descendants(window) if c.getState().contains(pyatspi.STATE_SHOWING)]


def print_readings(title, window, controls):
    print(f'{title}: {window.name!r} {window.getRoleName()}')
    for control in controls:
        states = sorted(pyatspi.stateToString(s) for s in control.getState().getStates())
        print(f'  {control.name!r} {control.getRoleName()} {" ".join(states)}')


def top_level(app, role, name):
    for window in children(app):
        try:
            if window.getRole() == role and window.name == name:
                return window
        except GLib.GError:  # a window that went while the application was walked
            pass
    return None


def holds_focus(window):
    """Whether one of the window's controls has the focus: a window shows with the focus on one
    of them, which has it once the window is active."""
    return window.getState().contains(pyatspi.STATE_ACTIVE) and any(
        c.getState().contains(pyatspi.STATE_FOCUSED) for c in descendants(window))


def focused_top_level(app, role, name):
    window = top_level(app, role, name)
    return window if window is not None and holds_focus(window) else None


def application(process):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == process.pid:
                return app
        except GLib.GError:  # an application that went while the desktop was walked
            pass
    return None


def button(controls, name):
    return next(c for c in controls if c.name == name and c.getRole() == pyatspi.ROLE_PUSH_BUTTON)


def press(control):
    action = control.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index('Press'))


def to_suite(text):
    return text.replace('\n', '\r\n').encode('cp1250')


def component(name):
    return next(c for c in expected['settings']['controls'] if c['component'] == name)


def program_folder(work, case):
    """A program folder: "Bin" on or off, the client library beside the program or not."""
    folder = os.path.join(work, re.sub('[^a-z]+', '-', case['title'].lower()))
    os.mkdir(folder)
    shutil.copy(program, os.path.join(folder, 'dbsettings'))
    with open(os.path.join(folder, 'dbsettings.ini'), 'wb') as f:
        f.write(to_suite(f'[Ini]\nSekce=Účty\nBin={int(case["bin"])}\n'))
    with open(os.path.join(folder, 'DB.ini'), 'wb') as f:
        f.write(to_suite('[Účty]\nHost=stary\nUser=uživatel\nDatabase=sklad\n'))
    if case['client library']:
        open(os.path.join(folder, 'libmysqlclient.so'), 'wb').close()
    return folder


def expected_settings(case):
    """What a reader must find in the settings window of the case, from its description."""
    wanted = []
    for control in expected['settings']['controls']:
        if control['bin']:
            enabled = case['bin']
        elif control['component'] == 'BitBtn_Test_Pripojeni':
            # "&Test připojení" is offered where the client library lies beside the program.
            enabled = case['client library']
        else:
            enabled = True
        decided = ['enabled'] if enabled else []
        if control['default']:
            decided.append('default')
        if control['focus']:
            decided.append('focused')
        role = Atspi.role_get_name(ROLES[control['kind']])
        wanted.append((control['name'], role, tuple(sorted(decided))))
    return sorted(wanted)


def start(folder):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_QPA_PLATFORM='xcb')
    return subprocess.Popen([os.path.join(folder, 'dbsettings')], cwd='/', env=env)


def focus_window(caption):
    """Gives the window the input focus, as a window manager would; Xvfb has none. X may name
    the window in Latin-1, so it is found by its caption up to the first letter outside ASCII."""
    pattern = '^' + re.escape(re.match('[ -~]*', caption).group())
    subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', pattern,
                    'windowfocus', '--sync'], check=True, timeout=BOUND)


def read_settings_window(work, case, then=None):
    """Reads the settings window of the case, then does what then does with it, then presses
    Storno, which ends the program without writing."""
    folder = program_folder(work, case)
    before = open(os.path.join(folder, 'DB.ini'), 'rb').read()
    process = start(folder)
    try:
        app = wait_for('application on the accessibility bus', lambda: application(process))
        caption = expected['settings']['caption']
        window = wait_for('settings window',
                          lambda: top_level(app, pyatspi.ROLE_DIALOG, caption), app)
        focus_window(caption)
        wait_for('focus in the settings window', lambda: holds_focus(window), app)
        controls = shown_controls(window)
        print_readings(f'settings window, {case["title"]}', window, controls)
        check(f'the settings window, {case["title"]}', sorted(reading(c) for c in controls),
              expected_settings(case))
        if then:
            then(app, window)
        press(button(controls, component('BitBtn_Storno')['name']))
        process.wait(timeout=BOUND)
        check(f'DB.ini after Storno, {case["title"]}',
              open(os.path.join(folder, 'DB.ini'), 'rb').read(), before)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def read_save_question(app, settings):
    """OK asks before it saves; "&Ne" goes back to the settings window."""
    press(button(descendants(settings), component('BitBtn_Ok')['name']))
    caption = expected['kinds']['0']  # OK asks with a warning
    alert = wait_for('save question with the focus',
                     lambda: focused_top_level(app, pyatspi.ROLE_ALERT, caption), app)
    controls = shown_controls(alert)
    print_readings('save question', alert, controls)
    buttons = [b['name'] for b in expected['buttons'] if b['bit'] & YES_NO]
    assert len(buttons) == 2
    # The first button has the focus; Enter presses it, so it is the default button too.
    wanted = [(QUESTION, 'label', ('enabled',)), ('', 'image', ('enabled',))]
    wanted += [(name, 'push button', ('default', 'enabled', 'focused') if i == 0 else ('enabled',))
               for i, name in enumerate(buttons)]
    check('the save question', sorted(reading(c) for c in controls), sorted(wanted))
    press(button(controls, buttons[1]))
    wait_for('end of the save question',
             lambda: top_level(app, pyatspi.ROLE_ALERT, caption) is None, app)


work = tempfile.mkdtemp(prefix='dbsettings-a11y-')
try:
    read_settings_window(work, {'title': 'Bin off', 'bin': False, 'client library': False},
                         then=read_save_question)
    read_settings_window(work, {'title': 'Bin on, client library', 'bin': True,
                                'client library': True})
finally:
    shutil.rmtree(work)
if failures:
    sys.exit(1)
print('all readings as described')
