#!/usr/bin/env python3
"""Every example of the README runs as shown.

    readme_examples_check.py BINARY README SOURCE_DIR [-v] [--installed]

A code block of the README whose lines start with `$ ` is a shell session:
each `$ ` line is a command, and the lines under it, up to the next `$ ` line
or the end of the block, are what it prints (standard output and error as a
terminal shows them, byte for byte). Every such block runs as one bash script
in a temporary directory, the commands one after the other, and each
command's output is compared with the README's.

The other code blocks are commands without shown output: their `printf`
lines make the files that later examples read (notes.ini, family.ini,
feed.ini ...), as a reader following the README makes them, and their
`moonleaf` commands (up to a pipe or `&&`) must end with status 0 and write
nothing on the error stream but the warnings listed in ALLOWED_WARNINGS.
Lines for other programs (cmake, gs, pdftoppm, khal, apt-get) are not run.
A block whose first line is `# NAME.ini` is a resource file that the text
goes on to use as saved under that name, and is saved so.

The runs see the examples' environment: a PATH of a directory holding only
the built program, then /usr/bin and /bin; LANG=C.UTF-8 (a plain UTF-8
terminal of no particular language) unless the example sets its own; TZ=UTC;
HOME and XDG_CACHE_HOME in the temporary directory, so that no cache or
moonleaf.ini of the machine's is read. The source tree's data/ is copied to
data/, and /usr/local/share/moonleaf/ (where `cmake --install` puts the same
files) reads as data/ in the commands and in the shown outputs (with
--installed, the installed files themselves are read). Examples
that need a terminal run with a pseudo-terminal as their standard streams.

No shown output depends on today's date; examples that print today's lines
(the agenda of `-n` without -m/-y) show none, and are checked by status only.
Commands that show a user's refusal (a read-only directory) run as the user
nobody when the check runs as root. The few that cannot run here are
skipped, each with its reason printed, by skipped(): those that draw from
the font when fonts-noto-cjk is missing, and those that need setpriv where
it is missing.
"""

import os
import pty
import re
import select
import shlex
import shutil
import subprocess
import sys
import tempfile

INSTALLED = "/usr/local/share/moonleaf/"
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"

# Commands (by a part of their text) that run with a terminal as their
# standard input, output and error.
AT_A_TERMINAL = ["moonleaf -P -y 2024 -m 0\n"]

# Warnings that commands without shown output may print: the README says
# that they do.
ALLOWED_WARNINGS = [
    "moonleaf: data/holidays-cn.ini: no arrangement for 2027 (it covers 2004-2026); "
    "the statutory days of the law are shown, without weekend swaps",
]


# Commands that show what a user's permissions refuse: run as root, they
# run as the user nobody (through util-linux's setpriv), as root may write
# where no user may.
AS_A_USER = ["shared/out.ics"]
NOBODY = 65534


def as_a_user(command):
    return os.geteuid() == 0 and any(part in command for part in AS_A_USER)


def skipped(command):
    """The reason a command cannot run here, or None."""
    if FONT in command or "$font" in command or "wall-calendar.ini" in command:
        if not os.path.exists(FONT):
            return "the font " + FONT + " is missing (fonts-noto-cjk)"
    if as_a_user(command) and not shutil.which("setpriv"):
        return "run as root, and setpriv (util-linux) is missing to run it as a user"
    if "/home/lan/" in command and os.path.exists("/home/lan/family.inii"):
        return "/home/lan/family.inii exists on this machine"
    return None


def setup(directory, command):
    """Make what a command's example takes as given."""
    if "shared/out.ics" in command:
        # A directory the user may not write, holding an out.ics the user may.
        shared = os.path.join(directory, "shared")
        if not os.path.isdir(shared):
            os.mkdir(shared)
            out = os.path.join(shared, "out.ics")
            with open(out, "w"):
                pass
            if os.geteuid() == 0:
                os.chown(out, NOBODY, NOBODY)
                os.chmod(directory, 0o711)
            os.chmod(shared, 0o555)


def code_blocks(text):
    """The README's fenced code blocks, each a list of lines."""
    blocks, block = [], None
    for line in text.split("\n"):
        if line.startswith("```"):
            if block is None:
                block = []
            else:
                blocks.append(block)
                block = None
        elif block is not None:
            block.append(line)
    return blocks


def logical_lines(lines):
    """Lines with their `\\` continuations joined."""
    joined, current = [], ""
    for line in lines:
        if line.endswith("\\"):
            current += line[:-1]
        else:
            joined.append(current + line)
            current = ""
    return joined


READ_INSTALLED = False  # --installed: read /usr/local/share/moonleaf/ itself


def installed_to_source(text):
    return text if READ_INSTALLED else text.replace(INSTALLED, "data/")


def session(block):
    """A `$ ` block as [(command, shown output)]."""
    examples = []
    for line in block:
        if line.startswith("$ "):
            examples.append([line[2:], []])
        elif examples:
            examples[-1][1].append(line)
    return [(command, "".join(out + "\n" for out in shown)) for command, shown in examples]


def kind(line):
    """What a line of a block without prompts is: "assignment" (of shell
    variables alone), "printf" (making a file), "moonleaf", or None."""
    try:
        words = shlex.split(line, comments=True)
    except ValueError:
        return None
    while words and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*=.*", words[0], re.S):
        words = words[1:]
    if not words:
        return "assignment" if line.strip() and not line.lstrip().startswith("#") else None
    return words[0] if words[0] in ("moonleaf", "printf") else None


