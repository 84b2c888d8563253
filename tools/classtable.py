"""The game's class table as the built game prints it (`velto --list-classes`, docs/cli.md), for
the room generators: a room may only place a registered class."""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_GAME = os.path.join(ROOT, "build", "velto")

# Classes that generated rooms already name although the game does not have them yet: their
# placements are left out until they are registered (and then they must leave this list).
PENDING = set()


class GeneratorError(Exception):
    pass


class ClassTable:
    def __init__(self, rows):
        """rows: (name, parent or None, [kinds])."""
        self.parent = {name: parent for name, parent, _ in rows}
        self.kinds = {name: kinds for name, _, kinds in rows}

    @classmethod
    def parse(cls, text, source):
        rows = []
        for n, line in enumerate(text.splitlines(), 1):
            words = line.split(" ")
            if len(words) != 3 or not all(words):
                raise GeneratorError(f"{source}: line {n} is not 'name parent kinds': {line!r}")
            name, parent, kinds = words
            rows.append((name, None if parent == "-" else parent, [] if kinds == "-" else kinds.split(",")))
        if not rows:
            raise GeneratorError(f"{source}: no classes listed")
        return cls(rows)

    @classmethod
    def from_game(cls, game=None):
        game = game or DEFAULT_GAME
        if not os.path.isfile(game):
            raise GeneratorError(f"no built game at {game}: build it (scripts/build.sh build) or name it with --velto PATH")
        try:
            run = subprocess.run([game, "--list-classes"], capture_output=True, text=True, timeout=120)
        except OSError as e:
            raise GeneratorError(f"{game} --list-classes: {e}")
        if run.returncode != 0:
            raise GeneratorError(f"{game} --list-classes failed ({run.returncode}): {run.stderr.strip()}")
        return cls.parse(run.stdout, f"{game} --list-classes")

    def __contains__(self, name):
        return name in self.parent

    def placeable(self, name, room):
        """True when `room` may place `name`; False for a pending class; an error for any other."""
        if name in PENDING:
            if name in self.parent:
                raise GeneratorError(f"'{name}' is registered now: take it off PENDING in tools/classtable.py")
            return False
        if name not in self.parent:
            raise GeneratorError(f"{room}: places '{name}', which is no class of the game (velto --list-classes)")
        return True


def placer(lines, classes, room, base):
    """place(slot, cls, x, y, *fields) adds a placement line with id base + slot to `lines`, after
    checking the class (a pending class's placement is left out)."""
    def place(slot, cls, x, y, *fields):
        if classes.placeable(cls, room):
            lines.append(" ".join([f"place {base + slot} {cls} {x} {y}", *fields]))
    return place
