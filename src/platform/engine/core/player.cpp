#include "platform/engine/core/player.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/time.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/resources.h"

namespace engine {

namespace {
Player* g_current = nullptr;

int64_t SteadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool Contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

Player::Activation::Activation(Player* p)
    : player(p), previous(g_current), previousWorld(World::CurrentOrNull()) {
  g_current = p;
  World::SetCurrent(&p->world_);
}

Player::Activation::~Activation() {
  if (g_current != player) return;
  g_current = previous;
  World::SetCurrent(previousWorld);
}

Player::Player(PlayerOptions options) : activation_(this), options_(std::move(options)) {
  screen_.width = options_.screenWidth;
  screen_.height = options_.screenHeight;
  screen_.dpi = options_.dpi;
  segmentStartTime_ = 0.0;
  segmentStartFrame_ = 0;
  realtimeStartNs_ = SteadyNowNs();
  behaviours_.reserve(256);
  snapshot_.reserve(256);
  InstallImmediateModeGui(*this);
}

Player::~Player() {
  // Scene objects get their OnDisable/OnDestroy; assets and prefabs are freed quietly.
  DestroySceneObjects();
  for (auto& r : routines_) r->finished = true;
  routines_.clear();
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : reg.AllHandles()) {
    if (Object* o = reg.Resolve(h)) {
      ObjectRegistry::MarkDestroying(o);
      ObjectRegistry::CallEngineDestroy(o);
    }
  }
  for (ObjectHandle h : reg.AllHandles()) reg.Release(reg.Resolve(h));
  // The world's modules go with world_, after the remaining members.
}

Player& Player::Current() {
  if (!g_current) throw std::logic_error("no engine player is running");
  return *g_current;
}

Player* Player::CurrentOrNull() {
  return g_current;
}

// --- stepping ---

void Player::set_frameTime(double seconds) {
  if (seconds <= 0.0) throw std::invalid_argument("frame time must be positive");
  // Later frames count from the current one, so earlier times stay as they were.
  segmentStartTime_ = time_;
  segmentStartFrame_ = std::max(frame_, 0);
  options_.frameTime = seconds;
}

void Player::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void Player::StepSeconds(double seconds) {
  const double target = time_ + seconds;
  do {
    Step();
  } while (time_ + 1e-9 < target);
}

void Player::Step() {
  ++frame_;
  const double previous = time_;
  time_ = segmentStartTime_ + static_cast<double>(frame_ - segmentStartFrame_) * options_.frameTime;
  deltaTime_ = frame_ == 0 ? options_.frameTime : time_ - previous;

  // 1. Scene load requested last frame.
  if (pendingLevel_ >= 0) {
    const int level = pendingLevel_;
    pendingLevel_ = -1;
    LoadLevelNow(level);
  }
  RunHooks(FramePhase::FrameStart);

  // 2. Start for behaviours not yet started.
  ObjectRegistry& reg = world_.objects();
  if (!unstarted_.empty()) {
    Snapshot(unstarted_);
    for (ObjectHandle h : snapshot_) {
      auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
      if (b && b->awakeCalled() && !b->startCalled() && b->isActiveAndEnabled()) b->EngineStart();
    }
    // Keep those still waiting (disabled or inactive), in order.
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                    [&](ObjectHandle h) {
                                      auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
                                      return !b || b->startCalled();
                                    }),
                     unstarted_.end());
  }

  // 3. Fixed steps up to this frame's time, at most kMaxFixedStepsPerFrame:
  // past that the fixed clock skips to this frame (a long frame or a tiny
  // fixed step would otherwise spin here).
  for (int steps = 0; fixedTime_ <= time_ + 1e-9; ++steps) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedTime_ = time_ + fixedDeltaTime_;
      break;
    }
    Snapshot(fixedUpdaters_);
    for (ObjectHandle h : snapshot_) {
      auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
      if (b && b->startCalled() && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    fixedTime_ += fixedDeltaTime_;
  }

  // 4. Input for this frame.
  ApplyInput();

  // 5. Platform updates (the AR kit's tracking results and callbacks).
  RunHooks(FramePhase::BeforeUpdate);

  // 6. Update. The hottest pass: while no object has been freed since it
  // began, the snapshot's pointers are known to be live and skip the lookup.
  // Behaviours freed since the last frame (DestroyImmediate between frames,
  // a scene torn down from outside) are dropped from the cached pointers first.
  CompactBehaviours();
  Snapshot(updaters_);
  updateSnapshot_.assign(updaterPtrs_.begin(), updaterPtrs_.end());
  const uint64_t releasesBefore = reg.releaseCount();
  for (size_t i = 0; i < updateSnapshot_.size(); ++i) {
    MonoBehaviour* b = updateSnapshot_[i];
    if (reg.releaseCount() != releasesBefore && !reg.IsAlive(snapshot_[i])) continue;
    if (b->startCalled() && b->enabled() && b->gameObject()->activeInHierarchy()) b->Update();
  }
  RunHooks(FramePhase::AfterUpdate);

  // 7. Coroutines waiting for a frame or for seconds.
  RunRoutines(false);

  // 8. Deferred destroys.
  FlushDestroys();

  // 9. GUI passes.
  RunGuiPasses();

  // 10. Coroutines waiting for the end of the frame.
  RunRoutines(true);
  RunHooks(FramePhase::EndOfFrame);

  // 11. Destroys requested since step 8.
  FlushDestroys();
  CompactBehaviours();
  CompactHooks();
}

