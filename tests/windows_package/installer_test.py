#!/usr/bin/env python3
"""The Windows packages, made from the test build's program as windows-packages makes them
(packaging/windows/make_packages.cmake), then used under Wine in a fresh prefix of their own.

  - The zip holds the program, byte for byte, and its note (README.txt: the source's text
    with Windows' line ends and a byte order mark), dated SOURCE_DATE_EPOCH; and making both
    packages again, from a copy of the program dated otherwise, gives the same bytes.
  - The installer, run silently as an administrator (Wine's user is one), installs for all
    users; run with /CurrentUser, for that user alone: the program, the Start-menu shortcut
    to it and the uninstall key, each in the place of its mode.
  - Each install's uninstaller, run as Windows runs it (a copy outside the folder, told the
    folder with _?=) and as the administrator, removes that install and nothing of the other.
  - With the installed game running (on a private Xvfb), installing again and uninstalling,
    silently, both fail with exit code 32 and leave the install whole; once the game is
    closed, the uninstaller removes it all: the folder, the shortcut and the key.

    installer_test.py CMAKE MAKE_PACKAGES WINE_RUN PREFIX WORK_DIR EXE VERSION [-DNAME=VALUE...]

The definitions are the packaging script's other inputs, as the windows-packages target
gives them.

Exits with 77 (skipped) when makensis, Wine or Xvfb and its tools are not installed.
"""

import os
import shutil
import struct
import subprocess
import sys
import time
import types
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from xsession import XSession  # noqa: E402

SKIP = 77
NAME = "闪图坊"
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
KEY = "shantufang"
# Any fixed time will do; this one is not the time of a commit.
EPOCH = 1700000000  # 2023-11-14 22:13:20 UTC
# The exit code of an installer or uninstaller that found the game running.
IN_USE = 32  # ERROR_SHARING_VIOLATION
NOTE = Path(__file__).resolve().parent.parent.parent / "packaging" / "windows" / "README.txt"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def make_packages(args, exe, stage, out):
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH))
    subprocess.run(
        [args.cmake, f"-DEXE={exe}", f"-DVERSION={args.version}", *args.definitions,
         f"-DSTAGE_DIR={stage}", f"-DOUT_DIR={out}", "-P", args.make_packages],
        env=env, check=True, stdout=subprocess.DEVNULL)
    return (out / f"shantufang-{args.version}-setup.exe",
            out / f"shantufang-{args.version}-windows-x64.zip")


class Wine:
    def __init__(self, wine_run, prefix, env):
        self.wine_run = wine_run
        self.prefix = prefix
        # Wine reads the command line's non-ASCII text (the install folder) in the locale's
        # character set. Every program of the prefix gets the display, so that Wine's
        # desktop, started with the first of them, can show the game's window.
        self.env = dict(env, LC_ALL="C.UTF-8")

    def run(self, *args):
        return subprocess.run([self.wine_run, str(self.prefix), *args], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=120).returncode

    def kill_server(self):
        if self.prefix.exists():
            subprocess.run(["wineserver", "-k"], env=dict(self.env, WINEPREFIX=str(self.prefix)),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def unix(self, windows_path):
        """The prefix's file for a path on its drive C:."""
        drive, rest = windows_path.split(":\\", 1)
        assert drive.upper() == "C", windows_path
        return self.prefix / "drive_c" / Path(*rest.split("\\"))

    def reg_keys(self, root):
        """The subkeys of ROOT's uninstall key, each as a dict of its values; None when that
        key does not exist. Read through reg.exe's export, a UTF-16 .reg file."""
        out = "C:\\stf-reg-export.reg"
        self.unix(out).unlink(missing_ok=True)
        if self.run("reg", "export", f"{root}\\{UNINSTALL}", out, "/y") != 0:
            return None
        text = self.unix(out).read_text(encoding="utf-16")
        keys, values = {}, None
        for line in text.splitlines():
            if line.startswith("[") and line.endswith("]"):
                name = line[1:-1].rsplit("\\", 1)[1]
                values = keys.setdefault(name, {})
            elif line.startswith('"') and values is not None:
                name, value = parse_reg_value(line)
                values[name] = value
        return keys


def parse_reg_value(line):
    """One line of a .reg file: "name"="string" or "name"=dword:hex."""
    def quoted(text):
        assert text[0] == '"'
        out, i = [], 1
        while text[i] != '"':
            if text[i] == "\\":
                i += 1
            out.append(text[i])
            i += 1
        return "".join(out), text[i + 1:]

    name, rest = quoted(line)
    assert rest.startswith("="), line
    rest = rest[1:]
    if rest.startswith("dword:"):
        return name, int(rest[6:], 16)
    value, _ = quoted(rest)
    return name, value


def shortcut_fields(path):
    """The target's path components (from the item list), the working folder and the icon of
    a shell link (.lnk), as its format lays them out."""
    data = path.read_bytes()
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        return None
    flags = struct.unpack_from("<I", data, 0x14)[0]
    pos = 0x4C
    id_list = b""
    if flags & 0x1:  # HasLinkTargetIDList
        size = struct.unpack_from("<H", data, pos)[0]
        id_list = data[pos + 2:pos + 2 + size]
        pos += 2 + size
    if flags & 0x2:  # HasLinkInfo
        pos += struct.unpack_from("<I", data, pos)[0]
    unicode = bool(flags & 0x80)
    strings = {}
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "workdir"), (0x20, "args"),
                      (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, pos)[0]
            pos += 2
            size = count * 2 if unicode else count
            raw = data[pos:pos + size]
            # Wine counts the terminating NUL, which the format leaves out.
            strings[name] = raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            pos += size
    return id_list, strings


