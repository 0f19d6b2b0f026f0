// The image library's code, in a file of its own so that the build can tell
// its sanitizers apart from ours (CMakeLists.txt: the library hands null with
// a length of 0 to memcpy, which is harmless). Only PNG: the decoders of every
// other format it knows (GIF, PNM, PSD, ...) are left out, JPEG too, which
// goes through FFmpeg (jpeg_decoder.h).

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_ONLY_PNG
#include <stb_image.h>
