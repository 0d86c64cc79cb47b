#!/usr/bin/env bash
# Renders every scene, page and dialog, the five camera views, boarding and leaving and the three
# fail reasons offscreen at three sizes, with a contact sheet per size:
#   gallery.sh [OUT_DIR] [GAME_BINARY]   (default: gallery/ and build/release/src/app/satsferry)
# GALLERY_SIZES="1280x720 ..." pictures only those sizes (several runs may then share OUT_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-gallery}")
game=$(realpath "${2:-build/release/src/app/satsferry}")
read -r -a sizes <<< "${GALLERY_SIZES:-1280x720 2400x1080 1024x768}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# The interstitial waits for its close button in a window: keep it off the pictures.
sed 's/^loads = "serve"/loads = "no_fill"/' config/ads.toml > "$work/ads.toml"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# shoot NAME SIZE SCRIPT ARGS...: one run from a fresh data folder; the script's (if not "")
# "screenshot X" lines write SIZE/X, and the run's last frame is SIZE/NAME.png. A picture is taken
# a moment before the press at its second, which would otherwise show in it.
shoot() {
  local name=$1 size=$2 script=$3
  shift 3
  local dir="$out/$size" data="$work/data-$name-$size"
  mkdir -p "$dir" "$data"
  local with=()
  if [[ -n "$script" ]]; then
    sed "s|screenshot |screenshot $dir/|" "$script" > "$work/$name.script"
    with=(--script "$work/$name.script")
  fi
  echo "  $size $name" >&2
  "$game" --data-dir "$data" --ads-config "$work/ads.toml" --size "$size" \
    --screenshot "$dir/$name.png" "${with[@]}" "$@" > "$data/out.txt" 2>&1 ||
    { echo "$name at $size failed:" >&2; tail -5 "$data/out.txt" >&2; }
}

cat > "$work/start.txt" <<'S'
0.5 screenshot start-scene.png
4.5 quit
S
cat > "$work/menu.txt" <<'S'
2.4 screenshot menu-display-name.png
2.5 press UserNamePanelClose
2.7 screenshot menu-daily-reward.png
3 press DailyCloseButton
3.7 screenshot menu-main.png
4 press ExitButton
4.7 screenshot menu-exit-dialog.png
5 press ExitNoButton
5 press SettingsButton
6.7 screenshot menu-settings.png
7 press SettingsBackButton
9 press FreeCoinsButton
10.7 screenshot menu-free-coins.png
11 key back
13 press GiftBoxButton
14.7 screenshot menu-gift-boxes.png
15 key back
17 press WheelButton
18.7 screenshot menu-wheel.png
19 key back
21 press SatsWithdrawButton
22.7 screenshot menu-withdraw.png
23 key back
25 press SatsShareButton
26.7 screenshot menu-share.png
27 key back
29 press SatsLeaderboardButton
30.7 screenshot menu-leaderboard.png
31 key back
33 press PlayButton
33.2 screenshot loading.png
34 wait-scene ShipSelect
34.7 screenshot ship-select.png
35 press ShipSelectButton
36 wait-scene MenuScene
37.7 screenshot menu-mode.png
38 press CareerModeButton
39.7 screenshot menu-harbour.png
40 press HarbourButton
42.7 screenshot menu-level-selection.png
43 press PlayLevelButton
44 wait-scene AllLevels
44.7 screenshot level-start-dialogue.png
45.7 screenshot level-task-board.png
50.7 screenshot camera-1.png
51 press CameraButton
51.7 screenshot camera-2.png
52 press CameraButton
52.7 screenshot camera-3.png
53 press CameraButton
53.7 screenshot camera-4.png
54 press CameraButton
54.7 screenshot camera-5.png
55 press PauseButton
55.7 screenshot level-pause.png
56 quit
S
cat > "$work/board.txt" <<'S'
0 autopilot pickup
S
for size in "${sizes[@]}"; do
  shoot start "$size" "$work/start.txt" --scene Start --after 600
  shoot menu "$size" "$work/menu.txt" --scene MenuScene --after 600
done
# Boarding, leaving and the win on the autopilot's own timeline, timed from a headless run.
printf '0 autopilot win\n0 quit\n' > "$work/win.txt"
won=$("$game" --headless --data-dir "$work/data-timing" --ads-config "$work/ads.toml" --level 1 \
  --script "$work/win.txt" --report json | sed -n 's/.*"sim_seconds":\([0-9.]*\).*/\1/p')
for size in "${sizes[@]}"; do
  shoot boarding "$size" "" --level 1 --autopilot pickup --after 17
  shoot leaving "$size" "" --level 1 --autopilot win --after "$(awk "BEGIN { print $won - 3 }")"
  shoot complete-page "$size" "" --level 1 --autopilot win --after "$(awk "BEGIN { print $won + 2 }")"
  for goal in ram pickup drop-early; do
    printf '0 autopilot %s\n1 screenshot fail-%s-continue-offer.png\n1 press %s\n4 quit\n' \
      "$goal" "$goal" NoThanksButton > "$work/fail-$goal.txt"
    shoot "fail-$goal" "$size" "$work/fail-$goal.txt" --level 2 --after 900
  done
done
for size in "${sizes[@]}"; do
  montage "$out/$size"/*.png -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -tile 6x -geometry 320x+6+6 -title "Sats Ferry $size" \
    -label '%t' "$out/contact-$size.png"
done
echo "pictures in $out, contact sheets $out/contact-*.png" >&2