def id_list_names(id_list, components):
    """Whether the item list names the components in order (as Unicode long names)."""
    pos = 0
    for component in components:
        found = id_list.find(component.encode("utf-16-le"), pos)
        if found < 0:
            return False
        pos = found + 1
    return True


def check_installed(wine, mode, location, shortcut, root, program, version):
    """One install in place: its two files, its shortcut and its key."""
    folder = wine.unix(location)
    exe = folder / "shantufang.exe"
    uninstaller = folder / "uninstall.exe"
    check(exe.is_file() and exe.read_bytes() == program,
          f"{mode}: {exe} is the program")
    # The installer gives it the date it was packed with.
    check(exe.is_file() and abs(exe.stat().st_mtime - EPOCH) < 2,
          f"{mode}: {exe} is dated SOURCE_DATE_EPOCH")
    check(uninstaller.is_file(), f"{mode}: {uninstaller} exists")
    names = sorted(p.name for p in folder.iterdir()) if folder.is_dir() else []
    check(names == ["shantufang.exe", "uninstall.exe"],
          f"{mode}: {folder} holds the program and the uninstaller alone, not {names}")

    link = shortcut_fields(shortcut) if shortcut.is_file() else None
    if check(link is not None, f"{mode}: the shortcut {shortcut} exists and is a shell link"):
        id_list, strings = link
        target = location + "\\shantufang.exe"
        check(id_list_names(id_list, target.split("\\")[1:]),
              f"{mode}: the shortcut points at {target}")
        check(strings.get("workdir", "").lower() == location.lower(),
              f"{mode}: the shortcut starts in {location}, not {strings.get('workdir')!r}")
        check(strings.get("icon", "").lower() == target.lower(),
              f"{mode}: the shortcut's icon is the program's, not {strings.get('icon')!r}")

    keys = wine.reg_keys(root) or {}
    values = keys.get(KEY)
    if not check(values is not None, f"{mode}: {root}\\{UNINSTALL}\\{KEY} exists"):
        return
    uninstall = f'"{location}\\uninstall.exe"'
    expected = {
        "DisplayName": NAME,
        "DisplayVersion": version,
        "DisplayIcon": f"{location}\\shantufang.exe,0",
        "InstallLocation": location,
        "UninstallString": uninstall,
        "QuietUninstallString": uninstall + " /S",
        "NoModify": 1,
        "NoRepair": 1,
    }
    for name, value in expected.items():
        check(values.get(name) == value,
              f"{mode}: {name} is {value!r}, not {values.get(name)!r}")
    check(bool(values.get("Publisher")), f"{mode}: the key names the publisher")
    # In KiB, as Windows reads it: the program and the uninstaller.
    kib = (len(program) + uninstaller.stat().st_size) / 1024 if uninstaller.is_file() else 0
    size = values.get("EstimatedSize", -1)
    check(abs(size - kib) <= 1, f"{mode}: EstimatedSize is {size}, the files take {kib:.0f} KiB")


