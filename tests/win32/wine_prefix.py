"""A Wine prefix that stands in for a Chinese Windows, for the programs that run the
Windows program's real window (the window tests and the start-up benchmark).

The faces the window definition asks for (黑体 and the simplified-Chinese UI face that is
the default dialog font there) are mapped to an installed CJK face through Wine's font
replacements (HKCU\\Software\\Wine\\Fonts\\Replacements), so text renders with real glyphs,
as it would there, rather than through whatever Wine picks."""
import os
import subprocess
import tempfile

CJK_FACE = "Noto Sans CJK SC"
# What a Chinese Windows has and the prefix maps to the CJK face.
REPLACED = ("黑体", "SimHei", "Microsoft YaHei", "微软雅黑", "宋体", "SimSun")


def cjk_face_installed():
    found = subprocess.run(["fc-list", CJK_FACE], capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def set_up(env, wine_run, prefix, dpi=96):
    """Makes the prefix if needed (through cmake/wine-run) and writes the font
    replacements and the screen's dots per inch into its registry with regedit."""
    lines = ["Windows Registry Editor Version 5.00", "",
             r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
    lines += [f'"{face}"="{CJK_FACE}"' for face in REPLACED]
    for key in (r"HKEY_CURRENT_USER\Control Panel\Desktop",
                r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current"
                r"\Software\Fonts"):
        lines += ["", f"[{key}]", f'"LogPixels"=dword:{dpi:08x}']
    with tempfile.NamedTemporaryFile("wb", suffix=".reg", delete=False) as reg:
        # regedit reads UTF-16 with a byte order mark.
        reg.write(("\r\n".join(lines) + "\r\n").encode("utf-16"))
        path = reg.name
    try:
        subprocess.run([wine_run, prefix, "regedit", "/S", path], env=env, check=True,
                       timeout=300, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(path)


def stop(env, prefix):
    """Ends the prefix's Wine server and its programs, so none stays on the display."""
    subprocess.run(["wineserver", "-k"], env={**env, "WINEPREFIX": prefix},
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
