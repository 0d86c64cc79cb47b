#!/usr/bin/env bash
# Builds the libraries of the web build with emscripten from Debian's source packages, once, into
# a prefix outside the checkout keyed by the package versions; prints that prefix.
# Progress goes to stderr, each build's output to a log file beside the sources.
set -euo pipefail

jobs=${JOBS:-8}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/satsferry/web-deps
packages=(libsdl2 bullet freetype libsdl2-ttf libsdl2-mixer sqlite3 openssl)

say() { echo "web-deps: $*" >&2; }

# A private source list: the system's apt setup stays as it is.
mkdir -p "$cache/apt/lists/partial"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$cache/apt/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$cache/apt/lists" -o Dir::Cache::archives="$cache/apt/archives" -q)
if [[ ! -e "$cache/apt/lists/updated" || -n "${SATSFERRY_WEB_DEPS_UPDATE:-}" ]]; then
  say "reading Debian's source index"
  apt-get "${apt_options[@]}" update >&2
  touch "$cache/apt/lists/updated"
fi

versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_options[@]}" showsrc "$p" | awk '/^Version:/ {print $2; exit}')
  [[ -n "$v" ]] || { say "no source package $p"; exit 1; }
  versions+="$p=$v "
done
versions+="emcc=$(emcc -dumpversion)"
key=$(echo "$versions" | sha256sum | cut -c1-16)
prefix="$cache/$key"
if [[ -e "$prefix/complete" ]]; then
  echo "$prefix"
  exit 0
fi

work="$cache/build-$key"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
cd "$work/src"
step=0
total=${#packages[@]}

# Unpacks the source package $1 once and prints its folder.
unpack() {
  local folder
  folder=$(find . -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1)
  if [[ -z "$folder" ]]; then
    apt-get "${apt_options[@]}" source --download-only "$1" >"$work/$1.log" 2>&1
    dpkg-source --no-check -x "$(ls "$1"_*.dsc | head -n1)" >>"$work/$1.log" 2>&1
    folder=$(find . -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1)
  fi
  echo "${folder#./}"
}

# Runs a build step with its output in the package's log; on failure shows the log's end.
logged() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    say "failed: $*"
    tail -n 30 "$log" >&2
    exit 1
  fi
}

cmake_build() {
  local name=$1 source=$2
  shift 2
  local log="$work/$name.log"
  logged "$log" emcmake cmake -S "$source" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  logged "$log" cmake --build "$work/build-$name" -j "$jobs"
  logged "$log" cmake --install "$work/build-$name"
}

begin() {
  step=$((step + 1))
  say "[$step/$total] $1"
}

begin "SDL2"
src=$(unpack libsdl2)
cmake_build sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

begin "Bullet"
src=$(unpack bullet)
cmake_build bullet "$src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF

begin "freetype"
src=$(unpack freetype)
cmake_build freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

begin "SDL2_ttf"
src=$(unpack libsdl2-ttf)
cmake_build sdl2-ttf "$src" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF

# The game plays synthesised samples only: no codec.
begin "SDL2_mixer"
src=$(unpack libsdl2-mixer)
cmake_build sdl2-mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF

# The source tree's amalgamation is made with tcl, then compiled on its own.
begin "SQLite"
src=$(unpack sqlite3)
log="$work/sqlite3.log"
mkdir -p "$work/build-sqlite3"
(
  cd "$work/build-sqlite3"
  [[ -e Makefile ]] || logged "$log" "$work/src/$src/configure" --disable-tcl --disable-readline
  logged "$log" make sqlite3.c sqlite3.h
  logged "$log" emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  logged "$log" emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h "$prefix/include/"
)

begin "OpenSSL (libcrypto)"
src=$(unpack openssl)
log="$work/openssl.log"
(
  cd "$work/src/$src"
  [[ -e Makefile ]] || logged "$log" env CC=emcc AR=emar RANLIB=emranlib ./Configure \
    linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-sock \
    no-afalgeng no-ui-console --prefix="$prefix" --libdir=lib
  logged "$log" make -j "$jobs" build_generated
  logged "$log" make -j "$jobs" libcrypto.a
  mkdir -p "$prefix/include/openssl"
  cp include/openssl/*.h "$prefix/include/openssl/"
  cp libcrypto.a "$prefix/lib/"
)

echo "$versions" >"$prefix/complete"
say "done: $prefix"
echo "$prefix"
