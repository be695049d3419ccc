"""Reads a DXF file with ezdxf and prints what the batch tests check, one item a line:
"sheet <count>" for the sheet outlines and "part <label>" for every placed part's label."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
print("sheet", sum(1 for e in msp if e.dxf.layer == "raw panels"))
for e in msp:
    if e.dxftype() == "TEXT" and e.dxf.layer == "parts name":
        print("part", e.dxf.text)
