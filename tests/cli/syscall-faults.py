#!/usr/bin/env python3
"""A fault at one system call at a time of dbsettings-cli: `show --json` (a read) and `set` (a
save) of all three files, each under strace, which makes the Nth call of one system call fail
(ENOSPC, EIO, EACCES; ENOLCK for the lock calls) or kills the program there. The system calls
and how often each is made are taken from strace -c of an undisturbed run, so that a change of
the code's calls changes the matrix rather than breaking it. Of each system call's calls those
after the program's start (the loader's and the locale's calls come before the first one that
names the suite's folder) are taken: all when few, else the first, the last and some between.

After each fault:
  - every file is wholly the old or wholly the new one, byte for byte;
  - the program ended with exit code 3 and a Czech message that holds the system's text of the
    error, or with exit code 0 and every file new (a save), or every value true (a read);
  - a read printed the true values or, with exit code 3, none;
  - the next undisturbed save gives exactly the files of an undisturbed save and leaves nothing
    beside them but lock files (.<name>.dbsettings.lock), and a read then shows its values.

    syscall-faults.py [--sample N] [--jobs N] [--wine-prefix PREFIX] CLI WORK

WORK is made anew. With --wine-prefix, CLI is dbsettings-cli.exe, run under Wine in PREFIX (made
when missing, kept), and faults go into the Wine process and into its wineserver. Prints one
line per failure and the figures per command, system call and fault; exit code 0 when every
failure is one of the KNOWN below, 1 otherwise, 77 where strace is missing or cannot trace.
"""
import argparse
import concurrent.futures
import errno
import fnmatch
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

# The suite's folder before the save: an application INI file without the keys that a save adds,
# a database INI file with a section of another program, a password file.
OLD_APP_INI = b"[Ini]\r\nSekce=Db\r\nBin=1\r\n"
OLD_DB_INI = (b"[Tisk]\r\nTiskarna=A\r\n[Db]\r\nHost=stary\r\nUser=ucetni\r\nDatabase=sklad\r\n"
              b"MaxSegmentSQL=131072\r\nMinZip=65536\r\n")
OLD_PASSWORD = "stare-heslo"
# The save, which changes every file.
SET_ARGUMENTS = ["set", "--password-stdin", "Host=novy", "User=skladnik", "Database=archiv",
                 "MaxSegmentSQL=200000", "MinZip=70000"]
NEW_PASSWORD = "nove-heslo"
SHOW_ARGUMENTS = ["show", "--json"]
FILES = ["dbsettings.ini", "DB.ini", "DB.dat"]

LOCK_CALLS = {"flock", "fcntl", "fcntl64"}
ERRORS = ["ENOSPC", "EIO", "EACCES"]
LOCK_ERRORS = ["ENOLCK", "EIO"]
# Calls that touch no file: memory, signals, threads, the process's own ids and clocks, its end.
NO_FILE_CALLS = {
    "mmap", "munmap", "mprotect", "mremap", "madvise", "brk", "futex", "rt_sigaction",
    "rt_sigprocmask", "rt_sigreturn", "rt_sigtimedwait", "sigaltstack", "getpid", "gettid",
    "getppid", "getuid", "geteuid", "getgid", "getegid", "exit_group", "exit", "set_robust_list",
    "set_tid_address", "rseq", "prlimit64", "arch_prctl", "getrandom", "uname", "clock_gettime",
    "clock_nanosleep", "nanosleep", "sched_yield", "sched_getaffinity", "execve", "clone",
    "clone3", "wait4", "kill", "tgkill", "poll", "ppoll", "select", "pselect6",
}
DATA_CALLS = {"read", "write", "readv", "writev", "pread64", "pwrite64", "preadv", "pwritev",
              "recvmsg", "sendmsg", "recvfrom", "sendto"}
CZECH_LETTERS = set("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ")
WINE = os.environ.get("DBS_WINE") or "wine"
# What Wine says when a fault hits its own talk with the wineserver rather than a file.
WINE_CLIENT_ERROR = "wine client error"
# The sentence for a folder where this user may not make the lock file (EACCES at its making).
FOLDER_REFUSES_NEW_FILES = "nesmí tento uživatel vytvářet soubory"
LOCK_FILE = re.compile(r"^\..+\.dbsettings\.lock$")

