#pragma once
// The GL entry points, straight from libGL (Linux exports every core function, so no loader).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2: the GLES 3.0 subset the renderer keeps to
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif
