#!/usr/bin/env bash
# page_in_chromium.sh PAGE_DIR SHOTS_DIR DESKTOP_GAME: the desktop game's menu
# as the picture to compare with (when there is a display), then the page's
# test in headless Chromium. Exit 77 (skipped) when no page was built.
set -euo pipefail
page="$1" shots="$2" game="$3"
if [ ! -f "$page/index.html" ] || [ ! -f "$page/deadlanes.wasm" ]; then
  echo "web test: no page built in $page (scripts/web.sh builds it; scripts/test.sh does); skipped"
  exit 77
fi
if ! command -v chromium >/dev/null 2>&1 && [ -z "${CHROMIUM:-}" ]; then
  echo "web test: no chromium (scripts/install-deps.sh installs it); skipped"
  exit 77
fi
mkdir -p "$shots"
desktop=()
if [ -n "${DISPLAY:-}" ]; then
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
  if SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --seed 7 --window 1280x720 --seconds 2 \
    --screenshot "$shots/desktop-menu.png" >/dev/null 2>&1; then
    desktop=(--desktop-menu "$shots/desktop-menu.png")
  else
    echo "web test: the desktop menu could not be taken; the page's menu is checked on its own"
  fi
fi
exec python3 "$DL_SOURCE_DIR/web/page_test.py" --build "$page" --out "$shots" "${desktop[@]}"