void Player::Snapshot(const std::vector<ObjectHandle>& list) {
  snapshot_.clear();
  snapshot_.insert(snapshot_.end(), list.begin(), list.end());
}

void Player::CompactBehaviours() {
  if (deadBehaviours_ == 0) return;
  ObjectRegistry& reg = world_.objects();
  auto compact = [&](std::vector<ObjectHandle>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [&](ObjectHandle h) { return !reg.IsAlive(h); }),
            v.end());
  };
  compact(behaviours_);
  compact(unstarted_);
  updaterPtrs_.clear();
  compact(updaters_);
  for (ObjectHandle h : updaters_)
    updaterPtrs_.push_back(static_cast<MonoBehaviour*>(reg.Resolve(h)));
  compact(fixedUpdaters_);
  compact(guiDrawers_);
  deadBehaviours_ = 0;
}

void Player::RegisterBehaviour(MonoBehaviour* b, unsigned messages) {
  const ObjectHandle h = b->handle();
  behaviours_.push_back(h);
  unstarted_.push_back(h);
  if (messages & MonoBehaviour::kUpdate) {
    updaters_.push_back(h);
    updaterPtrs_.push_back(b);
  }
  if (messages & MonoBehaviour::kFixedUpdate) fixedUpdaters_.push_back(h);
  if (messages & MonoBehaviour::kOnGUI) guiDrawers_.push_back(h);
}

// --- input ---

void Player::QueueMouseDown(Vector2 topLeft, int button) {
  queuedInput_.push_back({QueuedInput::Kind::MouseDown, topLeft, button, {}});
}
void Player::QueueMouseUp(Vector2 topLeft, int button) {
  queuedInput_.push_back({QueuedInput::Kind::MouseUp, topLeft, button, {}});
}
void Player::QueueMouseMove(Vector2 topLeft) {
  queuedInput_.push_back({QueuedInput::Kind::MouseMove, topLeft, 0, {}});
}
void Player::QueueKeyDown(int keyCode) {
  queuedInput_.push_back({QueuedInput::Kind::KeyDown, {}, keyCode, {}});
}
void Player::QueueKeyUp(int keyCode) {
  queuedInput_.push_back({QueuedInput::Kind::KeyUp, {}, keyCode, {}});
}
void Player::QueueTouches(std::vector<Touch> touches) {
  queuedInput_.push_back({QueuedInput::Kind::Touches, {}, 0, std::move(touches)});
}

