"""Reads a DXF file with ezdxf, an independent reader, and prints what it found:
the drawing limits, the layer of every entity with its type and count, the texts,
and the number of faults the reader's audit reports. Exits non-zero when the file
does not load."""
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("limmax", *doc.header.get("$LIMMAX", (0, 0))[:2])
counts = collections.Counter((e.dxf.layer, e.dxftype()) for e in doc.modelspace())
for (layer, kind), n in sorted(counts.items()):
    print("entities", layer, kind, n, sep="\t")
for e in doc.modelspace():
    if e.dxftype() == "TEXT":
        print("text", e.dxf.layer, e.dxf.text, sep="\t")
    elif e.dxftype() == "POLYLINE":
        print("polyline", e.dxf.layer, len(e), int(e.is_closed), sep="\t")
print("audit_errors", len(auditor.errors))
