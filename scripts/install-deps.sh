#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those still missing.
set -euo pipefail
packages=(cmake g++ ninja-build ccache qt6-base-dev qt6-qpa-plugins zlib1g-dev
          libxlsxwriter-dev libgtest-dev libgmock-dev libbenchmark-dev libgeos-dev
          gdal-bin shapelib libshp-dev libproj-dev python3-openpyxl unzip
          python3-ezdxf clang qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
