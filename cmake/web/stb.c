/* The stb image reader and writer and the Vorbis decoder, compiled once for the browser build (the desktop links
   Debian's libstb, which carries them). */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_vorbis.h>