void Player::ApplyInput() {
  for (int i = 0; i < 3; ++i) input_.mouseDown[i] = input_.mouseUp[i] = false;
  input_.keysDown.clear();
  input_.keysUp.clear();
  framePasses_.clear();
  bool touchesGiven = false;
  const float h = static_cast<float>(screen_.height);
  auto toBottomLeft = [h](Vector2 p) { return Vector2{p.x, h - p.y}; };

  for (QueuedInput& q : queuedInput_) {
    const int b = (q.code >= 0 && q.code < 3) ? q.code : 0;
    switch (q.kind) {
      case QueuedInput::Kind::MouseDown:
        input_.mouseHeld[b] = true;
        input_.mouseDown[b] = true;
        input_.mousePosition = toBottomLeft(q.position);
        framePasses_.push_back({GuiPass::Type::MouseDown, q.position, b});
        break;
      case QueuedInput::Kind::MouseUp:
        input_.mouseHeld[b] = false;
        input_.mouseUp[b] = true;
        input_.mousePosition = toBottomLeft(q.position);
        framePasses_.push_back({GuiPass::Type::MouseUp, q.position, b});
        break;
      case QueuedInput::Kind::MouseMove:
        input_.mousePosition = toBottomLeft(q.position);
        break;
      case QueuedInput::Kind::KeyDown:
        if (!Contains(input_.keysHeld, q.code)) input_.keysHeld.push_back(q.code);
        input_.keysDown.push_back(q.code);
        break;
      case QueuedInput::Kind::KeyUp:
        input_.keysHeld.erase(std::remove(input_.keysHeld.begin(), input_.keysHeld.end(), q.code),
                              input_.keysHeld.end());
        input_.keysUp.push_back(q.code);
        break;
      case QueuedInput::Kind::Touches: {
        touchesGiven = true;
        std::vector<Touch> next = std::move(q.touches);
        for (Touch& t : next) {
          t.position = toBottomLeft(t.position);
          t.deltaPosition = Vector2::zero();
          for (const Touch& old : input_.touches)
            if (old.fingerId == t.fingerId) t.deltaPosition = t.position - old.position;
        }
        input_.touches = std::move(next);
        break;
      }
    }
  }
  queuedInput_.clear();

  if (!touchesGiven && !input_.touches.empty()) {
    // Without new touch input, ended touches go away and the rest hold still.
    std::vector<Touch>& ts = input_.touches;
    ts.erase(std::remove_if(ts.begin(), ts.end(),
                            [](const Touch& t) {
                              return t.phase == TouchPhase::Ended ||
                                     t.phase == TouchPhase::Canceled;
                            }),
             ts.end());
    for (Touch& t : ts) {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = Vector2::zero();
    }
  }
}

// --- screen and application ---

void Player::SetScreen(int width, int height, float dpi) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("screen size must be positive");
  screen_.width = width;
  screen_.height = height;
  screen_.dpi = dpi;
  EmitTrace("screen", {{"width", width}, {"height", height}, {"dpi", dpi}});
}

void Player::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  EmitTrace("app", {{"paused", paused}});
  SnapshotBehaviours();
  const std::vector<ObjectHandle> snapshot = snapshot_;
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : snapshot) {
    auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
    if (b && b->awakeCalled() && b->gameObject()->activeInHierarchy())
      b->OnApplicationPause(paused);
  }
}

void Player::RequestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  EmitTrace("quit", nlohmann::json::object());
}

void Player::RequestLevelLoad(int buildIndex) {
  pendingLevel_ = buildIndex;
}

void Player::SetSceneLoader(SceneLoader loader, int levelCount) {
  sceneLoader_ = std::move(loader);
  levelCount_ = levelCount;
}

void Player::LoadLevelNow(int buildIndex) {
  if (!sceneLoader_ || buildIndex < 0 || buildIndex >= levelCount_) {
    AddLog(LogLevel::Error, "Scene with build index " + std::to_string(buildIndex) +
                                " couldn't be loaded: it is not in the project's build list");
    return;
  }
  DestroySceneObjects();
  sceneLoader_(buildIndex);
  loadedLevel_ = buildIndex;
  EmitTrace("scene-load", {{"index", buildIndex}});
}

void Player::DestroySceneObjects() {
  // Roots first, in creation order; destroying a root frees its children, so
  // the walk goes by handle.
  std::vector<ObjectHandle> roots;
  for (GameObject* go : GameObject::AllSceneObjects())
    if (!go->transform()->parent()) roots.push_back(go->handle());
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : roots)
    if (Object* o = reg.Resolve(h)) DestroyNow(o);
  pendingDestroys_.clear();
}

double Player::realtimeSeconds() const {
  return static_cast<double>(SteadyNowNs() - realtimeStartNs_) * 1e-9;
}

// --- hooks ---

