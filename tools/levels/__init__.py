"""The level layouts, one module per group of levels, each with its ROOMS table (see
tools/level_kit.py)."""
