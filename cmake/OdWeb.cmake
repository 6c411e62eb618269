# The WebAssembly build (emcmake cmake, see scripts/web.sh): the libraries the native build
# finds on the system come from elsewhere here.
#
# OD_WEB_DEPS: the prefix SDL2 and Bullet were built into for wasm (scripts/web-deps.sh).
# OD_WEB_GENERATED: the pictures drawn by a native od-spritegen (the tools don't run as wasm).
set(OD_WEB_DEPS "" CACHE PATH "Prefix holding SDL2 and Bullet built for WebAssembly")
set(OD_WEB_GENERATED "" CACHE PATH "Generated resources drawn by a native build's od-spritegen")
set(OD_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is written")
if(NOT IS_DIRECTORY "${OD_WEB_DEPS}/lib")
  message(FATAL_ERROR "OD_WEB_DEPS (${OD_WEB_DEPS}) holds no wasm SDL2 and Bullet: run scripts/web.sh")
endif()
if(NOT IS_DIRECTORY "${OD_WEB_GENERATED}")
  message(FATAL_ERROR "OD_WEB_GENERATED (${OD_WEB_GENERATED}) is not a folder: run scripts/web.sh")
endif()

# The emscripten toolchain searches only its own sysroot; the wasm prefix joins it.
list(APPEND CMAKE_FIND_ROOT_PATH "${OD_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${OD_WEB_DEPS}")
# The sysroot carries an SDL2 package of its own that downloads SDL on first use: never that one.
set(SDL2_DIR "${OD_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "SDL2 built for WebAssembly" FORCE)

# Of Bullet the engine uses collision detection and its maths, all scripts/web-deps.sh builds.
set(BULLET_INCLUDE_DIRS "${OD_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${OD_WEB_DEPS}/lib/libBulletCollision.a" "${OD_WEB_DEPS}/lib/libLinearMath.a")

# Header-only libraries come from the host's Debian packages. Putting /usr/include itself on the
# path would shadow the sysroot's C library, so only their own folders are linked in.
set(od_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${od_host_headers}")
foreach(dir nlohmann boost stb)
  if(NOT IS_DIRECTORY "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${od_host_headers}/${dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${od_host_headers}")
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE "${od_host_headers}")
# The Ogg decoder, which the desktop links from Debian's libstb.
add_library(stb STATIC "${CMAKE_SOURCE_DIR}/web/stb.c")
target_include_directories(stb SYSTEM PUBLIC "${od_host_headers}")
target_compile_options(stb PRIVATE -w)

# GLES 3.0 is WebGL2, from the sysroot's headers.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)

# Everything throws and catches as on the desktop (bad content, bad flags), with the engine's
# own exception handling rather than JavaScript's.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Jumbo builds: emcc's start-up and the headers every file parses (the JSON library above all)
# were most of the build's time. File-local helpers within a folder carry distinct names for this.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

# Where the page finds its content and the font (see od_web_page).
set(OD_GENERATED_RESOURCES "/generated/resources")

# The page: the game's wasm and JS, its packaged content and the shell around the canvas, all in
# the folder of <target>. Content lands where Resources and Font look in the browser: the working
# folder is /, so resources/ and generated/resources/ beside the "executable", and the font at its
# system path.
function(od_web_page target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${font_dir}/${font}")
      message(FATAL_ERROR "${font_dir}/${font} is missing: run scripts/deps.sh (fonts-dejavu-core)")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${OD_WEB_SITE}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    # The packaged htmlmin step fails in this emscripten; the page is small anyway.
    -sMINIFY_HTML=0
    # Runtime helpers called from JavaScript inside the code: SDL's audio (emscripten's own SDL
    # port would pull those in) and RenderWindow's. Read from a file: CMake's link scripts keep
    # the names' "$" doubled.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/js-functions.json"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/launch.js"
    # The saves' folder in IndexedDB, read in before main; web requests through fetch.
    "--pre-js=${CMAKE_SOURCE_DIR}/engine/platform/PageStorage.pre.js"
    -lidbfs.js
    -sFETCH=1
    "--preload-file=${CMAKE_SOURCE_DIR}/resources@/resources"
    "--preload-file=${OD_WEB_GENERATED}@/generated/resources"
    "--preload-file=${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "--preload-file=${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  # The content is read at link time: a changed file relinks the page.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*" "${OD_WEB_GENERATED}/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${content} "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/launch.js"
    "${CMAKE_SOURCE_DIR}/engine/platform/PageStorage.pre.js" "${CMAKE_SOURCE_DIR}/web/js-functions.json")
endfunction()