# Failures known of the code as it is, each with its reason: (command, system call, fault,
# problem) as shell patterns. They are listed but do not fail the test.
KNOWN = [
    # Under Wine a failed stat on the way to a file left the file's type unknown, said as a pipe
    # or device; GetFileType's own failure is now told apart (not seen since), but Wine's calls
    # vary from run to run.
    (("set", "newfstatat", "*", "exit 3, the message lacks the system's error: *není obyčejný "
      "soubor*"),
     "under Wine a failed stat is reported as a pipe or device in the file's place"),
]


def known_reason(command, call, fault, problem):
    for pattern, reason in KNOWN:
        if all(fnmatch.fnmatchcase(value, part)
               for value, part in zip((command, call, fault, problem), pattern)):
            return reason
    return None


class Program:
    """dbsettings-cli run directly; strace runs it."""

    # Whether a run may make fewer calls than the counted one, so that a fault meant for the
    # Nth call never comes: the run is then judged as an undisturbed one.
    calls_vary = False

    server = None
    # Whether only the calls that name the suite's folder or one of its files are faulted.
    folder_calls_only = False

    def __init__(self, cli):
        self.cli = cli
        self.env = dict(os.environ, LC_ALL="C.UTF-8")

    def command(self, folder, arguments):
        return [self.cli, "--folder", self.folder_name(folder)] + arguments

    def folder_name(self, folder):
        return folder

    def holds_error(self, message, fault):
        # A folder that refuses the lock file to this user is said in its own words.
        return self.holds_system_text(message, fault) or (
            fault == "EACCES" and FOLDER_REFUSES_NEW_FILES in message)

    def holds_system_text(self, message, fault):
        return os.strerror(getattr(errno, fault)) in message


