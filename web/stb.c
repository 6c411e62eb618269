/* The stb implementation the desktop takes from Debian's libstb (the engine compiles the
   image, image-writer and font ones itself). */
#include <stb/stb_vorbis.h>
