// The implementations of the single-file stb libraries the browser build
// uses (the desktop links Debian's built libstb instead).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>
