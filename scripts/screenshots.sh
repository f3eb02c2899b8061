#!/usr/bin/env bash
# Draws the pictures of README.md and docs/guide.ru.md (docs/images/) from the real program, started as a new user
# starts it (its first start makes the demo shop), on a private X display (Xvfb), driven as a user drives it (xdotool:
# keys and clicks), so that the pictures stay true.
# Usage: scripts/screenshots.sh [build folder]      (default: build; run scripts/build.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
program="$build/app/trovel"
out=docs/images
# A window manager as a shop's desktop has one: it gives the windows their title bars, focus follows activation,
# and Alt+F4 closes a window as its close button does.
if ! command -v openbox >/dev/null; then
  [ "$(id -u)" -eq 0 ] || { echo "screenshots.sh needs openbox: apt-get install openbox" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq openbox >/dev/null
fi
scripts/deps.sh
[ -x "$program" ] || { echo "build the program first: scripts/build.sh" >&2; exit 1; }

scratch="$(mktemp -d)"
display=":$(( 90 + RANDOM % 9 ))$(( RANDOM % 10 ))"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap finish EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The program's data, settings and locale as a new Russian shop's: nothing of this machine's user leaks in.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config"
export LANG=ru_RU.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$XDG_DATA_HOME/trovel" "$XDG_CONFIG_HOME"
unset TROVEL_DATABASE

# The program's windows on show whose titles match $1.
program_pid=
visible() { xdotool search --all --onlyvisible --pid "$program_pid" --name "$1" 2>/dev/null || true; }

# The id of the visible window whose title is exactly $1, once it shows (10 s at most) and keeps its id for half a
# second (a window may be made anew as it is first shown).
window_named() {
  local id last=
  for _ in $(seq 20); do
    id="$(visible "^$1\$" | tail -1)"
    [ -n "$id" ] && [ "$id" = "$last" ] && { echo "$id"; return; }
    last=$id
    sleep 0.5
  done
  echo "no window \"$1\" showed" >&2
  exit 1
}

# The id of a visible window that was not among the ids given, once one shows.
new_window() {
  local before=" $* " id
  for _ in $(seq 100); do
    for id in $(visible '.*'); do
      [[ "$before" == *" $id "* ]] || { echo "$id"; return; }
    done
    sleep 0.1
  done
  echo "no new window showed" >&2
  exit 1
}

# Brings the window to the front with the keyboard in it.
activate() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.3; }

# Saves the window with its title bar as docs/images/$2.png once it has painted.
shot() {
  activate "$1"
  sleep 0.5
  import -frame -window "$1" "$out/$2.png"
  echo "$out/$2.png"
}

# Clicks at x y inside the window.
click() { activate "$1"; xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

# Opens the menu bar's item number $2 (1 = the first) of the window, and in its submenu the item number $3 if given.
menu() {
  local window=$1 item=$2 sub=${3:-}
  activate "$window"
  xdotool key alt
  for _ in $(seq $(( item - 1 ))); do xdotool key Right; done
  if [ -n "$sub" ]; then
    xdotool key Down
    sleep 0.3
    for _ in $(seq $(( sub - 1 ))); do xdotool key Down; done
  fi
  sleep 0.2
  xdotool key Return
  sleep 0.5
}

# Every window of the program shown at a moment, to tell the next one apart.
windows() { visible '.*' | tr '\n' ' '; }

# Starts the program (ending the one before).
start_program() {
  [ -n "$program_pid" ] && kill "$program_pid" && wait "$program_pid" 2>/dev/null || true
  "$program" >/dev/null 2>&1 &
  program_pid=$!
  pids+=($!)
}

# Logs in with the given login and password; prints the workspace's window id.
log_in() {
  local login
  login="$(window_named 'Вход в систему')"
  [ "${2:-}" = shoot ] && shot "$login" login >&2
  click "$login" 170 58
  xdotool type "$1"
  xdotool key Tab
  xdotool type "$1"
  local before
  before="$(windows)"
  xdotool key Tab space
  # shellcheck disable=SC2086
  new_window $before
}

# Runs a menu command of the window and prints the id of the window it opens.
open_from_menu() {
  local before
  before="$(windows)"
  menu "$@"
  # shellcheck disable=SC2086
  new_window $before
}

# Waits until the window has gone.
gone() {
  for _ in $(seq 50); do
    visible '.*' | grep -qx "$1" || return 0
    sleep 0.1
  done
  echo "window $1 stayed open" >&2
  exit 1
}

# Closes the window as its close button does.
close_window() { activate "$1"; xdotool key alt+F4; gone "$1"; }

# Opens the screen from the window's menu, saves its picture as $1 and closes it again. The screens are modal, as a
# user meets them: one at a time.
picture_of() {
  local name=$1 screen
  shift
  screen="$(open_from_menu "$@")"
  shot "$screen" "$name"
  close_window "$screen"
}

mkdir -p "$out"

# The first start: no shop yet; the demo shop is chosen as a new owner would try the program.
start_program
first="$(window_named 'Первый запуск')"
shot "$first" first-start
xdotool key Tab space
gone "$first"

warehouse="$(log_in 1 shoot)"
shot "$warehouse" warehouse
picture_of goods "$warehouse" 1 1
picture_of stock-balances "$warehouse" 1 2
picture_of analytics "$warehouse" 1 3
receipts="$(open_from_menu "$warehouse" 2)"
shot "$receipts" receipts
period="$(open_from_menu "$receipts" 4)"
shot "$period" period
before="$(windows)"
# "За всё время": the demo shop's receipts are older than this month.
click "$period" 145 79
# shellcheck disable=SC2086
journal="$(new_window $before)"
shot "$journal" receipts-journal
# The page's head is what the picture is for: the rest of the screen is the page's empty lower part.
mogrify -crop 1280x360+0+0 +repage "$out/receipts-journal.png"
close_window "$journal"
close_window "$receipts"
picture_of transfers "$warehouse" 3

start_program
sales_floor="$(log_in 2)"
shot "$sales_floor" sales-floor
picture_of sales "$sales_floor" 1
picture_of clients "$sales_floor" 2