def check_absent(wine, mode, location, shortcut, root, removed=True):
    """No trace of an install: once removed, the uninstall key it was under stays, without it."""
    folder = wine.unix(location)
    check(not folder.exists(), f"{mode}: {folder} does not exist")
    check(not shortcut.exists(), f"{mode}: {shortcut} does not exist")
    keys = wine.reg_keys(root)
    check((keys is not None or not removed) and KEY not in (keys or {}),
          f"{mode}: {root}\\{UNINSTALL}\\{KEY} does not exist")


def uninstall(wine, location):
    """Runs the install's uninstaller as Windows does: a copy outside the folder (where it does
    not hold its own file open), told the folder with _?=, which it waits on."""
    copy = "C:\\stf-uninstall\\uninstall.exe"
    wine.unix(copy).parent.mkdir(exist_ok=True)
    shutil.copyfile(wine.unix(location) / "uninstall.exe", wine.unix(copy))
    # _?= takes the rest of the command line as it is, spaces and all, and Wine quotes an
    # argument that holds a space: so the folder goes in as words.
    return wine.run(copy, "/S", *f"_?={location}".split(" "))


def main():
    if len(sys.argv) < 8:
        print(__doc__, file=sys.stderr)
        return 2

    args = types.SimpleNamespace()
    (args.cmake, args.make_packages, wine_run, prefix, work, args.exe,
     args.version) = sys.argv[1:8]
    args.definitions = sys.argv[8:]
    for tool in ("makensis", "wine", "wineserver"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed (scripts/install-deps windows)")
            return SKIP
    if not XSession.available():
        print("SKIP: Xvfb or its tools are not installed (scripts/install-deps windows)")
        return SKIP
    with XSession() as x:
        return run(args, wine_run, Path(prefix), Path(work), x)


def run(args, wine_run, prefix, work, x):

    wine = Wine(wine_run, prefix, x.env)
    wine.kill_server()
    shutil.rmtree(work, ignore_errors=True)
    shutil.rmtree(prefix, ignore_errors=True)
    work.mkdir(parents=True)
    program = Path(args.exe).read_bytes()

    # --- The packages, twice: from the program, and from a copy of it dated now.
    started = time.monotonic()
    installer, zip_path = make_packages(args, args.exe, work / "stage", work / "packages")
    copy = work / "copy" / "shantufang.exe"
    copy.parent.mkdir()
    shutil.copyfile(args.exe, copy)
    again = make_packages(args, copy, work / "stage-again", work / "packages-again")
    print(f"packages made twice in {time.monotonic() - started:.1f} s", flush=True)
    check(sorted(p.name for p in (work / "packages").iterdir()) == [installer.name, zip_path.name],
          "the packages folder holds the installer and the zip alone")
    check(installer.read_bytes() == again[0].read_bytes(),
          "the installer is the same bytes when made again from the program dated otherwise")
    check(zip_path.read_bytes() == again[1].read_bytes(),
          "the zip is the same bytes when made again from the program dated otherwise")

    with zipfile.ZipFile(zip_path) as archive:
        entries = archive.infolist()
        names = [e.filename for e in entries]
        check(names == ["shantufang.exe", "README.txt"],
              f"the zip holds shantufang.exe and README.txt, not {names}")
        check(archive.testzip() is None, "the zip's checksums hold")
        for entry in entries:
            check(entry.date_time == time.gmtime(EPOCH)[:6],
                  f"the zip's {entry.filename} is dated SOURCE_DATE_EPOCH, not {entry.date_time}")
        if "shantufang.exe" in names:
            check(archive.read("shantufang.exe") == program,
                  "the zip's shantufang.exe is the program")
        if "README.txt" in names:
            note = archive.read("README.txt")
            source = NOTE.read_text(encoding="utf-8")
            check(note == b"\xef\xbb\xbf" + source.replace("\n", "\r\n").encode("utf-8"),
                  "the zip's README.txt is the source's note with a byte order mark and CRLF")

    # --- Installed under Wine, in a new prefix.
    started = time.monotonic()
    try:
        if wine.run("cmd", "/c", "exit") != 0:
            print("FAIL: Wine could not set up its prefix")
            return 1
        users = [p.name for p in (prefix / "drive_c" / "users").iterdir() if p.name != "Public"]
        if not check(len(users) == 1, f"the prefix has one user, not {users}"):
            return 1
        user = users[0]
        menu = "Microsoft\\Windows\\Start Menu\\Programs\\" + NAME + ".lnk"
        modes = {
            "all users": (f"C:\\Program Files\\{NAME}", wine.unix("C:\\ProgramData\\" + menu),
                          "HKLM"),
            "current user": (f"C:\\users\\{user}\\AppData\\Local\\Programs\\{NAME}",
                             wine.unix(f"C:\\users\\{user}\\AppData\\Roaming\\" + menu), "HKCU"),
        }

        # Wine's user counts as an administrator, for whom the installer's default is all
        # users. /CurrentUser makes the per-user install, the one a user without those
        # rights gets, however Wine reports the account.
        rc = wine.run(str(installer), "/S")
        check(rc == 0, f"the silent install for all users exits with 0, not {rc}")
        check_installed(wine, "all users", *modes["all users"], program, args.version)
        check_absent(wine, "current user (before its install)", *modes["current user"],
                     removed=False)
        rc = wine.run(str(installer), "/S", "/CurrentUser")
        check(rc == 0, f"the silent install for the current user exits with 0, not {rc}")
        check_installed(wine, "current user", *modes["current user"], program, args.version)

        # The administrator removes their own install; the one for all users stays whole.
        rc = uninstall(wine, modes["current user"][0])
        check(rc == 0, f"the current user's uninstaller exits with 0, not {rc}")
        check_absent(wine, "current user", *modes["current user"])
        check_installed(wine, "all users (after the current user's was removed)",
                        *modes["all users"], program, args.version)
        rc = uninstall(wine, modes["all users"][0])
        check(rc == 0, f"the all-users uninstaller exits with 0, not {rc}")
        check_absent(wine, "all users", *modes["all users"])
        print(f"installed and removed under Wine in {time.monotonic() - started:.1f} s")

        # While the game is played, neither the installer nor the uninstaller touches it.
        started = time.monotonic()
        mode = "current user"
        location = modes[mode][0]
        rc = wine.run(str(installer), "/S", "/CurrentUser")
        check(rc == 0, f"the silent install for the current user exits with 0, not {rc}")
        check_installed(wine, mode, *modes[mode], program, args.version)
        game = x.start(location + "\\shantufang.exe", wrapper=(wine_run, str(prefix)))
        x.find_window(timeout=120)
        rc = wine.run(str(installer), "/S", "/CurrentUser")
        check(rc == IN_USE, f"installing over the running game exits with {IN_USE}, not {rc}")
        check_installed(wine, mode + " (installed over while it runs)", *modes[mode], program,
                        args.version)
        rc = uninstall(wine, location)
        check(rc == IN_USE, f"uninstalling the running game exits with {IN_USE}, not {rc}")
        check_installed(wine, mode + " (uninstalled while it runs)", *modes[mode], program,
                        args.version)
        x.press_close_button(x.window)
        status = game.wait(timeout=60)
        check(status == 0, f"the game closed with status 0, not {status}")
        rc = uninstall(wine, location)
        check(rc == 0, f"the uninstaller exits with 0 once the game is closed, not {rc}")
        check_absent(wine, mode + " (after the game was closed)", *modes[mode])
        print(f"kept while the game ran, removed after, in {time.monotonic() - started:.1f} s")
    finally:
        wine.kill_server()

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