class WineProgram(Program):
    """dbsettings-cli.exe under Wine, in a prefix whose wineserver this script starts and keeps
    for all runs; strace runs the Wine process or, attached, that wineserver. Only the calls on
    the suite's folder and its files: the Wine process's other calls are mostly its talk with
    the wineserver, and a fault there ends Wine itself ("wine client error")."""

    folder_calls_only = True
    # Wine's threads and its talk with the wineserver vary a little from run to run.
    calls_vary = True

    def __init__(self, cli, prefix):
        super().__init__(cli)
        # Wine takes its ANSI code page from the locale: 1250, as on the suite's Czech Windows.
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="cs_CZ.UTF-8")
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            shutil.rmtree(prefix, ignore_errors=True)
            os.makedirs(prefix)
            subprocess.run([WINE, "wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True, timeout=300)
            subprocess.run(["wineserver", "-w"], env=self.env, check=True, timeout=300)
        self.start_server()

    def start_server(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=60)
        self.server = subprocess.Popen(["wineserver", "-f", "-p"], env=self.env)
        # Ready once a program can start.
        subprocess.run([WINE, "cmd", "/c", "rem"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)

    def server_alive(self):
        if self.server.poll() is None:
            return True
        self.start_server()
        return False

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=60)
        self.server.wait(timeout=60)

    def command(self, folder, arguments):
        return [WINE, self.cli, "--folder", self.folder_name(folder)] + arguments

    def folder_name(self, folder):
        # Wine's drive Z: is the root.
        return "Z:" + folder.replace("/", "\\")

    def holds_system_text(self, message, fault):
        # The Windows error code and the system's text for it.
        return re.search(r"\b\d+: \S", message) is not None


def run(program, folder, arguments, stdin, strace=(), in_server=False):
    """The program, or under strace with the options STRACE (on the program, or attached to
    the wineserver when IN_SERVER). dbsettings-cli never ends with exit code 1 without a word
    but Wine does, now and then under load, when it fails to start a program at all: such a
    start is tried again."""
    done = run_once(program, folder, arguments, stdin, strace, in_server)
    if program.server and done.returncode == 1 and not done.stderr.strip():
        done = run_once(program, folder, arguments, stdin, strace, in_server)
    return done


def run_once(program, folder, arguments, stdin, strace, in_server):
    command = program.command(folder, arguments)
    strace = [option for option in strace if option != "-qq"]
    if strace and not in_server:
        command = ["strace", "-f", "-qq"] + strace + command
    if not in_server or not strace:
        return finished(command, stdin, program.env)
    tracer = subprocess.Popen(["strace", "-f", "-p", str(program.server.pid)] + strace,
                              stderr=subprocess.PIPE, text=True)
    # strace says when it is attached; its other words are not wanted.
    said = tracer.stderr.readline()
    if "attached" not in said:
        tracer.communicate(timeout=60)
        sys.exit(f"strace cannot attach to the wineserver: {said.strip()}")
    try:
        return finished(command, stdin, program.env)
    finally:
        tracer.send_signal(signal.SIGINT)
        tracer.communicate(timeout=60)


def finished(command, stdin, env):
    """COMMAND run to its end, its output in files rather than pipes: the processes that Wine
    starts on the way keep the output that they inherited open."""
    with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as errors:
        try:
            done = subprocess.run(command, input=stdin, stdout=output, stderr=errors, env=env,
                                  timeout=60)
        except subprocess.TimeoutExpired:
            errors.write(b"no end within 60 s")
            done = subprocess.CompletedProcess(command, "none (timed out)")
        output.seek(0)
        errors.seek(0)
        done.stdout, done.stderr = output.read(), errors.read()
    return done


def files_of(folder):
    return {name: read_bytes(os.path.join(folder, name)) for name in FILES}


def read_bytes(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except FileNotFoundError:
        return None


def leftovers(folder):
    return sorted(name for name in os.listdir(folder)
                  if name not in FILES and not LOCK_FILE.match(name))


def make_old(program, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "DB.ini"), "wb") as file:
        file.write(OLD_DB_INI)
    with open(os.path.join(folder, "dbsettings.ini"), "wb") as file:
        file.write(OLD_APP_INI)
    done = run(program, folder, ["set", "--password-stdin"], (OLD_PASSWORD + "\n").encode())
    if done.returncode != 0:
        sys.exit(f"the old password could not be saved: {done.stderr.decode(errors='replace')}")
    # The password's save completed the application INI file: back to its old bytes.
    with open(os.path.join(folder, "dbsettings.ini"), "wb") as file:
        file.write(OLD_APP_INI)
    for name in os.listdir(folder):
        if name not in FILES:
            os.remove(os.path.join(folder, name))


class Command:
    def __init__(self, name, arguments, stdin):
        self.name, self.arguments, self.stdin = name, arguments, stdin


SHOW = Command("show", SHOW_ARGUMENTS, b"")
SET = Command("set", SET_ARGUMENTS, (NEW_PASSWORD + "\n").encode())


class Reference:
    """The files and values before and after an undisturbed save."""

    def __init__(self, program, work):
        self.old_folder = os.path.join(work, "old")
        make_old(program, self.old_folder)
        self.old = files_of(self.old_folder)
        self.old_show = shown(run(program, self.old_folder, SHOW.arguments, b""), program,
                              self.old_folder)
        new_folder = os.path.join(work, "new")
        shutil.copytree(self.old_folder, new_folder)
        done = run(program, new_folder, SET.arguments, SET.stdin)
        if done.returncode != 0:
            sys.exit(f"the undisturbed save failed: {done.stderr.decode(errors='replace')}")
        self.new = files_of(new_folder)
        self.new_show = shown(run(program, new_folder, SHOW.arguments, b""), program, new_folder)
        for name in FILES:
            if self.old[name] == self.new[name]:
                sys.exit(f"the undisturbed save did not change {name}")


def shown(done, program, folder):
    if done.returncode != 0:
        sys.exit(f"show failed: {done.stderr.decode(errors='replace')}")
    return values_of(done.stdout, program, folder)


def values_of(output, program, folder):
    """What show --json printed, the folder's name in the paths replaced by FOLDER; None when
    it printed no JSON object."""
    try:
        values = json.loads(output)
    except ValueError:
        return None
    if not isinstance(values, dict):
        return None
    name = program.folder_name(folder)
    return {key: value.replace(name, "FOLDER") if isinstance(value, str) else value
            for key, value in values.items()}


def traced_calls(program, work, command, folder, in_server):
    """For each system call: the numbers (from 1) of its calls after the program's start (in
    the wineserver: while the program ran) in its first thread, and of those the writes to
    standard output or error."""
    where = "server" if in_server else "program"
    trace = os.path.join(work, f"{command.name}-{where}.trace")
    counts = os.path.join(work, f"{command.name}-{where}.counts")
    for options in (["-c", "-o", counts], ["-y", "-s", "256", "-o", trace]):
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(os.path.join(work, "old"), folder)
        run(program, folder, command.arguments, command.stdin, options, in_server)
    listed = set()
    with open(counts) as file:
        for line in file:
            fields = line.split()
            if len(fields) >= 5 and fields[0][0].isdigit() and fields[-1] != "total":
                listed.add(fields[-1])
    seen, started, calls, output, first = {}, in_server, {}, {}, None
    call_line = re.compile(r"^(\d+)\s+(\w+)\((.*)")
    with open(trace, errors="replace") as file:
        for line in file:
            found = call_line.match(line)
            if not found:
                continue
            thread, name, arguments = found.groups()
            first = first or thread
            # strace counts the calls of each thread.
            if thread != first:
                continue
            seen[name] = seen.get(name, 0) + 1
            # The program's own arguments name the folder too.
            started = started or (name != "execve" and folder in line)
            if not started or name in NO_FILE_CALLS or name not in listed:
                continue
            if program.folder_calls_only and folder not in named(name, arguments):
                continue
            calls.setdefault(name, []).append(seen[name])
            if name in ("write", "writev") and re.match(r"[12],", arguments):
                output.setdefault(name, set()).add(seen[name])
    return calls, output


def named(call, arguments):
    """The files that a call names in the first of its ARGUMENTS as strace -y prints them (the
    first two unless the second is the data that it reads or writes)."""
    first = re.match(r'\s*((?:\w+)?<[^>]*>|"[^"]*")?(?:[^,]*, ((?:\w+)?<[^>]*>|"[^"]*"))?',
                     arguments)
    names = [first.group(1) or ""]
    if call not in DATA_CALLS:
        names.append(first.group(2) or "")
    return " ".join(names)


def sample(numbers, size):
    """SIZE of NUMBERS spread evenly, the first and the last among them."""
    if len(numbers) <= size:
        return list(numbers)
    if size == 1:
        return [numbers[len(numbers) // 2]]
    return sorted({numbers[(len(numbers) - 1) * step // (size - 1)] for step in range(size)})


def check_case(program, reference, work, command, in_server, call, number, fault, output_call):
    """The problems of one fault, as a list of short texts."""
    where = "server-" if in_server else ""
    folder = os.path.join(work, "cases", f"{command.name}-{where}{call}-{number}-{fault}")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(reference.old_folder, folder)
    action = "signal=KILL" if fault == "KILL" else f"error={fault}"
    done = run(program, folder, command.arguments, command.stdin,
               ["-qq", "-o", "/dev/null", "-e", f"trace={call}",
                "-e", f"inject={call}:{action}:when={number}"], in_server)
    if in_server and not program.server_alive() and fault != "KILL":
        problems_of_server = ["the wineserver ended"]
    else:
        problems_of_server = []
    problems = problems_of_server
    files = files_of(folder)
    for name in FILES:
        if files[name] not in (reference.old[name], reference.new[name]):
            problems.append(f"{name} neither old nor new")
    code = done.returncode
    killed = code in (-9, 128 + 9)
    message = done.stderr.decode(errors="replace").strip()
    if fault == "KILL" and in_server:
        pass  # The program ends as it may when its wineserver is killed.
    elif fault == "KILL" and (killed or not program.calls_vary):
        if not killed:
            problems.append(f"not killed: exit {code}")
    elif code == 3:
        if not output_call:
            if not CZECH_LETTERS & set(message):
                problems.append(f"exit 3 without a Czech message: {message!r}")
            elif not program.holds_error(message, fault):
                problems.append(f"exit 3, the message lacks the system's error: {message!r}")
        if command is SHOW and done.stdout.strip():
            problems.append("exit 3 with values printed")
    elif code == 0:
        if command is SET and files != reference.new:
            problems.append("exit 0, not every file new")
        if command is SHOW:
            values = values_of(done.stdout, program, folder)
            if values is None:
                problems.append("exit 0 without values printed")
            elif values != reference.old_show:
                problems.append(f"exit 0 with other values: "
                                f"{different(values, reference.old_show)}")
    elif WINE_CLIENT_ERROR in message and program.server:
        pass  # Wine itself ended: the fault hit its talk with the wineserver.
    else:
        problems.append(f"exit {code}: {message[:160]!r}")
    if command is SHOW and files != reference.old:
        problems.append("a read changed a file")
    again = run(program, folder, SET.arguments, SET.stdin)
    if again.returncode != 0:
        problems.append(f"the next save: exit {again.returncode}: "
                        f"{again.stderr.decode(errors='replace').strip()[:160]!r}")
    elif files_of(folder) != reference.new:
        problems.append("the next save gave other files")
    left = leftovers(folder)
    if left:
        problems.append(f"left beside the files: {' '.join(left)}")
    after = run(program, folder, SHOW.arguments, b"")
    if after.returncode != 0 or values_of(after.stdout, program, folder) != reference.new_show:
        problems.append("show after the next save: other values")
    shutil.rmtree(folder, ignore_errors=True)
    return problems


def different(values, expected):
    """The keys whose values differ from EXPECTED, with the values printed."""
    return ", ".join(f"{key}={values.get(key)!r}" for key in expected
                     if values.get(key) != expected[key])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sample", type=int, default=12,
                        help="the calls of each system call to fault at most")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--wine-prefix", help="CLI is dbsettings-cli.exe, run in this prefix")
    parser.add_argument("cli")
    parser.add_argument("work")
    arguments = parser.parse_args()
    if not shutil.which("strace"):
        print("SKIPPED: no strace (scripts/install-deps.sh installs it)")
        return 77
    traced = subprocess.run(["strace", "-qq", "-o", "/dev/null", "true"], capture_output=True,
                            text=True)
    if traced.returncode != 0:
        print(f"SKIPPED: strace cannot trace here: {traced.stderr.strip()}")
        return 77
    work = os.path.abspath(arguments.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "cases"))
    if arguments.wine_prefix:
        program = WineProgram(arguments.cli, os.path.abspath(arguments.wine_prefix))
    else:
        program = Program(arguments.cli)
    try:
        return run_matrix(program, work, arguments)
    finally:
        if program.server:
            program.stop()


def run_matrix(program, work, arguments):
    reference = Reference(program, work)
    places = [False]
    if program.server:
        places.append(True)
    cases = []
    for command in (SHOW, SET):
        for in_server in places:
            calls, output = traced_calls(program, work, command, os.path.join(work, "traced"),
                                         in_server)
            for call, numbers in sorted(calls.items()):
                faults = (LOCK_ERRORS if call in LOCK_CALLS else ERRORS) + ["KILL"]
                for number in sample(numbers, arguments.sample):
                    for fault in faults:
                        cases.append((command, in_server, call, number, fault,
                                      number in output.get(call, ())))

    if not cases:
        sys.exit("no system call to fault: the traces name no call on the suite's folder")

    def check(case):
        return check_case(program, reference, work, *case)

    # A fault in the one wineserver touches every program that it serves: one at a time.
    in_program = [case for case in cases if not case[1]]
    in_server = [case for case in cases if case[1]]
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        results = list(pool.map(check, in_program))
    results += [check(case) for case in in_server]
    figures, failed, known = {}, 0, 0
    for (command, server, call, number, fault, _), problems in zip(in_program + in_server,
                                                                   results):
        name = f"{command.name}{' (wineserver)' if server else ''}"
        figure = figures.setdefault((name, call, fault), [0, 0, 0, 0])
        figure[0] += 1
        figure[3] = max(figure[3], number)
        if not problems:
            continue
        reasons = [known_reason(name, call, fault, problem) for problem in problems]
        what = f"{name}: {fault} at {call} #{number}: {'; '.join(problems)}"
        if all(reasons):
            figure[2] += 1
            known += 1
            print(f"known ({'; '.join(sorted(set(reasons)))}): {what}")
        else:
            figure[1] += 1
            failed += 1
            print(f"FAILED: {what}")
    print(f"{'command':22}{'call':14}{'fault':8}{'runs':>6}{'failed':>8}{'known':>7}  up to call")
    for (name, call, fault), (runs, bad, good, last) in sorted(figures.items()):
        print(f"{name:22}{call:14}{fault:8}{runs:6}{bad:8}{good:7}  {last}")
    for name in sorted({key[0] for key in figures}):
        runs = sum(f[0] for k, f in figures.items() if k[0] == name)
        calls = len({k[1] for k in figures if k[0] == name})
        print(f"{name}: {calls} system calls, {runs} runs")
    print(f"{len(cases)} runs: {failed} failed, {known} known failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
