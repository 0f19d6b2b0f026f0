/*
 * Opens an EGL display, creates an OpenGL ES 3 context on it and makes that current without any
 * surface. Create runs the steps in order and turns the first failure into a readable reason; once
 * the GlContext object exists, its destructor cleans up after a later failure. The display is
 * shared and outlives the contexts made on it.
 */
#include "platform/engine/render/gl/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace engine::gl {

namespace {

// Matches whole names in a space-separated list, since a plain substring search would also accept
// a longer name that merely contains this one. A null list, which EGL returns when it has no
// client extensions to report, counts as empty.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

// eglGetError also resets the error, so this must run right after the failing call and once per
// failure.
std::string EglErrorText() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "EGL error 0x%04x", static_cast<unsigned>(eglGetError()));
  return buf;
}

EGLDisplay OpenDisplay() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") &&
      HasExtension(clientExtensions, "EGL_EXT_platform_base")) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // When the entry point is missing or gives no display, control falls through to the default
    // display.
    if (getPlatformDisplay) {
      EGLDisplay d =
          getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (d != EGL_NO_DISPLAY) return d;
    }
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(std::string* error) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<GlContext> {
    if (error) *error = reason;
    return nullptr;
  };
  EGLDisplay display = OpenDisplay();
  if (display == EGL_NO_DISPLAY) return fail("no EGL display (" + EglErrorText() + ")");
  EGLint major = 0;
  EGLint minor = 0;
  // Initialising a display that is already initialised is harmless, so later contexts can go
  // through the same path.
  if (!eglInitialize(display, &major, &minor))
    return fail("the EGL display cannot be initialised (" + EglErrorText() + ")");
  // From here on an early return destroys this object, so display_ is set at once and context_
  // stays null until there is a context to destroy. The error text is built before that cleanup
  // makes EGL calls of its own.
  auto context = std::unique_ptr<GlContext>(new GlContext());
  context->display_ = display;
  // MakeCurrent binds no surfaces, which EGL accepts only with this extension.
  if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
    return fail("the EGL display cannot draw without a window (no EGL_KHR_surfaceless_context)");
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES on this EGL display");
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // Surfaceless: any ES 3 config will do (or none at all, with EGL_KHR_no_config_context).
  if (!eglChooseConfig(display, configAttribs, &config, 1, &configs) || configs < 1)
    config = nullptr;
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (ctx == EGL_NO_CONTEXT) return fail("no OpenGL ES 3 context (" + EglErrorText() + ")");
  context->context_ = ctx;
  if (!context->MakeCurrent())
    return fail("the OpenGL ES 3 context cannot be made current (" + EglErrorText() + ")");
  // glGetString needs a current context and may return null, which must not reach std::string.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  context->renderer_ = name ? name : "unknown";
  return context;
}

GlContext::~GlContext() {
  auto display = static_cast<EGLDisplay>(display_);
  if (!display) return;
  // Unbound first, because EGL puts off destroying a context that is still current. This clears
  // whatever context the thread has current, so other users must call MakeCurrent again before
  // drawing.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
  // The display stays initialised for the process: it is one per platform,
  // shared by every run, and terminating it would unload the driver only for
  // the next run to load it again.
  eglReleaseThread();
}

bool GlContext::MakeCurrent() {
  return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context_)) == EGL_TRUE;
}

}  // namespace engine::gl
