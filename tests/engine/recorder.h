#pragma once
// A behaviour that records its messages into a shared journal, for tests that
// assert the order of engine notifications.

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

namespace enginetest {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  // Lines that start with a prefix, in order.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

class Recorder : public engine::MonoBehaviour {
 public:
  Journal* journal = nullptr;
  std::string label = "r";
  std::function<void()> onUpdate;

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    Add("Update");
    if (onUpdate) onUpdate();
  }
  void OnGUI() override { Add("OnGUI"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }

 private:
  void Add(const std::string& m) {
    if (journal) journal->Add(label + "." + m);
  }
};

// A recorder on `go` (a new object named after the label when null) that
// journals from its Awake on.
inline Recorder* MakeRecorder(Journal& j, const std::string& label,
                              engine::GameObject* go = nullptr) {
  if (!go) go = engine::GameObject::Create(label);
  // Awake runs inside AddComponent, before the journal is set: use a batch.
  engine::Player::Current().BeginBatch();
  auto* r = go->AddComponent<Recorder>();
  r->journal = &j;
  r->label = label;
  engine::Player::Current().EndBatch();
  return r;
}

}  // namespace enginetest
