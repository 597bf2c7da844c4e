#!/usr/bin/env python3
"""Without any display the program says plainly what is wrong and exits non-zero, for
no display at all and for a display that does not answer."""
import os
import subprocess
import sys


def run(program, **env_changes):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(env_changes)
    return subprocess.run([program], env=env, capture_output=True, text=True, timeout=60)


def main():
    program = sys.argv[1]
    for case, changes in (("no display", {}), ("a display nobody answers", {"DISPLAY": ":4242"})):
        result = run(program, **changes)
        assert result.returncode != 0, f"{case}: exit status 0"
        assert "needs a graphical desktop" in result.stderr, f"{case}: said {result.stderr!r}"
        print(f"{case}: exit status {result.returncode}, message given")
    return 0


if __name__ == "__main__":
    sys.exit(main())
