#!/usr/bin/env bash
# The toy for the browser.
#
#   bash scripts/web.sh          builds build/web/ (the page, its script, its wasm, its assets)
#   bash scripts/web.sh serve    builds, then serves build/web/ on http://localhost:8022 (PORT=...)
#   bash scripts/web.sh test     builds, serves it on a free port and plays it in headless Chromium
#                                (tests/web/web_test.mjs; needs the desktop build for its screenshot)
#
# The compiler (emscripten 3.1.64) and the libraries' sources come as release tarballs from the
# folder TILTOPIA_WEB_DEPS (default ../shared/web from the repository root; README.md, "The toy in
# a browser", says where to get them). The toolchain and the libraries built for wasm are kept in
# TILTOPIA_WEB_CACHE (default build/web-cache) and reused while the tarballs and this script's
# library recipe stay the same. Debian packages come from apt-get as root (else they are named),
# the npm packages from the npm registry.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-build}
deps=$(realpath -m "${TILTOPIA_WEB_DEPS:-$root/../shared/web}")
cache=$(realpath -m "${TILTOPIA_WEB_CACHE:-$root/build/web-cache}")
out=$root/build/web
jobs=$(nproc 2>/dev/null || echo 2)
# Bumped whenever the way the libraries are built changes, so a cache from before is rebuilt.
recipe=3

say() { echo "web: $*"; }

bash scripts/web-deps.sh

for f in emscripten-3.1.64.tgz web-deps-sources.tgz; do
  if [ ! -f "$deps/$f" ]; then
    echo "web: $deps/$f is missing; set TILTOPIA_WEB_DEPS to the folder that holds it (see README.md)" >&2
    exit 1
  fi
done
mkdir -p "$cache"
stamp_of() { (sha256sum "$deps/$1" | cut -c1-16; echo "recipe $recipe") | tr '\n' ' '; }

# --- the compiler ---------------------------------------------------------------------------------
emsdk=$cache/emscripten-3.1.64
if [ "$(cat "$cache/emscripten.stamp" 2>/dev/null)" != "$(stamp_of emscripten-3.1.64.tgz)" ]; then
  say "setting up emscripten"
  rm -rf "$emsdk" "$cache/binaryen" "$cache/em-cache"
  tar -xzf "$deps/emscripten-3.1.64.tgz" -C "$cache"
  (cd "$emsdk" && npm install --omit=dev --no-audit --no-fund --loglevel=error)
  mkdir -p "$cache/binaryen"
  (cd "$cache/binaryen" && npm install --no-audit --no-fund --loglevel=error binaryen@119.0.0)
  stamp_of emscripten-3.1.64.tgz > "$cache/emscripten.stamp"
fi
cat > "$cache/em.config" <<EOF
LLVM_ROOT = '/usr/lib/llvm-19/bin'
BINARYEN_ROOT = '$cache/binaryen/node_modules/binaryen'
NODE_JS = '$(command -v node)'
CACHE = '$cache/em-cache'
EOF
export EM_CONFIG=$cache/em.config
export PATH=$emsdk:$PATH