void Player::AddFrameHook(FramePhase phase, const void* key, std::function<void()> fn) {
  // Joins at the end of the frame, so a hook added by a hook never shifts the list being run.
  addedHooks_.push_back({phase, key, std::move(fn), false});
  hooksDirty_ = true;
}

void Player::RemoveFrameHooks(const void* key) {
  for (Hook& h : hooks_)
    if (h.key == key) h.removed = true;
  for (Hook& h : addedHooks_)
    if (h.key == key) h.removed = true;
  hooksDirty_ = true;
}

void Player::RunHooks(FramePhase phase) {
  if (hooksDirty_ && !runningHooks_) CompactHooks();
  runningHooks_ = true;
  for (Hook& h : hooks_) {
    if (h.phase == phase && !h.removed) h.fn();
  }
  runningHooks_ = false;
}

void Player::CompactHooks() {
  if (!hooksDirty_) return;
  hooks_.erase(
      std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.removed; }),
      hooks_.end());
  for (Hook& h : addedHooks_)
    if (!h.removed) hooks_.push_back(std::move(h));
  addedHooks_.clear();
  hooksDirty_ = false;
}

// --- GUI ---

void Player::RunGuiPasses() {
  if (guiDriver_) guiDriver_->BeginFrame();
  guiPasses_.clear();
  guiPasses_.push_back({GuiPass::Type::Layout, topLeftMouse(), 0});
  for (const GuiPass& p : framePasses_) guiPasses_.push_back(p);
  guiPasses_.push_back({GuiPass::Type::Repaint, topLeftMouse(), 0});
  ObjectRegistry& reg = world_.objects();
  for (const GuiPass& pass : guiPasses_) {
    if (guiDriver_) guiDriver_->BeginPass(pass);
    currentGuiPass_ = &pass;
    Snapshot(guiDrawers_);
    for (ObjectHandle h : snapshot_) {
      auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
      if (b && b->startCalled() && b->isActiveAndEnabled()) b->OnGUI();
    }
    currentGuiPass_ = nullptr;
    if (guiDriver_) guiDriver_->EndPass();
  }
}

Vector2 Player::topLeftMouse() const {
  return {input_.mousePosition.x, static_cast<float>(screen_.height) - input_.mousePosition.y};
}

// --- log and trace ---

void Player::AddLog(LogLevel level, std::string_view text) {
  LogEntry e{std::max(frame_, 0), time_, level, std::string(text)};
  log_.push_back(e);
  if (logListener_) logListener_(e);
  EmitTrace("log", {{"level", LogLevelName(level)}, {"text", e.text}});
}

void Player::EmitTrace(std::string_view kind, nlohmann::json fields) {
  if (!traceSink_) return;
  TraceRecord r{std::max(frame_, 0), time_, std::string(kind), std::move(fields)};
  traceSink_(r);
}

// --- destruction ---

void Player::QueueDestroy(Object* obj) {
  if (obj->destroyRequested()) return;
  ObjectRegistry::MarkDestroyRequested(obj);
  pendingDestroys_.push_back(obj->handle());
}

void Player::FlushDestroys() {
  if (pendingDestroys_.empty()) return;
  destroyScratch_.swap(pendingDestroys_);
  pendingDestroys_.clear();
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : destroyScratch_)
    if (Object* o = reg.Resolve(h)) DestroyNow(o);
  destroyScratch_.clear();
}

namespace {
void CollectHierarchy(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectHierarchy(child->gameObject(), out);
}
}  // namespace

