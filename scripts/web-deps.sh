#!/usr/bin/env bash
# Builds SDL2 and Bullet for WebAssembly from Debian's own source packages, once, into
# build/web/deps/install (the web build's OD_WEB_DEPS). Enables the archive's source entries
# first when they are missing (as root; otherwise it prints what to do and fails).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/build/web/deps"
prefix="$deps/install"
jobs="${1:-2}"

if [ -f "$prefix/.built" ]; then
  exit 0
fi

# apt-get source needs deb-src entries for the archive the machine already uses.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  sources=/etc/apt/sources.list.d/debian.sources
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs the archive's source entries. Add deb-src to the Types: lines of $sources, then:" >&2
    echo "  sudo apt-get update" >&2
    exit 1
  fi
  if [ -f "$sources" ]; then
    sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/od-sources.list
  fi
  apt-get update -qq
fi

mkdir -p "$deps/src" "$deps/logs"
cd "$deps/src"
for pkg in libsdl2 bullet; do
  if [ ! -d "$pkg" ]; then
    rm -rf "$pkg".tmp && mkdir "$pkg".tmp
    # apt checked the files against the archive's signed index; dpkg-source's own signature
    # check wants a keyring nobody needs here, so its warnings go to the log.
    (cd "$pkg".tmp && apt-get source --download-only "$pkg" > "$deps/logs/$pkg-source.log" 2>&1 &&
      dpkg-source -x ./*.dsc "$deps/src/$pkg" >> "$deps/logs/$pkg-source.log" 2>&1)
    rm -rf "$pkg".tmp
  fi
done

# Both static, without threads (the game needs none on its path).
configure() {
  local name="$1"; shift
  echo "Building $name for WebAssembly (log: $deps/logs/$name.log)"
  emcmake cmake -S "$deps/src/$name" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" > "$deps/logs/$name.log" 2>&1
}
# SDL's configure checks cost more than compiling it: with the versions they were recorded for,
# their results come from web/sdl2-checks.cmake.
sdl_checks=()
if [ "$(emcc -dumpversion)" = 3.1.6 ] &&
  [[ "$(dpkg-parsechangelog -l "$deps/src/libsdl2/debian/changelog" -S Version)" == 2.26.5+dfsg-* ]]; then
  sdl_checks=(-C "$root/web/sdl2-checks.cmake")
fi
configure libsdl2 "${sdl_checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cmake --build "$deps/build-libsdl2" -j "$jobs" >> "$deps/logs/libsdl2.log" 2>&1
cmake --install "$deps/build-libsdl2" >> "$deps/logs/libsdl2.log" 2>&1

# The engine uses Bullet's collision detection and its maths, no dynamics: only those two
# libraries are built, and installed by hand as Bullet's install wants all of them.
configure bullet -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
cmake --build "$deps/build-bullet" --target BulletCollision LinearMath -j "$jobs" >> "$deps/logs/bullet.log" 2>&1
mkdir -p "$prefix/lib" "$prefix/include/bullet"
cp "$deps/build-bullet/src/BulletCollision/libBulletCollision.a" \
  "$deps/build-bullet/src/LinearMath/libLinearMath.a" "$prefix/lib/"
(cd "$deps/src/bullet/src" && find btBulletCollisionCommon.h BulletCollision LinearMath -name '*.h' \
  -exec cp --parents {} "$prefix/include/bullet/" \;)
touch "$prefix/.built"