def plain_commands(block):
    """(kind, command) of the lines of a block without prompts that are run;
    a moonleaf command up to a pipe or &&."""
    commands = []
    for line in logical_lines(block):
        line = line.strip()
        what = kind(line)
        if what == "moonleaf":
            line = re.split(r" \| | && ", line)[0].strip()
        if what:
            commands.append((what, line))
    return commands


def environment(directory, binary_dir):
    env = {
        "PATH": binary_dir + ":/usr/bin:/bin",
        "LANG": "C.UTF-8",
        "TZ": "UTC",
        "HOME": os.path.join(directory, "home"),
        "XDG_CACHE_HOME": os.path.join(directory, "cache"),
    }
    os.makedirs(env["HOME"], exist_ok=True)
    return env


def run_script(directory, env, script, as_user=False):
    user = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] if as_user else []
    result = subprocess.run(user + ["bash", "-c", script], cwd=directory, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    return result.stdout.decode("utf-8", errors="replace")


def run_at_terminal(directory, env, command):
    master, slave = pty.openpty()
    process = subprocess.Popen(["bash", "-c", command], cwd=directory, env=dict(env, TERM="xterm"),
                               stdin=slave, stdout=slave, stderr=slave, start_new_session=True)
    os.close(slave)
    output = b""
    while True:
        ready, _, _ = select.select([master], [], [], 60)
        if not ready:
            process.kill()
            break
        try:
            chunk = os.read(master, 4096)
        except OSError:  # EIO: the terminal's last writer has gone
            break
        if not chunk:
            break
        output += chunk
    os.close(master)
    process.wait(timeout=60)
    return output.decode("utf-8", errors="replace").replace("\r\n", "\n")


SEPARATOR = "\x1eEND-OF-EXAMPLE\x1e"


def check_session(directory, env, block, failures, verbose):
    examples = [(installed_to_source(c), installed_to_source(s)) for c, s in session(block)]
    script, checked = "exec 2>&1\n", []
    user = any(as_a_user(command) for command, _ in examples)
    for command, shown in examples:
        reason = skipped(command)
        if reason:
            print(f"skipped: $ {command}: {reason}")
            continue
        setup(directory, command)
        if any(command + "\n" == t for t in AT_A_TERMINAL):
            # Run now, at a terminal; the commands before it ran in their script.
            if checked:
                outputs = run_script(directory, env, script, user).split(SEPARATOR)
                compare(checked, outputs, failures, verbose)
                script, checked = "exec 2>&1\n", []
            compare([(command, shown)], [run_at_terminal(directory, env, command)], failures, verbose)
            continue
        script += command + "\nprintf '" + SEPARATOR + "'\n"
        checked.append((command, shown))
    if checked:
        compare(checked, run_script(directory, env, script, user).split(SEPARATOR), failures, verbose)


def compare(examples, outputs, failures, verbose):
    for (command, shown), output in zip(examples, outputs):
        if output == shown:
            if verbose:
                print(f"ok: $ {command}")
            continue
        failures.append(f"$ {command}\n--- the README shows:\n{shown}--- it prints:\n{output}")


def check_commands(directory, env, block, failures, verbose):
    variables, script = "", ""
    for what, command in plain_commands(block):
        command = installed_to_source(command)
        if what == "assignment":
            variables += command + "\n"  # for every later command of the block
            continue
        reason = skipped(variables + command)
        if reason:
            print(f"skipped: {command}: {reason}")
            continue
        if what == "printf":
            script += command + "\n"
            continue
        script += (command + " >/dev/null 2>.stderr; status=$?; "
                   "printf '%s\\n%s\\n' \"$status\" \"$(cat .stderr)\"; printf '" + SEPARATOR + "'\n")
        result = run_script(directory, env, variables + script).split(SEPARATOR)[-2]
        script = ""
        status, _, stderr = result.partition("\n")
        lines = [line for line in stderr.split("\n") if line and line not in ALLOWED_WARNINGS]
        if status != "0" or lines:
            failures.append(f"{command}\n--- status {status}, error stream:\n{stderr}")
        elif verbose:
            print(f"ok: {command}")
    if script:
        run_script(directory, env, script)


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    binary, readme, source = (os.path.abspath(a) for a in sys.argv[1:4])
    verbose = "-v" in sys.argv[4:]
    global READ_INSTALLED
    READ_INSTALLED = "--installed" in sys.argv[4:]
    with open(readme, encoding="utf-8") as f:
        blocks = code_blocks(f.read())
    failures = []
    with tempfile.TemporaryDirectory(prefix="readme-examples-") as directory:
        binary_dir = os.path.join(directory, "bin")
        os.mkdir(binary_dir)
        os.symlink(binary, os.path.join(binary_dir, "moonleaf"))
        shutil.copytree(os.path.join(source, "data"), os.path.join(directory, "data"))
        env = environment(directory, binary_dir)
        sessions = 0
        for block in blocks:
            saved = re.fullmatch(r"# ([\w.-]+\.ini)", block[0]) if block else None
            if saved:
                # A resource file the text goes on to use "saved as" its name.
                with open(os.path.join(directory, saved.group(1)), "w", encoding="utf-8") as f:
                    f.write("".join(line + "\n" for line in block))
                continue
            if any(line.startswith("$ ") for line in block):
                sessions += 1
                check_session(directory, env, block, failures, verbose)
            else:
                check_commands(directory, env, block, failures, verbose)
        shared = os.path.join(directory, "shared")
        if os.path.isdir(shared):
            os.chmod(shared, 0o755)
        if sessions == 0:
            failures.append("no example with a `$ ` prompt found in " + readme)
    for failure in failures:
        print(failure)
    print(f"{len(failures)} example(s) differ from the README")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
