#!/usr/bin/env bash
# Checks the Debian package as a new shop would meet it. Run as root after scripts/package.sh:
#   1. a fresh Debian 12 root (debootstrap, minbase; made once in $TROVEL_CHECK_BASE and copied anew for each run)
#      with this machine's apt sources;
#   2. "apt-get install ./trovel_<version>_amd64.deb" there: apt must pull every dependency;
#   3. as a new normal user there: the desktop entry's Exec line on an Xvfb display of this machine (default :93; the
#      first argument changes it); the first start's question answered "Создать демонстрационный магазин", which must
#      make ~/.local/share/trovel/magazin.db;
#   4. logs in as the warehouse with 1/1 by mouse and keys (xdotool), checks that a second window opened, and takes
#      screenshots into build/check-package/ (first-start.png, login.png, warehouse.png).
# The fresh root is removed at the end, whatever happened.
set -euo pipefail
cd "$(dirname "$0")/.."
display=":${1:-93}"
base=${TROVEL_CHECK_BASE:-/var/tmp/trovel-check-bookworm}
shots=build/check-package

debs=(build/trovel_*_amd64.deb)
[ -f "${debs[0]}" ] || { echo "No build/trovel_*_amd64.deb: run scripts/package.sh first" >&2; exit 1; }
deb=${debs[0]}
[ "$(id -u)" -eq 0 ] || { echo "debootstrap and chroot need root" >&2; exit 1; }
for tool in debootstrap Xvfb xdotool import; do
  command -v "$tool" >/dev/null || missing="${missing:-} $tool"
done
if [ -n "${missing:-}" ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap xvfb xdotool imagemagick >/dev/null
fi

if [ ! -x "$base/usr/bin/apt-get" ]; then
  rm -rf --one-file-system "$base"
  debootstrap --variant=minbase bookworm "$base.part" >/dev/null
  mv "$base.part" "$base"
fi

root=$(mktemp -d /var/tmp/trovel-check.XXXXXX)
xvfb=
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  for mounted in "$root/dev/pts" "$root/dev" "$root/proc"; do
    mountpoint -q "$mounted" && umount "$mounted"
  done
  # Never removes what a mount still shows of this machine.
  if ! mountpoint -q "$root/dev" && ! mountpoint -q "$root/proc"; then
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

cp -a "$base/." "$root/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
  : > "$root/etc/apt/sources.list"
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

echo "== apt-get install ./$(basename "$deb") in a fresh Debian 12 root"
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" |
  grep -E '^(Need to get|[0-9]+ upgraded|Setting up trovel)'
chroot "$root" dpkg -s trovel | grep -E '^(Status|Version)'
# What no library dependency shows: Qt's Russian button texts and the font the windows and documents name.
ls "$root"/usr/share/qt6/translations/qtbase_ru.qm "$root"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf

echo "== a new user shop"
chroot "$root" useradd --create-home --shell /bin/bash shop
as_shop=(chroot --userspec=shop:shop "$root" env -i HOME=/home/shop USER=shop LOGNAME=shop
         PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$display")
"${as_shop[@]}" trovel --version

exec_line=$(sed -n 's/^Exec=//p' "$root"/usr/share/applications/*.desktop)
echo "== the desktop entry's Exec line: $exec_line"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 2
"${as_shop[@]}" sh -c "cd && exec $exec_line" &
app=$!

export DISPLAY="$display"
mkdir -p "$shots"
# A new user has no shop: the first start asks; the second choice makes the demo shop.
first=$(xdotool search --sync --onlyvisible --name '^Первый запуск$' | head -n1)
sleep 2
import -window root "$shots/first-start.png"
xdotool windowfocus --sync "$first"
xdotool key Tab space
login=$(xdotool search --sync --onlyvisible --name '^Вход в систему$' | head -n1)
sleep 2
[ -f "$root/home/shop/.local/share/trovel/magazin.db" ] || { echo "the first start made no shop" >&2; exit 1; }
echo "== the first start made $(ls "$root"/home/shop/.local/share/trovel/)"
import -window root "$shots/login.png"
xdotool mousemove --window "$login" 170 58 click 1 type 1
xdotool mousemove --window "$login" 170 130 click 1 type 1
xdotool mousemove --window "$login" 170 180 click 1
sleep 3
import -window root "$shots/warehouse.png"
windows=$(xdotool search --onlyvisible --classname trovel | wc -l)
kill -0 "$app" || { echo "trovel ended by itself" >&2; exit 1; }
if [ "$windows" -lt 2 ]; then
  echo "after logging in with 1/1 no workspace showed ($windows window)" >&2
  exit 1
fi
echo "== logged in with 1/1: $windows windows of trovel; screenshots in $shots/"
