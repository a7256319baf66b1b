#!/usr/bin/env python3
"""Prints what changed in a Wine prefix between two snapshots, one change a line, sorted:
"+ " added, "- " removed, "~ " a file whose size changed. What Wine changes by itself is left out.

A snapshot is a folder that scripts/test-windows-installer.sh fills: files.txt (`find -printf
'%y %s %P'` of drive_c) and the registry as `reg export` writes it, hklm.reg and hku.reg.
A registry key prints as its path, a value as "KEY | NAME = DATA" (NAME @ is the default value;
strings unquoted, other data as .reg files spell it).

    scripts/wine-prefix-changes.py BEFORE AFTER
"""
import fnmatch
import re
import sys
from pathlib import Path

# Registry keys that Wine writes by itself, with everything under them.
IGNORED_KEYS = (
    # The hardware description, made anew at every start of the Wine server (as Windows does
    # at boot).
    r"HKLM\Hardware",
    # The display adapter and monitor that Wine's X11 driver registers when the first program of
    # a session opens a window, under their device classes and the display's own keys.
    r"HKLM\System\CurrentControlSet\Control\Class\{4d36e968-e325-11ce-bfc1-08002be10318}",
    r"HKLM\System\CurrentControlSet\Control\Class\{4d36e96e-e325-11ce-bfc1-08002be10318}",
    r"HKLM\System\CurrentControlSet\Control\DeviceClasses",
    r"HKLM\System\CurrentControlSet\Control\Video",
    r"HKLM\System\CurrentControlSet\Hardware Profiles\Current",
    # The number of the current session of Wine's service manager, counted up at each of its starts.
    r"HKLM\System\CurrentControlSet\Control\ServiceCurrent",
    # The X11 driver's copy of the display settings, for the session.
    r"HKU\S-1-5-21-0-0-0-1000\Software\Wine\Temporary System Parameters",
    # What Wine sets up the first time a program draws text or loads the network layer, and a
    # Windows machine has from the start: the display's text rendering settings, the per-user
    # font list, and the host's network interfaces (for 64-bit and 32-bit programs).
    r"HKLM\Software\Microsoft\Avalon.Graphics",
    r"HKU\S-1-5-21-0-0-0-1000\Software\Microsoft\Windows NT\CurrentVersion\Fonts",
    r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\NetworkCards",
    r"HKLM\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\NetworkCards",
)

# Files that Wine writes by itself.
IGNORED_FILES = (
    # The compiled copies of the setup files that Wine reads when it installs the devices it
    # finds (keyboard and mouse at the first window of a session).
    "windows/inf/*.pnf",
)

ROOTS = {"HKEY_LOCAL_MACHINE": "HKLM", "HKEY_USERS": "HKU"}


def ignored_key(key):
    lower = key.lower()
    return any(lower == k.lower() or lower.startswith(k.lower() + "\\") for k in IGNORED_KEYS)


def unquote(text):
    return re.sub(r"\\(.)", r"\1", text[1:-1])


def registry(path):
    """The keys and values of a .reg file as written by `reg export`."""
    entries = set()
    key = None
    lines = path.read_text(encoding="utf-16").splitlines()
    logical = []
    for line in lines:
        if logical and logical[-1].endswith("\\") and not logical[-1].startswith("["):
            logical[-1] = logical[-1][:-1] + line.strip()
        else:
            logical.append(line)
    for line in logical:
        if line.startswith("[") and line.endswith("]"):
            root, _, rest = line[1:-1].partition("\\")
            key = ROOTS[root] + ("\\" + rest if rest else "")
            if not ignored_key(key):
                entries.add(key)
            continue
        match = re.match(r'^(@|"(?:[^"\\]|\\.)*")=(.*)$', line)
        if key is None or match is None or ignored_key(key):
            continue
        name, data = match.groups()
        name = "@" if name == "@" else unquote(name)
        if data.startswith('"'):
            data = unquote(data)
        entries.add(f"{key} | {name} = {data}")
    return entries


def files(path):
    """The files and folders of drive_c, by path; a file with its size."""
    listing = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        kind, size, name = line.split(" ", 2)
        if name and not any(fnmatch.fnmatchcase(name, pattern) for pattern in IGNORED_FILES):
            listing[name] = size if kind == "f" else "folder"
    return listing


def main(before, after):
    changes = []
    for old, new in [(registry(before / name), registry(after / name)) for name in ("hklm.reg", "hku.reg")]:
        changes += [f"+ {e}" for e in new - old] + [f"- {e}" for e in old - new]
    old, new = files(before / "files.txt"), files(after / "files.txt")
    changes += [f"+ {n}" for n in new.keys() - old.keys()] + [f"- {n}" for n in old.keys() - new.keys()]
    changes += [f"~ {n}" for n in new.keys() & old.keys() if new[n] != old[n]]
    print("\n".join(sorted(changes)))


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
