#pragma once
// The kit's demo-window base class: a behaviour that keeps a list of result
// lines. Each change of the list is traced (`result-log`: the object and the
// lines), which is where a headless run shows it.

#include <string>
#include <vector>

#include "platform/engine/core/mono_behaviour.h"

namespace nativeplugins {

class DemoWindow : public engine::MonoBehaviour {
 public:
  const std::vector<std::string>& results() const { return results_; }
  std::string typeName() const override { return "DemoWindow"; }

 protected:
  // Empties the list, then adds `text` as its first line.
  void AddNewResult(const std::string& text);
  // Adds `text` as a further line.
  void AppendResult(const std::string& text);

 private:
  void TraceResults() const;
  std::vector<std::string> results_;
};

}  // namespace nativeplugins
