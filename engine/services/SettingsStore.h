#pragma once
// The key-value settings store: 32-bit integers, 32-bit floats and texts by
// key. Game code writes often (variables persist on every assignment, some
// every frame), so values live in memory and reach the disk in one file,
// replaced atomically: when dirty at most once a second (Tick), and at once on
// focus loss and at quit (Flush). A crash or kill loses at most the writes
// since the last flush and never leaves a damaged file.
//
// One writer per file: a store that loads or writes its file holds an
// advisory lock on "<file>.lock" for as long as it points at that file. A
// second store on the same file (another copy of the program on the same
// data folder) reads what the file holds but never writes it: its changes
// stay in memory. The lock goes with the process, so a kill frees it.
//
// A damaged file is never written over: Load moves it aside (see
// AtomicFile::SetAside) and the store starts empty. A name that is not a
// regular file (a FIFO, a device, a folder) is refused without opening it
// for long, and left as it is.
//
// Main thread only; the lock is between processes (and stores), not threads.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  // Name of the store's file inside the persistent-data folder.
  static constexpr std::string_view kFileName = "settings.dat";
  // Shortest spacing, in real-time seconds, between two flushes made by Tick.
  static constexpr double kFlushInterval = 1.0;

  // `filePath` is the store's file; nothing is read or written until Load or
  // a flush. An empty path keeps the store in memory only.
  explicit SettingsStore(std::filesystem::path filePath = {});
  ~SettingsStore();

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The current engine context's store (Services::Current().Settings()), for
  // game code that reaches the store statically. A context must exist.
  static SettingsStore& Current();

  // What the last Load found (see LastLoad).
  enum class LoadResult {
    Read,      // the file was read, or there was none: the store writes it
    SetAside,  // the file was damaged: moved to DamagedCopy(); the store starts empty and writes a new one
    InUse,     // another store holds the file's lock: its contents are read when whole, never written
    Refused,   // not a regular file, unreadable, or damaged and not movable: left as it is, never written
  };

  // Replaces the contents of memory with the file's. True when memory now
  // holds what the file holds (a missing file is an empty store), also when
  // the file is in use elsewhere (LoadResult::InUse, with a warning). False,
  // with a warning naming the file, when it could not be read as a whole
  // store; the store then starts empty (see LastLoad for what happened).
  bool Load();
  // Points the store at another file and loads it (same results as Load).
  // What memory held is dropped: flush first to keep it in the old file.
  bool Open(std::filesystem::path filePath);

  LoadResult LastLoad() const { return _lastLoad; }
  // Where a damaged file went (LoadResult::SetAside), else empty.
  const std::filesystem::path& DamagedCopy() const { return _damagedCopy; }
  // False when the store keeps its changes in memory only: no file, or a
  // file it must not write (LoadResult::InUse or Refused).
  bool WritesFile() const { return !_filePath.empty() && !_memoryOnly; }

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // The type of value a key holds; nullopt when it is missing.
  enum class Kind { Int, Float, Text };
  std::optional<Kind> KindOf(std::string_view key) const;

  // A missing key, or a key that holds another type, reads as `defaultValue`.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Called once per frame with the real time since start, in seconds. Writes
  // the file when something changed and at least kFlushInterval seconds have
  // passed since the last flush (the first dirty tick writes at once).
  void Tick(double realTimeSeconds);

  // Writes the file now when something changed (focus loss, quit). False when
  // the write failed; the store stays dirty and the next Tick or Flush tries
  // again. A store in memory only (WritesFile false; found at this flush
  // when another store holds the lock) has nothing to write: true.
  bool Flush();

  bool IsDirty() const { return _dirty; }
  size_t Count() const { return _values.size(); }
  const std::filesystem::path& FilePath() const { return _filePath; }

  using Value = std::variant<int32_t, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  // A key's value resolved once, for a writer that sets the same key over
  // and over (a variable saves on every assignment) without hashing the key
  // each time. A slot stays live until its key is deleted, the store is
  // emptied (DeleteAll), reloaded (Load, Open) or destroyed; ask IsLive
  // before every use, and resolve again when it is stale. A stale slot is
  // never dereferenced by the store.
  class Slot {
   public:
    Slot() = default;

   private:
    friend class SettingsStore;
    const SettingsStore* _store = nullptr;
    std::uint64_t _generation = 0;
    Value* _value = nullptr;  // inside a node of _values
  };
  // The slot of `key`; an empty (never live) slot when the key is missing.
  Slot FindSlot(std::string_view key);
  bool IsLive(const Slot& slot) const {
    return slot._value != nullptr && slot._store == this && slot._generation == _generation;
  }
  // Same results as the keyed setters, through a live slot. The slot must be
  // live (checked in debug builds).
  void SetInt(const Slot& slot, int32_t value) { SetThrough(slot, value); }
  void SetFloat(const Slot& slot, float value) { SetThrough(slot, value); }

  // The file's bytes for the current contents (also what the benchmark
  // compares against a plain write).
  std::string Serialize() const;
  // Reads bytes written by Serialize; they come from the disk, so anything
  // is accepted as input. False, with `values` untouched, when they are not
  // a complete, undamaged store (a checksum covers every byte).
  static bool Deserialize(std::string_view bytes, Map& values);

 private:
  template <typename T>
  void Set(std::string_view key, T&& value);
  const Value* Find(std::string_view key) const;
  enum class LockState { Held, HeldElsewhere, Unavailable };
  LockState Lock();
  void Unlock();
  bool Refuse(LoadResult result, const std::string& warning);

  template <typename T>
  void SetThrough(const Slot& slot, T value) {
    assert(IsLive(slot));
    *slot._value = value;
    _dirty = true;
  }

  // Makes every slot handed out so far stale. Every operation that erases
  // from or replaces _values calls it first.
  void InvalidateSlots();

  std::filesystem::path _filePath;
  std::filesystem::path _damagedCopy;
  LoadResult _lastLoad = LoadResult::Read;
  bool _memoryOnly = false;
  int _lockFd = -1;
  // Node-based, so a slot's pointer survives inserts and rehashes of other keys.
  Map _values;
  // Process-wide, so a store made where a destroyed one lived never matches
  // the old store's slots.
  static inline std::atomic<std::uint64_t> s_nextGeneration{1};
  std::uint64_t _generation = s_nextGeneration.fetch_add(1, std::memory_order_relaxed);
  bool _dirty = false;
  bool _lastFlushFailed = false;
  std::optional<double> _lastFlushTime;
  double _lastTickTime = 0.0;
};

}  // namespace engine
