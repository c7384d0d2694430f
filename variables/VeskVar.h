#pragma once
// A typed variable kept in a data asset: a designer default, a value while
// the game runs, change notification to two callback lists and the text
// notice, persistence under "VeskVar" + the asset name, and a remote (A/B)
// candidate list.
//
// While the game runs (engine::Application::IsPlaying), `value()` reads the
// runtime value and `value(v)` writes it and notifies: every parameterless
// callback, then every typed one (each reading the value anew), then the text
// notice, then Save; also when the value is unchanged. Outside play a write
// edits the default and notifies nobody.
//
// Callbacks hold their targets weakly; there is no unbind: a callback whose
// target was destroyed is dropped at the next dispatch, free operations stay.
// Dispatch walks the live lists (cleaning them first only when an object was
// destroyed or a callback bound since the last clean); a list changed during
// its walk (binding a callback of the form being walked, clearing, or a
// nested dispatch that drops an entry) ends the walk with
// InvalidOperationError, as does any
// exception from a callback: the rest of that dispatch and the write's Save
// are skipped, the runtime value keeps the new value.
//
// Ownership: the engine context owns the asset; the asset owns its lists.
// Thread: main thread only.

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldList.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/services/FieldJson.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "variables/InvalidOperationError.h"
#include "variables/RemoteVariablesManager.h"
#include "variables/VeskCallback.h"
#include "variables/VeskDataAsset.h"
#include "variables/VeskFlagList.h"
#include "variables/VeskValueTraits.h"

namespace vesk {

inline constexpr std::string_view kWrongValueTypeText = "The parameter value type is different from the class type";
inline constexpr std::string_view kCallbacksChangedText = "A variable's callback list changed while it was dispatched";

template <class T>
class VeskVar : public VeskDataAsset {
 public:
  using ValueType = T;
  using Traits = VeskValueTraits<T>;
  using Callback = VeskCallback<>;
  using CallbackT = VeskCallback<T>;
  // Flag lists are outside the engine's field lists (see VeskFlagList).
  static constexpr bool kFlagList = std::is_same_v<T, bool>;

  // The value last read from or written to the settings store.
  struct SavedVeskVar {
    T value{};
    static void DeclareFields(engine::FieldListBuilder& f) { f.Add("value", &SavedVeskVar::value); }
  };
  // A candidate list; its JSON is {"values":[...]}.
  struct RemoteVeskVar {
    std::vector<T> values;
    static void DeclareFields(engine::FieldListBuilder& f) {
      if constexpr (!kFlagList) f.Add("values", &RemoteVeskVar::values);
    }
  };

  // A note for the designers; nothing reads it.
  std::string description;
  // Switches this variable's information log lines on.
  bool DebugMode = false;
  // The designer's default and the value while the game runs. The tuning
  // profiles write these directly and then call OnValueChanged.
  T _defaultValue = Traits::Zero();
  T _runtimeValue = Traits::Zero();
  // Candidates of the remote choice.
  std::vector<T> remoteValues;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskDataAsset::DeclareFields(f);
    f.Add("description", &VeskVar::description);
    f.Add("DebugMode", &VeskVar::DebugMode);
    f.Add("_defaultValue", &VeskVar::_defaultValue);
    f.Add("_runtimeValue", &VeskVar::_runtimeValue);
    if constexpr (!kFlagList) f.Add("remoteValues", &VeskVar::remoteValues);
  }

  // --- value ---
  const T& value() const { return IsPlaying() ? _runtimeValue : _defaultValue; }
  void value(T newValue) {
    if (IsPlaying()) {
      _runtimeValue = std::move(newValue);
      if (_stockHooks) {
        ChangedStock();
      } else {
        OnValueChanged();
      }
    } else {
      _defaultValue = std::move(newValue);
    }
  }

  // --- VeskDataAsset ---
  // The general stored form: the JSON of the SavedVeskVar holder. Nothing for
  // a Smart variable.
  void Save() override {
    if (type == VeskVarType::Smart) return;
    _savedValue.value = _runtimeValue;
    Store().SetString(StoreKey(), engine::FieldJson::Write(_savedValue));
    if (DebugMode) engine::Log::Info("Saving " + Traits::Text(value()) + " for " + Name(), this);
  }

