"""The registry of the authored level layouts, for tools/make_rooms.py: the modules of
tools/levels/, each with a ROOMS table, built with the kit (tools/level_kit.py)."""


def authored():
    """Every authored room's layout: room name -> function(Context) -> the room file's text. The
    layouts live in the modules of tools/levels/, each with a ROOMS table; a room may be laid out
    only once."""
    import importlib
    import os
    import pkgutil
    rooms, taken = {}, {}
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels")
    for mod in sorted(pkgutil.iter_modules([folder]), key=lambda m: m.name):
        module = importlib.import_module("levels." + mod.name)
        for name, layout in module.ROOMS.items():
            if name in taken:
                raise ValueError(f"{name} is laid out in both levels/{taken[name]}.py and levels/{mod.name}.py")
            taken[name] = mod.name
            rooms[name] = layout
    return rooms
