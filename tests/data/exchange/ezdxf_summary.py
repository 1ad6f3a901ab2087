# Reads a DXF file (ASCII or binary) with ezdxf in the code page its header
# names, audits it and prints the counts of errors and of fixes and, per
# entity type and layer, how many entities the model space holds.
# Run: /usr/bin/python3 ezdxf_summary.py FILE
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors), "fixes", len(auditor.fixes))
counts = collections.Counter((e.dxftype(), e.dxf.layer) for e in doc.modelspace())
for (kind, layer), count in sorted(counts.items()):
    print(kind, layer, count)
