"""Prints every cell of the first worksheet of an .xlsx file as "REF TYPE VALUE", one a line.

An independent reader of the workbooks the program writes (the standard library's zip and XML
modules): TYPE is "n" for a number cell and "s" for a text (shared string) cell.
"""
import sys
import xml.etree.ElementTree as ET
import zipfile

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}

with zipfile.ZipFile(sys.argv[1]) as book:
    shared = []
    if "xl/sharedStrings.xml" in book.namelist():
        for si in ET.fromstring(book.read("xl/sharedStrings.xml")).findall("m:si", NS):
            shared.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
    sheet = ET.fromstring(book.read("xl/worksheets/sheet1.xml"))
    for cell in sheet.iter("{%s}c" % NS["m"]):
        kind = cell.get("t", "n")
        value = cell.findtext("m:v", default="", namespaces=NS)
        if kind == "s":
            value = shared[int(value)]
        print(cell.get("r"), kind, value)
