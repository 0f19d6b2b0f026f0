#pragma once
// An OpenGL ES 3 context without a window, through EGL: on Mesa the
// surfaceless platform (software rasteriser when there is no GPU), else the
// default display. Drawing goes into framebuffer objects.

#include <memory>
#include <string>

namespace engine::gl {

class GlContext {
 public:
  // A new context, current on return; nullptr with `error` set when no EGL
  // display or no OpenGL ES 3 context can be had.
  static std::unique_ptr<GlContext> Create(std::string* error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Makes this context current on the calling thread.
  bool MakeCurrent();
  // The driver's renderer string ("llvmpipe (LLVM ...)").
  const std::string& rendererName() const { return renderer_; }

 private:
  GlContext() = default;
  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  std::string renderer_;
};

}  // namespace engine::gl
