#!/usr/bin/env bash
# Renders every scene, page, panel and dialog, the ten boats, the five camera views, boarding and
# leaving, the complete and fact pages and the three fail reasons offscreen at three sizes, with a
# contact sheet per size:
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
  # A press that found nothing means the script and the game went apart: the pictures after it
  # show something else.
  grep -h "no active control" "$data/out.txt" >&2 || true
}

# A new player's way through the menus: the display-name dialog and the earn-sats notice closed
# (the dialog follows the sign-in, which runs in real time: the script waits for it),
# the day's reward claimed (unclaimed, it comes back on every return to the menu), every page and
# panel of the menu, the ten boats of the store and the way into level 1, whose tutorial the taps
# move through.
cat > "$work/menu.txt" <<'S'
0 wait-scene MenuScene
0 wait-control UserNamePanelClose
10 screenshot menu-display-name.png
10.5 press UserNamePanelClose
11 screenshot menu-earn-sats.png
11.5 press EarnSatPanelClose
12.7 screenshot menu-daily-reward.png
13 press DailyClaimButton
13.5 screenshot menu-daily-claimed.png
16.7 screenshot menu-main.png
17 press ExitButton
18.7 screenshot menu-exit-dialog.png
19 press ExitNoButton
19 press SettingsButton
22.2 screenshot menu-settings.png
22.5 press SettingsBackButton
24.5 press FreeCoinsButton
26.2 screenshot menu-free-coins.png
26.5 press FreeCoinsCloseButton
28.5 press GiftBoxButton
30.2 screenshot menu-gift-boxes.png
30.5 press GiftCloseButton
32.5 press WheelButton
34.2 screenshot menu-wheel.png
34.5 press WheelCloseButton
36.5 press SatsWithdrawButton
38.2 screenshot menu-withdraw.png
38.5 press WithdrawPanelClose
40.5 press SatsShareButton
42.2 screenshot menu-share.png
42.5 press SharePanelClose
44.5 press SatsLeaderboardButton
46.2 screenshot menu-leaderboard.png
46.5 press LeaderboardPanelClose
48.5 press PlayButton
48.7 screenshot loading.png
49.5 wait-scene ShipSelect
51.2 screenshot ship-01.png
51.5 press ShipNextButton
53.2 screenshot ship-02.png
53.5 press ShipNextButton
55.2 screenshot ship-03.png
55.5 press ShipNextButton
57.2 screenshot ship-04.png
57.5 press ShipNextButton
59.2 screenshot ship-05.png
59.5 press ShipNextButton
61.2 screenshot ship-06.png
61.5 press ShipNextButton
63.2 screenshot ship-07.png
63.5 press ShipNextButton
65.2 screenshot ship-08.png
65.5 press ShipNextButton
67.2 screenshot ship-09.png
67.5 press ShipNextButton
69.2 screenshot ship-10.png
69.5 press ShipPrevButton
69.6 press ShipPrevButton
69.7 press ShipPrevButton
69.8 press ShipPrevButton
69.9 press ShipPrevButton
70 press ShipPrevButton
70.1 press ShipPrevButton
70.2 press ShipPrevButton
70.3 press ShipPrevButton
71.2 press ShipSelectButton
71.5 wait-scene MenuScene
71.5 wait-control UserNamePanelClose
72 press UserNamePanelClose
73.2 screenshot menu-mode.png
73.5 press CareerModeButton
75.2 screenshot menu-harbour.png
75.5 press HarbourButton
78.2 screenshot menu-level-selection.png
78.5 press Level1
78.8 press PlayLevelButton
79.5 wait-scene AllLevels
80.2 screenshot level-start-dialogue.png
83 screenshot level-tutorial.png
83.5 tap
83.6 tap
83.7 tap
87.5 screenshot level-task-board.png
97.5 screenshot camera-1.png
97.6 press CameraButton
98.5 screenshot camera-2.png
98.6 press CameraButton
99.5 screenshot camera-3.png
99.6 press CameraButton
100.5 screenshot camera-4.png
100.6 press CameraButton
101.5 screenshot camera-5.png
101.6 press CameraButton
102.5 gear 3
104.5 screenshot level-rear-view.png
104.6 gear 2
105.5 press PauseButton
106.5 quit
S
# The rewards server out of reach: the offline notice.
cat > "$work/offline.txt" <<'S'
0 wait-scene MenuScene
4 quit
S
for size in "${sizes[@]}"; do
  shoot start-scene "$size" "" --scene Start --after 0.5
  shoot menu-signing-in "$size" "" --scene MenuScene --after 0.3
  shoot level-pause "$size" "$work/menu.txt" --after 600
  shoot menu-offline-notice "$size" "$work/offline.txt" --after 600 --backend http://127.0.0.1:9/
done
# Boarding, leaving and the win on the autopilot's own timeline, timed from a headless run.
printf '0 autopilot win\n0 quit\n' > "$work/win.txt"
won=$("$game" --headless --data-dir "$work/data-timing" --ads-config "$work/ads.toml" --level 1 \
  --script "$work/win.txt" --report json 2>/dev/null | sed -n 's/.*"sim_seconds":\([0-9.]*\).*/\1/p')
printf '0 autopilot win\n1.5 screenshot level-complete.png\n2 press NextButton\n3 quit\n' \
  > "$work/complete.txt"
for size in "${sizes[@]}"; do
  shoot boarding "$size" "" --level 1 --autopilot pickup --after 17
  shoot leaving "$size" "" --level 1 --autopilot win --after "$(awk "BEGIN { print $won - 3 }")"
  shoot fact-page "$size" "$work/complete.txt" --level 1 --after 900
  for goal in ram pickup drop-early; do
    printf '0 autopilot %s\n0.9 screenshot fail-%s-continue-offer.png\n1.2 press NoThanksButton\n9 quit\n' \
      "$goal" "$goal" > "$work/fail-$goal.txt"
    shoot "fail-$goal" "$size" "$work/fail-$goal.txt" --level 2 --after 900
  done
done
for size in "${sizes[@]}"; do
  montage "$out/$size"/*.png -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -tile 6x -geometry 320x+6+6 -title "Sats Ferry $size" \
    -label '%t' "$out/contact-$size.png"
done
echo "pictures in $out, contact sheets $out/contact-*.png" >&2