# --- the libraries, built once for wasm32 with threads --------------------------------------------
prefix=$cache/prefix
lib_stamp="$(stamp_of web-deps-sources.tgz) $(stamp_of emscripten-3.1.64.tgz)"
if [ "$(cat "$prefix/.stamp" 2>/dev/null)" != "$lib_stamp" ]; then
  say "building the libraries for wasm (once; kept in $cache)"
  # A build left half-done by an interrupted run goes on from the library it stopped at.
  if [ "$(cat "$prefix/.building" 2>/dev/null)" != "$lib_stamp" ]; then
    rm -rf "$prefix" "$cache/src" "$cache/lib-build"
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$cache/src" "$cache/lib-build"
    tar -xzf "$deps/web-deps-sources.tgz" -C "$cache/src"
    echo "$lib_stamp" > "$prefix/.building"
  fi
  todo() { [ ! -f "$prefix/.built-$1" ]; }
  built() { touch "$prefix/.built-$1"; }
  src=$cache/src/web-deps-sources
  lb=$cache/lib-build
  flags="-O2 -pthread"
  # Every link needs -sWASM_BIGINT (npm's binaryen has no wasm-emscripten-finalize), the libraries'
  # own configure checks included, which do not all pass the linker flags on.
  export EMCC_CFLAGS="-sWASM_BIGINT -Wno-unused-command-line-argument"
  cm=(emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF
      -DCMAKE_EXE_LINKER_FLAGS="-pthread -sWASM_BIGINT")

  if todo sdl2; then
    say "  SDL2"
    "${cm[@]}" -S "$src/SDL2" -B "$lb/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_PTHREADS=ON >"$lb/sdl2.log" 2>&1
    cmake --build "$lb/sdl2" -j "$jobs" >>"$lb/sdl2.log" 2>&1 && cmake --install "$lb/sdl2" >>"$lb/sdl2.log" 2>&1 \
      || { tail -30 "$lb/sdl2.log"; exit 1; }
    built sdl2
  fi
  if todo freetype; then
    say "  FreeType"
    "${cm[@]}" -S "$src/freetype" -B "$lb/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
      -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$lb/freetype.log" 2>&1
    cmake --build "$lb/freetype" -j "$jobs" >>"$lb/freetype.log" 2>&1 && cmake --install "$lb/freetype" >>"$lb/freetype.log" 2>&1 \
      || { tail -30 "$lb/freetype.log"; exit 1; }
    built freetype
  fi
  if todo ttf; then
    # SDL2_ttf is one C file over FreeType and SDL2.
    say "  SDL2_ttf"
    emcc $flags -c "$src/SDL2_ttf/SDL_ttf.c" -o "$lb/SDL_ttf.o" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2"
    emar rcs "$prefix/lib/libSDL2_ttf.a" "$lb/SDL_ttf.o"
    cp "$src/SDL2_ttf/SDL_ttf.h" "$prefix/include/SDL2/"
    cat > "$prefix/lib/pkgconfig/SDL2_ttf.pc" <<EOF