  // Default first, then the stored or remote value by `type`. Never notifies.
  void Load() override {
    _savedValue.value = _defaultValue;
    ResetRuntimeToDefault();
    if (type == VeskVarType::SmartRemote) {
      LoadRemoteVar();
    } else if (type == VeskVarType::SmartSaved) {
      LoadSavedValue();
    }
  }

  void Dispatch() override { DispatchNow(); }

  void ResetRuntimeToDefault() override { _runtimeValue = _defaultValue; }
  void ResetRuntime() override { _runtimeValue = Traits::Zero(); }

  void CleanCallbacks() override {
    // Taken first, so an object retired while this clean runs brings the
    // next one.
    _cleanEpoch = engine::ObjectRegistry::RetireEpoch();
    _cleanContext = engine::Engine::Current();
    CleanList(_callbacks);
    CleanList(_callbacksT);
    for (std::size_t i = _listeners.size(); i-- > 0;) {
      if (_listeners[i].IsNone() || !engine::Object::Exists(_listeners[i])) {
        _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  void ClearCallbacks() override {
    ClearList(_callbacks);
    ClearList(_callbacksT);
    _listeners.clear();
    CleanCallbacks();
  }

  // A value of exactly T is written through value(); any other kind is
  // refused with an error line.
  void SetValue(const std::any& newValue) override {
    if (newValue.type() != typeid(T)) {
      engine::Log::Error(kWrongValueTypeText, this);
      return;
    }
    value(std::any_cast<T>(newValue));
  }

  VeskValueType GetValueType() const override { return Traits::ValueType(value(), *this); }
  std::string GetStringValue() const override { return Traits::Text(value()); }
  // `remoteValues` as candidate-list JSON.
  std::string GetRemoteVariable() const override {
    return WriteCandidates(remoteValues);
  }

  // --- VeskVar<T> ---
  // Replaces `remoteValues` by the list in a candidate-list JSON text. False,
  // with the list unchanged, when the text is no JSON object.
  virtual bool SetRemoteVariable(std::string_view json) {
    return ReadCandidates(json, remoteValues);
  }

  // Log line (DebugMode), Dispatch, then Save.
  virtual void OnValueChanged() {
    if (DebugMode) LogChanged();
    Dispatch();
    Save();
  }

  // Appends the callback (duplicates kept) and records its live target. A
  // callback without an operation is ignored. Binding during a walk of the
  // same list ends that walk (see the top of the file).
  virtual void BindListener(Callback callback) { Bind(_callbacks, std::move(callback)); }
  virtual void BindListener(CallbackT callback) { Bind(_callbacksT, std::move(callback)); }
  template <class C>
    requires std::is_base_of_v<engine::Object, C>
  void BindListener(C* target, void (C::*method)()) {
    BindListener(Callback(target, method));
  }
  template <class C>
    requires std::is_base_of_v<engine::Object, C>
  void BindListener(C* target, void (C::*method)(T)) {
    BindListener(CallbackT(target, method));
  }

  // Removes one occurrence of the callback's target from the listeners; the
  // callback lists stay as they are.
  virtual void RemoveTarget(const Callback& callback) { RemoveListener(callback.Target()); }
  virtual void RemoveTarget(const CallbackT& callback) { RemoveListener(callback.Target()); }

  // Reads the stored value into the holder when the key exists; otherwise
  // leaves it. The general form reads the holder's JSON; anything else under
  // the key (another type, a text that is not that JSON) is an error line
  // naming the key, and the holder takes the default.
  virtual void FetchSavedValue() {
    engine::SettingsStore& store = Store();
    if (!store.HasKey(StoreKey())) return;
    SavedVeskVar holder{};
    if (!engine::FieldJson::ReadOver(store.GetString(StoreKey()), holder)) {
      engine::Log::Error("The saved value of " + Name() + " under " + StoreKey() + " is not readable; the default is used",
                         this);
      _savedValue.value = _defaultValue;
      return;
    }
    _savedValue = std::move(holder);
  }

  // The remote choice: keeps a stored pick that is still a candidate, else
  // draws one and saves it; publishes the value in use. Throws
  // std::runtime_error when the variable's entry is not a candidate list (the
  // remote-values load reports it and stops there).
  virtual void LoadRemoteVar() { LoadRemoteVarWith([](const T& chosen) { return chosen; }); }

  virtual void LoadSavedValue() {
    if (type != VeskVarType::SmartSaved) return;
    FetchSavedValue();
    _runtimeValue = _savedValue.value;
    if (DebugMode) engine::Log::Info("Loading " + Traits::Text(_runtimeValue) + " for " + Name(), this);
  }

  virtual void SetDefaultToSavedValue() { _defaultValue = _savedValue.value; }
  virtual void Delete() { Store().DeleteKey(StoreKey()); }

  // Subscribes Load to the remote-values update (with this asset as owner;
  // never removed, one more per enable), then loads unless in the editor.
  void OnAssetEnabled() override {
    RemoteVariablesManager::OnRemoteVariablesUpdate().Add([this] { Load(); }, this);
    if (!engine::Application::Current().IsEditor()) Load();
  }

  // --- Inspection ---
  const SavedVeskVar& SavedValue() const { return _savedValue; }
  // The live target of every binding that had one; kept for display.
  const std::vector<engine::ObjectId>& Listeners() const { return _listeners; }
  std::size_t CallbackCount() const { return _callbacks.entries.size(); }
  std::size_t TypedCallbackCount() const { return _callbacksT.entries.size(); }

 protected:
  VeskVar() = default;

  // engine::Application::Current().IsPlaying(), without the call: every
  // write asks.
  static bool IsPlaying() { return engine::Engine::Current()->App().IsPlaying(); }
  static engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

  // For FetchSavedValue: whether the store holds the key as `kind`. False
  // for a missing key (the holder is left), and for a key of another kind,
  // which only a damaged or edited file holds: then the holder takes the
  // default, with a warning naming the key (see StoredValueUnreadable).
  bool StoredAs(engine::SettingsStore::Kind kind) {
    const auto held = Store().KindOf(StoreKey());
    if (!held) return false;
    if (*held == kind) return true;
    using Kind = engine::SettingsStore::Kind;
    StoredValueUnreadable(kind == Kind::Int ? "is not an integer" : kind == Kind::Float ? "is not a float" : "is not a text");
    return false;
  }
  // A stored value that is not of this variable's type: the holder takes the
  // default, with a warning naming the key and saying what is wrong.
  void StoredValueUnreadable(std::string_view what) {
    engine::Log::Warning("The saved value under " + StoreKey() + " " + std::string(what) + "; " + Name() +
                             " reads its default",
                         this);
    _savedValue.value = _defaultValue;
  }
  // The value in the debug lines of the remote choice.
  virtual std::string RemoteDebugText(const T& chosen) const { return Traits::Text(chosen); }

  // LoadRemoteVar with `adopt` making the runtime value from a stored or
  // chosen candidate.
  template <class Adopt>
  void LoadRemoteVarWith(Adopt adopt) {
    const std::string& name = Name();
    auto& all = RemoteVariablesManager::allRemoteVariables();
    const auto entry = all.find(name);
    if (entry == all.end()) {
      engine::Log::Error("Remote values not found for " + name, this);
    } else {
      if (!ReadCandidates(entry->second, remoteValues)) {
        throw std::runtime_error("The remote values of " + name + " are not a candidate list");
      }
      engine::SettingsStore& store = Store();
      if (store.HasKey(StoreKey())) {
        FetchSavedValue();
        _runtimeValue = adopt(_savedValue.value);
        if (DebugMode) engine::Log::Info("Loading " + RemoteDebugText(_runtimeValue) + " for " + name, this);
        bool listed = false;
        for (const T& candidate : remoteValues) listed = listed || Traits::Equal(candidate, _runtimeValue);
        if (!listed) {
          if (DebugMode) engine::Log::Info("Resetting " + name, this);
          store.DeleteKey(StoreKey());
          LoadRemoteVarWith(adopt);
          return;
        }
      } else if (remoteValues.empty()) {
        engine::Log::Error("No values for " + name, this);
      } else {
        const auto count = static_cast<std::int32_t>(remoteValues.size());
        const std::int32_t index = engine::Random::Current().Range(0, count);
        _runtimeValue = adopt(remoteValues[static_cast<std::size_t>(index)]);
        if (DebugMode) engine::Log::Info("Choosing " + RemoteDebugText(_runtimeValue) + " for " + name, this);
        Save();
      }
    }
    RemoteVariablesManager::Publish(name, Traits::Published(value()));
  }

  SavedVeskVar _savedValue{};

  // Set by the constructor of a final kind whose OnValueChanged and Dispatch
  // are this class's and whose Save is StockSave: a write then runs that
  // same chain without a virtual call (every assignment writes and saves).
  bool _stockHooks = false;

  // The save of a kind stored as an integer or a float: the holder takes the
  // runtime value, written through the store slot (a flag as 1 or 0). Other
  // kinds have their own Save and never call it. (A branch, not a
  // constraint: clang 14 compiles constrained members of explicitly
  // instantiated classes even when their constraint fails.)
  void StockSave() {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool>) {
      _savedValue.value = _runtimeValue;
      if constexpr (std::is_same_v<T, float>) {
        SaveFloat(_runtimeValue);
      } else if constexpr (std::is_same_v<T, bool>) {
        SaveInt(_runtimeValue ? 1 : 0);
      } else {
        SaveInt(_runtimeValue);
      }
    }
  }

 private:
  // OnValueChanged of a kind with _stockHooks, without the virtual calls:
  // one call from the write, with the dispatch and the save inside it.
  [[gnu::noinline]] void ChangedStock() {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool>) {
      if (DebugMode) LogChanged();
      DispatchNow();
      StockSave();
    }
  }
  // Dispatch, inline in ChangedStock.
  [[gnu::always_inline]] void DispatchNow() {
    if (CleanDue()) CleanCallbacks();
    if (!_callbacks.entries.empty() || !_callbacksT.entries.empty()) WalkCallbacks();
    if (OnStringValueChanged.HasSubscribers()) RaiseTextNotice();
  }
  // Kept out of line: the write itself stays small.
  [[gnu::noinline, gnu::cold]] void LogChanged() {
    engine::Log::Info("Changed " + Name() + " to " + Traits::Text(_runtimeValue), this);
  }

  static std::string WriteCandidates(const std::vector<T>& values) {
    if constexpr (kFlagList) {
      return VeskFlagList::Write(values);
    } else {
      RemoteVeskVar remote{values};
      return engine::FieldJson::Write(remote);
    }
  }
  // False, with `values` unchanged, when the text is no JSON object.
  static bool ReadCandidates(std::string_view json, std::vector<T>& values) {
    if constexpr (kFlagList) {
      return VeskFlagList::Read(json, values);
    } else {
      RemoteVeskVar remote;
      if (!engine::FieldJson::ReadOver(json, remote)) return false;
      values = std::move(remote.values);
      return true;
    }
  }

  // Entries are kept by value and walked in place. The storage of a list is
  // never changed in place while any walk of this variable runs (the callback
  // running may live in it, and a nested dispatch walks the same lists): a
  // change then moves the list to new storage and retires the old one, which
  // lives until the outermost walk ends. `version` counts changes; a walk
  // that sees it move ends with InvalidOperationError. `targeted` counts the
  // entries with a target: without any, a walk looks no target up.
  template <class Cb>
  struct CallbackList {
    std::vector<Cb> entries;
    std::vector<std::vector<Cb>> retired;
    std::uint64_t version = 0;
    std::size_t targeted = 0;
  };

  // Counts the walks under way; the outermost one to end frees the retired
  // storage (also when a callback threw).
  class WalkScope {
   public:
    explicit WalkScope(VeskVar& owner) : _owner(owner) { ++_owner._walkDepth; }
    ~WalkScope() {
      if (--_owner._walkDepth == 0 && _owner._retiredAny) {
        _owner._callbacks.retired.clear();
        _owner._callbacksT.retired.clear();
        _owner._retiredAny = false;
      }
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

   private:
    VeskVar& _owner;
  };

  // Both walks of a dispatch, under one scope: every parameterless
  // callback, then every typed one.
  void WalkCallbacks() {
    WalkScope scope(*this);
    Walk(_callbacks, [](const Callback& callback) {
      Present(callback);
      callback.CallKnownLive();
    });
    if (!_callbacksT.entries.empty()) {
      // The context's application, looked up once: reading value() anew for
      // every typed callback then costs no lookup.
      const engine::Application& app = engine::Engine::Current()->App();
      Walk(_callbacksT, [this, &app](const CallbackT& callback) {
        Present(callback);
        callback.CallKnownLive(T(app.IsPlaying() ? _runtimeValue : _defaultValue));
      });
    }
  }

  // Calls every entry whose target (if any) exists; `call` gets entries that
  // may be called without a target test.
  template <class Cb, class Call>
  void Walk(CallbackList<Cb>& list, Call call) {
    const std::uint64_t version = list.version;
    // Every change of the list moves `version`, so while it stands the
    // storage, the count and `targeted` read here are the list's.
    const Cb* entry = list.entries.data();
    const Cb* const end = entry + list.entries.size();
    if (list.targeted == 0) {
      for (; entry != end; ++entry) {
        call(*entry);
        if (list.version != version) ThrowCallbacksChanged();
      }
      return;
    }
    for (; entry != end; ++entry) {
      // While no clean is due, the last clean saw every target of this
      // storage (a change of it would have moved `version`) and no id has
      // been retired since, so each target exists without a lookup.
      if (!entry->HasTarget() || !CleanDue() || entry->TargetExists()) call(*entry);
      if (list.version != version) ThrowCallbacksChanged();
    }
  }

  // Every entry has an operation (Bind refuses one without, and entries are
  // never changed in place): told to the compiler, so the call needs no test
  // for an empty operation.
  template <class Cb>
  static void Present(const Cb& callback) {
    if (!callback.HasOperation()) __builtin_unreachable();
  }

  [[noreturn, gnu::noinline, gnu::cold]] static void ThrowCallbacksChanged() {
    throw InvalidOperationError(std::string(kCallbacksChangedText));
  }

  // The end of a dispatch with a text notice subscriber; out of line, so a
  // write without one stays small.
  [[gnu::noinline]] void RaiseTextNotice() { OnStringValueChanged.Raise(GetStringValue()); }

  // Makes `list.entries` safe to change: while a walk runs, it becomes a copy
  // and the storage being walked is retired.
  template <class Cb>
  void DetachFromWalks(CallbackList<Cb>& list) {
    if (_walkDepth == 0) return;
    std::vector<Cb> copy(list.entries);
    list.retired.push_back(std::move(list.entries));
    list.entries = std::move(copy);
    _retiredAny = true;
  }

  template <class Cb>
  void ClearList(CallbackList<Cb>& list) {
    if (_walkDepth > 0) {
      list.retired.push_back(std::move(list.entries));
      _retiredAny = true;
    }
    list.entries.clear();
    list.targeted = 0;
    ++list.version;
  }

  // Whether a clean could drop anything: something was bound since the last
  // clean, an object id was retired since, or another context is current.
  bool CleanDue() const {
    return _cleanEpoch != engine::ObjectRegistry::RetireEpoch() || _cleanContext != engine::Engine::Current();
  }

  template <class Cb>
  void Bind(CallbackList<Cb>& list, Cb callback) {
    if (!callback.HasOperation()) return;
    const bool recordTarget = callback.HasTarget() && callback.TargetExists();
    const bool targeted = callback.HasTarget();
    const engine::ObjectId target = callback.Target();
    DetachFromWalks(list);
    list.entries.push_back(std::move(callback));
    if (targeted) ++list.targeted;
    ++list.version;
    _cleanEpoch = 0;  // a callback may be bound dead (needs a target, has none)
    if (recordTarget) _listeners.push_back(target);
  }

  template <class Cb>
  void CleanList(CallbackList<Cb>& list) {
    bool detached = false;
    for (std::size_t i = list.entries.size(); i-- > 0;) {
      if (!list.entries[i].IsDead()) continue;
      RemoveTarget(list.entries[i]);
      if (!detached) {
        DetachFromWalks(list);
        detached = true;
      }
      if (list.entries[i].HasTarget()) --list.targeted;
      list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(i));
      ++list.version;
    }
  }

  void RemoveListener(engine::ObjectId target) {
    if (target.IsNone()) return;
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
      if (*it == target) {
        _listeners.erase(it);
        return;
      }
    }
  }

  std::vector<engine::ObjectId> _listeners;
  CallbackList<Callback> _callbacks;
  CallbackList<CallbackT> _callbacksT;
  int _walkDepth = 0;
  // Whether either list retired storage since the last walk ended.
  bool _retiredAny = false;
  // What CleanDue compares with; epochs start at 1, so 0 always cleans.
  std::uint64_t _cleanEpoch = 0;
  const engine::Engine* _cleanContext = nullptr;
};

}  // namespace vesk
