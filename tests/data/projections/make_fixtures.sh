#!/usr/bin/env bash
# Writes the reference tables the projection tests read, from the Python
# scripts beside this file (mpmath needed). The tables are kept in the
# repository; run this only to regenerate them.
set -euo pipefail
cd "$(dirname "$0")"
python3 ellipsoid_values.py
python3 affine_values.py
python3 cylindrical_values.py
# The conic tables come from PROJ through pyproj (python3-pyproj) and mpmath.
python3 conic_values.py
python3 azimuthal_values.py