prefix=$prefix
Name: SDL2_ttf
Description: TrueType fonts for SDL2 (static, for wasm)
Version: 2.20.2
Requires: sdl2
Libs: -L\${prefix}/lib -lSDL2_ttf -lfreetype
Cflags: -I\${prefix}/include/SDL2 -I\${prefix}/include/freetype2
EOF
    built ttf
  fi
  if todo bullet; then
    # Bullet: its three "all in one" sources, one archive each, named as the desktop links them.
    say "  Bullet"
    mkdir -p "$prefix/include/bullet"
    for part in LinearMath:btLinearMathAll BulletCollision:btBulletCollisionAll BulletDynamics:btBulletDynamicsAll; do
      name=${part%%:*}
      em++ $flags -c "$src/bullet/src/${part##*:}.cpp" -I"$src/bullet/src" -o "$lb/$name.o" &
    done
    wait
    for name in LinearMath BulletCollision BulletDynamics; do emar rcs "$prefix/lib/lib$name.a" "$lb/$name.o"; done
    (cd "$src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
    cat > "$prefix/lib/pkgconfig/bullet.pc" <<EOF
prefix=$prefix
Name: bullet
Description: Bullet physics (static, for wasm)
Version: 3.24
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
Cflags: -I\${prefix}/include/bullet
EOF
    built bullet
  fi
  if todo pixman; then
    say "  pixman"
    cat > "$lb/pixman-cross.txt" <<EOF
[binaries]
c = '$emsdk/emcc'
cpp = '$emsdk/em++'
ar = '$emsdk/emar'
ranlib = '$emsdk/emranlib'
[built-in options]
c_args = ['-O2', '-pthread', '-Wno-incompatible-function-pointer-types']
c_link_args = ['-pthread', '-sWASM_BIGINT']
[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
EOF
    off=""
    for o in loongson-mmi mmx sse2 ssse3 vmx arm-simd neon iwmmxt mips-dspr2 gnu-inline-asm openmp timers gtk libpng; do
      off="$off -D$o=disabled"
    done
    off="${off/-Dtimers=disabled/-Dtimers=false}"
    meson setup "$lb/pixman" "$src/pixman" --cross-file "$lb/pixman-cross.txt" --prefix "$prefix" \
      --libdir lib --default-library static --buildtype release $off >"$lb/pixman.log" 2>&1 \
      && ninja -C "$lb/pixman" -j "$jobs" >>"$lb/pixman.log" 2>&1 && ninja -C "$lb/pixman" install >>"$lb/pixman.log" 2>&1 \
      || { tail -30 "$lb/pixman.log"; exit 1; }
    built pixman
  fi
  if todo stb; then
    # stb: the image writer the screenshots use, compiled once as the desktop's libstb is.
    say "  stb"
    mkdir -p "$prefix/include/stb"
    cp "$src/stb/stb/"*.h "$prefix/include/stb/"
    printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' > "$lb/stb.c"
    emcc $flags -c "$lb/stb.c" -I"$prefix/include" -o "$lb/stb.o"
    emar rcs "$prefix/lib/libstb.a" "$lb/stb.o"
    cat > "$prefix/lib/pkgconfig/stb.pc" <<EOF
prefix=$prefix
Name: stb
Description: stb headers and the compiled image writer (for wasm)
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include
EOF
    built stb
  fi
  echo "$lib_stamp" > "$prefix/.stamp"
  rm -rf "$cache/lib-build" "$cache/src"
  unset EMCC_CFLAGS
  say "libraries ready"
fi


# --- the toy ---------------------------------------------------------------------------------------
# pkg-config finds only the wasm libraries (the toolchain file would otherwise point it elsewhere).
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
bdir=$root/build/web-cmake
say "building the toy"
emcmake cmake -S "$root" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTILTOPIA_BUILD_TESTS=OFF -DTILTOPIA_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CXX_FLAGS="-pthread" -DCMAKE_C_FLAGS="-pthread" \
  -DCMAKE_EXE_LINKER_FLAGS="-pthread -sWASM_BIGINT -L$prefix/lib" \
  -DPKG_CONFIG_EXECUTABLE="$(command -v pkg-config)" >"$bdir.log" 2>&1 || { tail -30 "$bdir.log"; exit 1; }
cmake --build "$bdir" -j "$jobs" --target tiltopia make_icon

# --- the page --------------------------------------------------------------------------------------
say "putting the page together in $out"
rm -rf "$out"
mkdir -p "$out/icons"
cp "$bdir/app/tiltopia.js" "$bdir/app/tiltopia.wasm" "$bdir/app/tiltopia.data" "$out/"
[ -f "$bdir/app/tiltopia.worker.js" ] && cp "$bdir/app/tiltopia.worker.js" "$out/"
cp "$root/web/index.html" "$root/web/page.js" "$root/web/page.css" "$root/web/manifest.webmanifest" \
  "$root/web/serve.py" "$out/"
node "$bdir/web/make_icon.js" "$bdir/icons" tiltopia 192 512 180 >/dev/null
for s in 192 512 180; do cp "$bdir/icons/hicolor/${s}x${s}/apps/tiltopia.png" "$out/icons/tiltopia-$s.png"; done
# The service worker caches every file of this build under a name made from their contents, so a
# new build replaces the old cache as a whole and an old one is never mixed with new files.
files=$(cd "$out" && find . -type f ! -name serve.py ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$out" && cat $files | sha256sum | cut -c1-12)
list=$(printf '"./",'; for f in $files; do printf '"./%s",' "$f"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%,}|" "$root/web/sw.js" > "$out/sw.js"
say "ready: $out ($(du -sh "$out" | cut -f1), version $version)"

case "$mode" in
  build) ;;
  serve) exec python3 "$out/serve.py" "$out" "${PORT:-8022}" ;;
  test)
    node_dir=$cache/node
    if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
      mkdir -p "$node_dir"
      (cd "$node_dir" && npm install --no-audit --no-fund --loglevel=error playwright-core@1)
    fi
    desktop=${TILTOPIA_DESKTOP:-$root/build/release/app/tiltopia}
    [ -x "$desktop" ] || { echo "web: the desktop build ($desktop) is needed for the screenshot test" >&2; exit 1; }
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    python3 "$out/serve.py" "$out" "$port" -q &
    server=$!
    trap 'kill $server 2>/dev/null || true' EXIT
    for _ in $(seq 50); do python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break; sleep 0.1; done
    NODE_PATH=$node_dir/node_modules node "$root/tests/web/web_test.mjs" "http://localhost:$port/" "$desktop" "$root/build/web-test"
    ;;
  *) echo "usage: bash scripts/web.sh [build|serve|test]" >&2; exit 2 ;;
esac