void Player::DestroyNow(Object* obj) {
  ObjectRegistry& reg = world_.objects();
  if (!obj || !reg.IsAlive(obj->handle()) || ObjectRegistry::IsDestroying(obj)) return;

  std::vector<Object*> doomed;
  std::vector<MonoBehaviour*> behaviours;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    std::vector<GameObject*> objects;
    CollectHierarchy(go, objects);
    for (GameObject* g : objects) {
      doomed.push_back(g);
      for (Component* c : g->components()) {
        doomed.push_back(c);
        if (auto* b = dynamic_cast<MonoBehaviour*>(c)) behaviours.push_back(b);
      }
    }
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      // A Transform goes only with its object.
      DestroyNow(c->gameObject());
      return;
    }
    doomed.push_back(c);
    if (auto* b = dynamic_cast<MonoBehaviour*>(c)) behaviours.push_back(b);
  } else {
    doomed.push_back(obj);
  }
  for (Object* o : doomed) ObjectRegistry::MarkDestroying(o);

  // Messages first, while every object of the hierarchy still lives.
  std::vector<ObjectHandle> handles;
  for (MonoBehaviour* b : behaviours) handles.push_back(b->handle());
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (!reg.IsAlive(handles[i])) continue;
    StopRoutinesOf(behaviours[i]);
    behaviours[i]->EngineDisable();
  }
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (!reg.IsAlive(handles[i])) continue;
    if (behaviours[i]->awakeCalled()) behaviours[i]->OnDestroy();
    StopRoutinesOf(behaviours[i]);
  }
  deadBehaviours_ += behaviours.size();

  // Then unlink and free.
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    go->transform()->SetParent(nullptr, false);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->gameObject()) c->gameObject()->DetachDestroyed(c);
  }
  for (Object* o : doomed) ObjectRegistry::CallEngineDestroy(o);
  for (Object* o : doomed) reg.Release(o);
}

// --- batches ---

void Player::BeginBatch() {
  ++batchDepth_;
}

void Player::EndBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ > 0) return;
  std::vector<ObjectHandle> awakes;
  awakes.swap(deferredAwakes_);
  ObjectRegistry& reg = world_.objects();
  for (ObjectHandle h : awakes) {
    auto* b = static_cast<MonoBehaviour*>(reg.Resolve(h));
    if (b && b->gameObject()->activeInHierarchy()) b->EngineAwake();
  }
}

void Player::DeferAwake(MonoBehaviour* b) {
  deferredAwakes_.push_back(b->handle());
}

// --- coroutines ---

Coroutine Player::StartRoutine(MonoBehaviour* owner, std::unique_ptr<IEnumerator> routine) {
  auto r = std::make_unique<Routine>();
  r->id = nextRoutineId_++;
  r->owner = owner->handle();
  r->ownerPtr = owner;
  r->routine = std::move(routine);
  Routine* raw = r.get();
  routines_.push_back(std::move(r));
  Advance(*raw);
  return raw->finished ? Coroutine{} : Coroutine{raw->id};
}

void Player::Advance(Routine& r) {
  if (!r.routine->MoveNext()) {
    r.finished = true;
    return;
  }
  r.wait = r.routine->Current();
  switch (r.wait.kind) {
    case Wait::Kind::NextFrame:
      r.readyFrame = frame_;
      break;
    case Wait::Kind::Seconds:
      // Compared in single precision, as engine time is read by scripts.
      r.resumeAt = static_cast<float>(time_) + r.wait.seconds;
      break;
    case Wait::Kind::EndOfFrame:
      r.readyFrame = inEndOfFrame_ ? frame_ + 1 : frame_;
      break;
  }
}

void Player::RunRoutines(bool endOfFrame) {
  inEndOfFrame_ = endOfFrame;
  routineScratch_.clear();
  for (auto& r : routines_) routineScratch_.push_back(r.get());
  ObjectRegistry& reg = world_.objects();
  const float now = static_cast<float>(time_);
  for (Routine* r : routineScratch_) {
    if (r->finished) continue;
    if (!reg.IsAlive(r->owner)) {
      r->finished = true;
      continue;
    }
    bool due = false;
    if (endOfFrame) {
      due = r->wait.kind == Wait::Kind::EndOfFrame && frame_ >= r->readyFrame;
    } else if (r->wait.kind == Wait::Kind::NextFrame) {
      due = frame_ > r->readyFrame;
    } else if (r->wait.kind == Wait::Kind::Seconds) {
      due = now >= r->resumeAt;
    }
    if (due) Advance(*r);
  }
  inEndOfFrame_ = false;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<Routine>& r) { return r->finished; }),
                  routines_.end());
}

void Player::StopRoutinesOf(const MonoBehaviour* owner) {
  for (auto& r : routines_) {
    if (!r->finished && r->ownerPtr == owner && r->owner == owner->handle()) {
      r->finished = true;
      r->routine->Dispose();
    }
  }
}

size_t Player::runningCoroutines() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (!r->finished) ++n;
  return n;
}

}  // namespace engine
