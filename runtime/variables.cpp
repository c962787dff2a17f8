/*
 * Keeps a stack of bindings per upper-cased name, the last one visible, beside a stack of active
 * routine frames. A RoutineFrame pushes itself when made; new privates note their names in the
 * innermost frame, and its destructor uses those notes to pop the bindings and uncover the ones
 * they hid. Assignment and lookup touch only the visible binding. All of it shares one store
 * without locks, so it must stay on one thread.
 */
#include "runtime/variables.h"

#include <limits>
#include <unordered_map>

#include "platform/codepage/cp850.h"
#include "runtime/error.h"
#include "runtime/field_access.h"

namespace tavro {

// Bindings per upper-cased name, the visible one last. Frames nest strictly, so the
// bindings a frame owns are always the last of their names when it ends.
struct VariableStore {
  // No real depth reaches this value, so release never pops a public binding.
  static constexpr std::size_t kPublic = std::numeric_limits<std::size_t>::max();
  struct Binding {
    Value value;
    std::size_t owner;  // frame depth (0: no routine active), or kPublic
  };
  struct Frame {
    RoutineFrame* frame;
    std::vector<std::string> owned;
  };

  std::unordered_map<std::string, std::vector<Binding>> names;
  std::vector<Frame> frames;
  // Names first bound with no routine active; no frame releases them, only clearAll.
  std::vector<std::string> topLevelOwned;

  static VariableStore& get() {
    static VariableStore store;
    return store;
  }

  std::size_t depth() const { return frames.size(); }

  void addPrivate(const std::string& key, Value value) {
    names[key].push_back({std::move(value), depth()});
    (frames.empty() ? topLevelOwned : frames.back().owned).push_back(key);
  }

  void release(std::size_t depth, std::vector<std::string>& owned) {
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
      auto found = names.find(*it);
      if (found == names.end()) continue;
      auto& stack = found->second;
      // The owner is checked so that a frame pops only its own binding, never a caller's or a
      // public one.
      if (!stack.empty() && stack.back().owner == depth) stack.pop_back();
      if (stack.empty()) names.erase(found);
    }
    owned.clear();
  }

  // The pointer holds only until bindings of this name are added or removed, so use it at once.
  Binding* visible(const std::string& key) {
    auto found = names.find(key);
    return found == names.end() || found->second.empty() ? nullptr : &found->second.back();
  }
};

namespace {
std::string keyOf(std::string_view name) { return cp850::upper(name); }
}  // namespace

RoutineFrame::RoutineFrame(std::string name, int line) : name_(std::move(name)), line_(line) {
  auto& store = VariableStore::get();
  store.frames.push_back({this, {}});
  // Taken after the push, so the first frame has depth 1 and 0 is left for bindings made outside
  // any routine.
  depth_ = store.depth();
}

RoutineFrame::~RoutineFrame() {
  auto& store = VariableStore::get();
  if (store.frames.empty() || store.frames.back().frame != this) return;
  // The release comes before the pop because the list of names lives in the entry being popped.
  store.release(depth_, store.frames.back().owned);
  store.frames.pop_back();
}

void RoutineFrame::at(int line) { line_ = line; }

std::vector<ActiveRoutine> activeRoutines() {
  const auto& frames = VariableStore::get().frames;
  std::vector<ActiveRoutine> out;
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    out.push_back({it->frame->name(), it->frame->line()});
  return out;
}

std::optional<ActiveRoutine> routineAbove(std::size_t levels) {
  const auto& frames = VariableStore::get().frames;
  // This check keeps the unsigned index below from wrapping. With three frames, level 0 reads
  // index 2 and level 2 reads index 0.
  if (levels >= frames.size()) return std::nullopt;
  const RoutineFrame* f = frames[frames.size() - 1 - levels].frame;
  return ActiveRoutine{f->name(), f->line()};
}

namespace vars {

void declarePublic(std::string_view name) {
  auto& store = VariableStore::get();
  std::string key = keyOf(name);
  // Even a caller's private blocks the creation, so a public binding is always the first in its
  // stack.
  if (!store.visible(key)) store.names[key].push_back({Value(false), VariableStore::kPublic});
}

void declarePrivate(std::string_view name, Value initial) {
  auto& store = VariableStore::get();
  std::string key = keyOf(name);
  VariableStore::Binding* b = store.visible(key);
  // A name declared at depth 1 and again at depth 2 gets a second binding; a repeat at depth 2
  // only sets the value, so the frame notes the name once.
  if (b && b->owner == store.depth()) {
    b->value = std::move(initial);
    return;
  }
  store.addPrivate(key, std::move(initial));
}

void assign(std::string_view name, Value value) {
  auto& store = VariableStore::get();
  std::string key = keyOf(name);
  // The visible binding may belong to a caller or be public, so a routine can change variables it
  // did not declare.
  if (VariableStore::Binding* b = store.visible(key)) {
    b->value = std::move(value);
    return;
  }
  store.addPrivate(key, std::move(value));
}

std::optional<Value> lookup(std::string_view name) {
  if (VariableStore::Binding* b = VariableStore::get().visible(keyOf(name))) return b->value;
  return std::nullopt;
}

bool exists(std::string_view name) { return VariableStore::get().visible(keyOf(name)); }

Value read(std::string_view name) {
  // Both lookups sit inside the function given to the handler, so a retry asks the field and the
  // variable afresh.
  return withDefaultHandler([&]() -> Value {
    if (FieldAccess* fields = fieldAccess())
      if (auto v = fields->read("", name)) return *v;
    if (auto v = lookup(name)) return *v;
    throw errors::noVariable(keyOf(name));
  });
}

void clearAll() {
  auto& store = VariableStore::get();
  store.names.clear();
  store.topLevelOwned.clear();
  // The frames themselves stay active, but their notes must go along with the bindings they name.
  for (auto& f : store.frames) f.owned.clear();
}

}  // namespace vars
}  // namespace tavro
