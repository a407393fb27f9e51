#!/usr/bin/env python3
"""Ctrl-C (and a kill) at the password prompt of dbsettings-cli set --password-stdin, on a real
pseudo-terminal: the program ends by the signal, the terminal has its echo back, and nothing
was written.

    password-prompt-signal.py DBSETTINGS-CLI WORK-FOLDER
"""
import os
import pty
import select
import shutil
import signal
import sys
import termios
import time

cli, work = sys.argv[1], sys.argv[2]


def read_until(fd, wanted, seconds=30):
    seen = b""
    end = time.monotonic() + seconds
    while wanted not in seen:
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            sys.exit(f"no {wanted!r} on the terminal, only {seen!r}")
        seen += os.read(fd, 1024)
    return seen


def echo_of(terminal):
    return bool(termios.tcgetattr(terminal)[3] & termios.ECHO)


failures = []
for name, end in [("Ctrl-C", lambda fd, pid: os.write(fd, b"\x03")),
                  ("SIGTERM", lambda fd, pid: os.kill(pid, signal.SIGTERM))]:
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    files = {
        "dbsettings.ini": b"[Ini]\r\nBin=0\r\n",
        "DB.ini": b"[Datab\xe1ze]\r\nHost=db\r\nDatabase=sklad\r\n",
    }
    for file, data in files.items():
        with open(os.path.join(work, file), "wb") as out:
            out.write(data)
    pid, master = pty.fork()
    if pid == 0:
        os.execv(cli, [cli, "--folder", work, "set", "--password-stdin", "Host=jinde"])
    read_until(master, "Heslo: ".encode())
    terminal = os.open(os.readlink(f"/proc/{pid}/fd/0"), os.O_RDWR | os.O_NOCTTY)
    if echo_of(terminal):
        failures.append(f"{name}: the echo is on while the password is typed")
    end(master, pid)
    _, status = os.waitpid(pid, 0)
    if not (os.WIFSIGNALED(status) and os.WTERMSIG(status) in (signal.SIGINT, signal.SIGTERM)):
        failures.append(f"{name}: the program did not end by the signal (status {status})")
    if not echo_of(terminal):
        failures.append(f"{name}: the terminal was left without echo")
    for file, data in files.items():
        with open(os.path.join(work, file), "rb") as written:
            if written.read() != data:
                failures.append(f"{name}: {file} was written")
    if os.path.exists(os.path.join(work, "DB.dat")):
        failures.append(f"{name}: a password file was written")
    os.close(terminal)
    os.close(master)

print("\n".join(failures) or "the echo came back after Ctrl-C and SIGTERM")
sys.exit(1 if failures else 0)
