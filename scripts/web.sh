#!/usr/bin/env bash
# Builds the browser version of the game into build-web/: index.html, the
# game's .js and .wasm and its preloaded data (designer data and fonts).
#
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build-web/ on 127.0.0.1
#
# The C libraries the game links (SDL2, SDL2_ttf with FreeType, Box2D) are
# built with Emscripten from Debian's own source packages, fetched with
# `apt-get source` through a private apt folder (the system's apt set-up is
# left as it is), and kept in a cache outside the clone (DL_WEB_CACHE, by
# default ~/.cache/deadlanes-web) keyed by the compiler and this recipe, so a
# second build skips them. Options: --serve, --port N (8080), --lan (serve on
# every address, for a phone on the same network; 127.0.0.1 only otherwise),
# --jobs N, --out DIR (DL_WEB_BUILD_DIR, default build-web), --no-build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${DL_WEB_BUILD_DIR:-$root/build-web}"
serve=0
lan=0
build=1
port=8080
jobs="${DL_WEB_JOBS:-$(nproc)}"
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --no-build) build=0 ;;
    --lan) lan=1 ;;
    --port) port="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --out) out="$2"; shift ;;
    -h | --help) sed -n '2,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in '' | *[!0-9]*) echo "web.sh: --port needs a number" >&2; exit 2 ;; esac
mkdir -p "$out"
out="$(cd "$out" && pwd)"

build_web() {
  if ! command -v emcc >/dev/null 2>&1; then
    echo "web.sh: emcc not found; scripts/install-deps.sh installs Debian's emscripten" >&2
    exit 1
  fi
  # emcc runs a few helpers on node; a node that is not Debian's own does not
  # see Debian's JavaScript modules (acorn) without this.
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  # Emscripten's own library cache must be writable; Debian's is not for a user.
  if [ ! -w "$(em-config CACHE 2>/dev/null || echo /nonexistent)" ]; then
    export EM_CACHE="${EM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/deadlanes-web/emcache}"
  fi

  # The recipe's version: raise it when the libraries' build below changes.
  local recipe=1
  local emver
  emver="$(emcc --version | sed -n 1p | sed 's/.* \([0-9][0-9.]*\) .*/\1/')"
  local cache_root="${DL_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-$out}/.cache}/deadlanes-web}"
  local prefix="$cache_root/libs-emcc$emver-r$recipe"
  if [ ! -f "$prefix/.complete" ]; then
    build_libraries "$prefix" "$emver"
  fi

  local game="$out/game"
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDL_TESTS=OFF -DDL_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DDL_WEB_FONTS="$prefix/fonts" \
    "${launcher[@]}" >"$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
  ninja -C "$game" -j "$jobs" deadlanes
  for f in deadlanes.js deadlanes.wasm deadlanes.data; do cp "$game/app/$f" "$out/$f"; done
  cp "$root/web/index.html" "$out/index.html"
  local size
  size=$(($(stat -c %s "$out/deadlanes.js") + $(stat -c %s "$out/deadlanes.wasm") + $(stat -c %s "$out/deadlanes.data")))
  echo "web.sh: built $out (index.html, deadlanes.js, .wasm, .data: $((size / 1024)) KiB in all)"
}

# Fetches the Debian sources of the C libraries and builds them with Emscripten into $1.
build_libraries() {
  local prefix="$1" emver="$2"
  local work="$out/deps"
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"
  # A private apt folder holding only a deb-src entry for Debian's own archive.
  cat >"$work/apt/parts/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  : >"$work/apt/sources.list"
  local apt=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root")
  echo "web.sh: fetching the sources of SDL2, SDL2_ttf, FreeType and Box2D from Debian"
  apt-get "${apt[@]}" -qq update
  (cd "$work/src" && apt-get "${apt[@]}" -qq source --download-only libsdl2 libsdl2-ttf freetype box2d)
  local tarball
  for tarball in "$work"/src/libsdl2_*.orig.tar.* "$work"/src/libsdl2-ttf_*.orig.tar.* \
    "$work"/src/freetype_*dfsg.orig.tar.* "$work"/src/box2d_*.orig.tar.*; do
    tar -xf "$tarball" -C "$work/src"
  done
  local sdl ttf ft box
  sdl="$(find "$work/src" -maxdepth 1 -type d -name 'SDL2-*')"
  ttf="$(find "$work/src" -maxdepth 1 -type d -name 'SDL2_ttf-*')"
  ft="$(find "$work/src" -maxdepth 1 -type d -name 'freetype-*')"
  box="$(find "$work/src" -maxdepth 1 -type d -name 'box2d-*')"
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  lib() {  # lib NAME SOURCE ARGS...: configure, build and install one library, quietly unless it fails
    local name="$1" src="$2"
    shift 2
    echo "web.sh: building $name"
    if ! { emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" &&
      ninja -C "$work/build-$name" -j "$jobs" install; } >"$work/$name.log" 2>&1; then
      tail -n 40 "$work/$name.log"
      echo "web.sh: building $name failed (log: $work/$name.log)" >&2
      exit 1
    fi
  }
  # SDL2's configure checks, each a trial compile and link under emcc, are
  # preloaded where the tree holds their results for this SDL2 and this emcc.
  local sdl_checks=() checks="$root/web/sdl2-configure-checks.cmake"
  if [ -f "$checks" ] && [ "$(sed -n 1p "$checks")" = "# for $(basename "$sdl") under emcc $emver" ]; then
    sdl_checks=(-C "$checks")
  fi
  # Single-threaded: the page needs no cross-origin isolation.
  lib sdl2 "$sdl" "${sdl_checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  lib freetype "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  lib sdl2_ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  lib box2d "$box" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # nlohmann-json is headers only: the system's copy, where the cross build looks.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  # The fonts the game draws its text in, from Debian's font packages.
  mkdir -p "$prefix/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
    /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$prefix/fonts/"
  touch "$prefix/.complete"
  rm -rf "$work"
}

if [ "$build" -eq 1 ]; then build_web; fi

if [ "$serve" -eq 1 ]; then
  [ -f "$out/index.html" ] || { echo "web.sh: nothing built in $out" >&2; exit 1; }
  echo "web.sh: open http://127.0.0.1:$port/ on this machine (Ctrl+C stops)"
  lan_address="$(hostname -I 2>/dev/null | awk '{print $1}')"
  if [ -n "$lan_address" ]; then
    if [ "$lan" -eq 1 ]; then
      echo "web.sh: on a phone on the same network: http://$lan_address:$port/"
    else
      echo "web.sh: for a phone on the same network add --lan and open http://$lan_address:$port/"
    fi
    echo "web.sh: browsers allow fullscreen and some other APIs only over https or on localhost: over plain"
    echo "        http from another device the game plays, but may not leave its page frame"
  fi
  if [ "$lan" -eq 1 ]; then exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$out"; fi
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
