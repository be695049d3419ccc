#!/usr/bin/python3
"""Writes the DXF drawings the import tests read, with ezdxf (Debian package python3-ezdxf).

The drawings are checked in; run this again (from any folder) only to change them:
    /usr/bin/python3 tests/geometry/data/make_dxf_samples.py
"""
import math
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def save(doc, name):
    doc.saveas(os.path.join(HERE, name))


def new():
    doc = ezdxf.new("R2000")
    return doc, doc.modelspace()


RECTANGLE = [(10, 20), (110, 20), (110, 70), (10, 70)]

# Classic polylines: a 100 x 50 rectangle, closed and open.
doc, msp = new()
msp.add_polyline2d(RECTANGLE, close=True, dxfattribs={"layer": "CUT"})
save(doc, "closed_polyline.dxf")

doc, msp = new()
msp.add_polyline2d(RECTANGLE, close=False, dxfattribs={"layer": "CUT"})
save(doc, "open_polyline.dxf")

# Two separate closed polylines in one drawing.
doc, msp = new()
msp.add_polyline2d([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)
msp.add_polyline2d([(20, 0), (30, 0), (25, 8)], close=True)
save(doc, "two_polylines.dxf")

# A lightweight polyline: a half disc, the arc drawn by a bulge of 1 from (0, 0) to (2, 0).
doc, msp = new()
msp.add_lwpolyline([(0, 0, 0, 0, 1.0), (2, 0, 0, 0, 0.0)], format="xyseb", close=True)
save(doc, "lwpolyline_bulge.dxf")

# A lightweight polyline with a quarter-circle corner (bulge tan(pi/8)) and one closed with the
# line-type generation flag as well (flags 129).
doc, msp = new()
msp.add_lwpolyline(
    [(0, 0, 0, 0, 0), (8, 0, 0, 0, math.tan(math.pi / 8)), (10, 2, 0, 0, 0), (10, 10, 0, 0, 0),
     (0, 10, 0, 0, 0)],
    format="xyseb", close=True)
pline = msp.add_lwpolyline([(20, 0), (30, 0), (30, 5)], close=True)
pline.dxf.flags = 129
save(doc, "lwpolyline_corner.dxf")

# A circle on its own layer.
doc, msp = new()
msp.add_circle((5, 5), 2, dxfattribs={"layer": "HOLE"})
save(doc, "circle.dxf")

# A right triangle of three lines.
doc, msp = new()
msp.add_line((0, 0), (30, 0))
msp.add_line((30, 0), (0, 40))
msp.add_line((0, 40), (0, 0))
save(doc, "lines.dxf")

# An arc crossing angle 0: from 350 to 10 degrees around (0, 0), radius 10.
doc, msp = new()
msp.add_arc((0, 0), 10, 350, 10)
save(doc, "arc.dxf")

# Only text: nothing to import.
doc, msp = new()
msp.add_text("no outline here", dxfattribs={"height": 2.5})
save(doc, "text_only.dxf")

# Vertex store limits: 1001 vertices fit a lightweight polyline, 1002 do not.
def circle_points(count, radius=100.0):
    return [(radius * math.cos(2 * math.pi * i / count), radius * math.sin(2 * math.pi * i / count))
            for i in range(count)]

doc, msp = new()
msp.add_lwpolyline(circle_points(1001), close=True)
save(doc, "lwpolyline_1001.dxf")

doc, msp = new()
msp.add_lwpolyline(circle_points(1002), close=True)
save(doc, "lwpolyline_1002.dxf")
