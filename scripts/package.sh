#!/usr/bin/env bash
# Builds the Debian package build/trovel_<version>_amd64.deb: a Release build of the program and the two tools in
# build-package/, CPack, then the checks of Debian's own tools on what the package holds (desktop-file-validate,
# appstreamcli validate, lintian); fails on any error. Installs the packaging tools it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

tools=(dpkg-dev lintian desktop-file-utils appstream)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Packaging needs these packages. Please run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DTROVEL_TESTS=OFF -DTROVEL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-package
rm -f build-package/trovel_*.deb
(cd build-package && cpack -G DEB >/dev/null)
debs=(build-package/trovel_*_amd64.deb)
mkdir -p build
rm -f build/trovel_*_amd64.deb
cp "${debs[0]}" build/
deb="build/$(basename "${debs[0]}")"

# The desktop entry and the metainfo as the package installs them.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error "$deb"
dpkg-deb --field "$deb" Package Version Depends
echo "Built $deb"
