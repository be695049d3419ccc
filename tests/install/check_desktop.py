"""Checks a desktop entry and the MIME types it names, with the standard library only.

usage: check_desktop.py ENTRY.desktop MIME.xml
"""
import configparser
import sys
import xml.etree.ElementTree as ET

entry = configparser.RawConfigParser(strict=True)
entry.optionxform = str  # keys are case-sensitive
entry.read(sys.argv[1], encoding="utf-8")
desktop = entry["Desktop Entry"]
for key in ("Type", "Name", "Exec", "Icon", "Categories", "MimeType"):
    assert desktop.get(key), f"the desktop entry has no {key}"
assert desktop["Type"] == "Application", desktop["Type"]
assert desktop["Exec"].split()[0] == "kerfline", desktop["Exec"]
assert "%f" in desktop["Exec"].split() or "%F" in desktop["Exec"].split(), "files are not passed on"
categories = [c for c in desktop["Categories"].split(";") if c]
main_categories = {"AudioVideo", "Development", "Education", "Game", "Graphics", "Network",
                   "Office", "Science", "Settings", "System", "Utility"}
assert main_categories & set(categories), f"no main category in {categories}"

ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
defined = {}
for mime in ET.parse(sys.argv[2]).getroot().findall("m:mime-type", ns):
    defined[mime.get("type")] = [g.get("pattern") for g in mime.findall("m:glob", ns)]
named = [t for t in desktop["MimeType"].split(";") if t]
for mime_type in named:
    assert mime_type in defined, f"{mime_type} is not defined in {sys.argv[2]}"
    assert defined[mime_type], f"{mime_type} has no file name pattern"
patterns = sorted(p for globs in defined.values() for p in globs)
for ending in ("*.sht", "*.prt", "*.apt", "*.rck", "*.prk"):
    assert ending in patterns, f"the list files {ending} have no type"
print("desktop entry and file types:", ", ".join(patterns))
