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
  # A press that found nothing means the script and the game went apart: the pictures after it
  # show something else.
  grep -h "no active control" "$data/out.txt" >&2 || true
}

# A new player's way through the menus: the display-name dialog and the earn-sats notice closed,
# the day's reward claimed (unclaimed, it comes back on every return to the menu), every page and
# panel of the menu, the ten boats of the store and the way into level 1, whose tutorial the taps
# move through.
cat > "$work/menu.txt" <<'S'
0 wait-scene MenuScene
6 screenshot menu-display-name.png
6.5 press UserNamePanelClose
7 screenshot menu-earn-sats.png
7.5 press EarnSatPanelClose
8.7 screenshot menu-daily-reward.png
9 press DailyClaimButton
9.5 screenshot menu-daily-claimed.png
12.7 screenshot menu-main.png
13 press ExitButton
14.7 screenshot menu-exit-dialog.png
15 press ExitNoButton
15 press SettingsButton
16.7 screenshot menu-settings.png
17 press SettingsBackButton
19 press FreeCoinsButton
20.7 screenshot menu-free-coins.png
21 press FreeCoinsCloseButton
23 press GiftBoxButton
24.7 screenshot menu-gift-boxes.png
25 press GiftCloseButton
27 press WheelButton
28.7 screenshot menu-wheel.png
29 press WheelCloseButton
31 press SatsWithdrawButton
32.7 screenshot menu-withdraw.png
33 press WithdrawPanelClose
35 press SatsShareButton
36.7 screenshot menu-share.png
37 press SharePanelClose
39 press SatsLeaderboardButton
40.7 screenshot menu-leaderboard.png
41 press LeaderboardPanelClose
43 press PlayButton
43.2 screenshot loading.png
44 wait-scene ShipSelect
45.7 screenshot ship-01.png
46 press ShipNextButton
47.7 screenshot ship-02.png
48 press ShipNextButton
49.7 screenshot ship-03.png
50 press ShipNextButton
51.7 screenshot ship-04.png
52 press ShipNextButton
53.7 screenshot ship-05.png
54 press ShipNextButton
55.7 screenshot ship-06.png
56 press ShipNextButton
57.7 screenshot ship-07.png
58 press ShipNextButton
59.7 screenshot ship-08.png
60 press ShipNextButton
61.7 screenshot ship-09.png
62 press ShipNextButton
63.7 screenshot ship-10.png
64 press ShipPrevButton
64.1 press ShipPrevButton
64.2 press ShipPrevButton
64.3 press ShipPrevButton
64.4 press ShipPrevButton
64.5 press ShipPrevButton
64.6 press ShipPrevButton
64.7 press ShipPrevButton
64.8 press ShipPrevButton
65.7 press ShipSelectButton
66 wait-scene MenuScene
66.5 press UserNamePanelClose
67.7 screenshot menu-mode.png
68 press CareerModeButton
69.7 screenshot menu-harbour.png
70 press HarbourButton
72.7 screenshot menu-level-selection.png
73 press Level1
73.3 press PlayLevelButton
74 wait-scene AllLevels
74.7 screenshot level-start-dialogue.png
77.5 screenshot level-tutorial.png
78 tap
78.1 tap
78.2 tap
82 screenshot level-task-board.png
92 screenshot camera-1.png
92.1 press CameraButton
93 screenshot camera-2.png
93.1 press CameraButton
94 screenshot camera-3.png
94.1 press CameraButton
95 screenshot camera-4.png
95.1 press CameraButton
96 screenshot camera-5.png
96.1 press CameraButton
97 gear 3
99 screenshot level-rear-view.png
99.1 gear 2
100 press PauseButton
101 quit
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
    printf '0 autopilot %s\n1 screenshot fail-%s-continue-offer.png\n1 press NoThanksButton\n4 quit\n' \
      "$goal" "$goal" > "$work/fail-$goal.txt"
    shoot "fail-$goal" "$size" "$work/fail-$goal.txt" --level 2 --after 900
  done
done
for size in "${sizes[@]}"; do
  montage "$out/$size"/*.png -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -tile 6x -geometry 320x+6+6 -title "Sats Ferry $size" \
    -label '%t' "$out/contact-$size.png"
done
echo "pictures in $out, contact sheets $out/contact-*.png" >&2
