# Reads a DXF file (ASCII in windows-1251, or binary) with ezdxf, audits it
# and prints the error count and, per entity type and layer, how many
# entities the model space holds.
# Run: /usr/bin/python3 ezdxf_summary.py FILE
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1], encoding="cp1251")
auditor = doc.audit()
print("errors", len(auditor.errors))
counts = collections.Counter((e.dxftype(), e.dxf.layer) for e in doc.modelspace())
for (kind, layer), count in sorted(counts.items()):
    print(kind, layer, count)
