/*
 * Holds typed settings in a map and keeps them in one checksummed binary file. Open takes a lock
 * beside the file and loads it whole; the setters change only the map and mark it dirty. Tick,
 * paced by an interval, and Flush write the complete map back. When the file belongs to another
 * copy or cannot be used, _memoryOnly is set and changes stay in memory. Slots point straight at
 * map values, so a generation number is renewed before values are removed.
 */
#include "engine/services/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace engine {
namespace {

// File layout, all integers little-endian:
//   "VSKS", u32 version, u32 entry count,
//   entries: u8 type (1 int, 2 float, 3 text), u32 key length, key bytes,
//            int: 4 bytes; float: 4 bytes (IEEE bits); text: u32 length, bytes;
//   u32 CRC-32 of everything before it.
constexpr char kMagic[4] = {'V', 'S', 'K', 'S'};
constexpr uint32_t kVersion = 1;
constexpr uint8_t kTypeInt = 1;
constexpr uint8_t kTypeFloat = 2;
constexpr uint8_t kTypeText = 3;
// Magic, version and entry count, 4 bytes each.
constexpr size_t kHeaderSize = 12;
constexpr size_t kTrailerSize = 4;
// Type byte, key length and one 4-byte word: a number under an empty key, or the length of an
// empty text. Deserialize uses it to bound the entry count.
constexpr size_t kSmallestEntry = 1 + 4 + 4;

// Entry i is the checksum step for the single byte i, worked out bit by bit with the reflected
// polynomial. The table is made once, on first use.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// The register starts as all ones and is inverted at the end, so empty input gives 0.
uint32_t Crc32(std::string_view bytes) {
  const auto& table = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Shifting out single bytes makes the layout independent of the machine's byte order: 1 is written
// as 01 00 00 00.
void PutU32(std::string& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.append(b, 4);
}

// Bounds-checked reader over untrusted bytes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}
  // Cannot wrap, because _pos moves only after a check against what is left.
  size_t Left() const { return _bytes.size() - _pos; }
  bool U8(uint8_t& v) {
    if (Left() < 1) return false;
    v = static_cast<uint8_t>(_bytes[_pos++]);
    return true;
  }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    v = 0;
    // The step through uint8_t stops bytes of 0x80 and above from being sign-extended where char
    // is signed.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(_bytes[_pos + i])) << (8 * i);
    _pos += 4;
    return true;
  }
  // Comparing with Left() instead of adding to _pos avoids overflow on huge lengths. The result is
  // a view into the input, so it must be copied before the input goes away.
  bool Bytes(uint32_t length, std::string_view& v) {
    if (Left() < length) return false;
    v = _bytes.substr(_pos, length);
    _pos += length;
    return true;
  }

 private:
  std::string_view _bytes;
  size_t _pos = 0;
};

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path filePath) : _filePath(std::move(filePath)) {}

// Does not flush: the owner must do that first, as the destructor of Services does.
SettingsStore::~SettingsStore() { Unlock(); }

SettingsStore::LockState SettingsStore::Lock() {
  if (_lockFd >= 0) return LockState::Held;
  std::filesystem::path lockPath = _filePath;
  // Appended to the whole file name, so the extension stays and the settings file itself is never
  // the one locked.
  lockPath += ".lock";
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would hold the
  // lock after this store closed its own.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  // No lock file (a folder not made yet, a read-only one): nothing to
  // contend for; the write itself will tell whether the folder is usable.
  if (fd < 0) return LockState::Unavailable;
  // flock, not fcntl: its lock belongs to this open file, so two stores of
  // one process exclude each other as two processes do.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Read before close, which may change errno.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? LockState::HeldElsewhere : LockState::Unavailable;
  }
  _lockFd = fd;
  return LockState::Held;
}

// Closing the descriptor releases the lock; the lock file stays on disk.
void SettingsStore::Unlock() {
  if (_lockFd < 0) return;
  ::close(_lockFd);
  _lockFd = -1;
}

// Returns false so that failing paths can return it directly. Callers that still count as a
// success ignore the result.
bool SettingsStore::Refuse(LoadResult result, const std::string& warning) {
  _lastLoad = result;
  _memoryOnly = true;
  Log::Warning(warning);
  return false;
}

// True for no path, a missing file or a whole file, even one in use elsewhere; false when the file
// is unreadable or damaged. The values start out empty in each case and are filled only from a
// whole file.
bool SettingsStore::Load() {
  InvalidateSlots();
  _values.clear();
  _dirty = false;
  _damagedCopy.clear();
  _lastLoad = LoadResult::Read;
  _memoryOnly = false;
  if (_filePath.empty()) return true;
  const std::string name = "the settings file " + _filePath.string();
  // Locked before the file is looked at, since the outcome decides whether this store may later
  // clean up, move or write it.
  const LockState lock = Lock();
  const bool inUse = lock == LockState::HeldElsewhere;
  const std::string inUseWarning = "SettingsStore: " + name +
                                   " is in use by another copy of the program; changes to the settings stay in memory";

  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(_filePath, ec);
  // Tested before ec, which can be set for a missing file too.
  if (status.type() == std::filesystem::file_type::not_found) {
    if (inUse) Refuse(LoadResult::InUse, inUseWarning);
    return true;
  }
  if (!ec && status.type() != std::filesystem::file_type::regular) {
    return Refuse(LoadResult::Refused, "SettingsStore: " + name +
                                           " is not a regular file; it is left as it is and the settings stay in memory");
  }
  std::string bytes;
  std::string error;
  if (ec || !AtomicFile::ReadAll(_filePath, bytes, &error)) {
    if (ec) error = ec.message();
    return Refuse(LoadResult::Refused, "SettingsStore: " + name + " cannot be read (" + error +
                                           "); it is left as it is and the settings stay in memory");
  }
  Map loaded;
  if (Deserialize(bytes, loaded)) {
    _values = std::move(loaded);
    if (inUse) {
      // The values were read, so this still counts as a load; only writing is given up.
      Refuse(LoadResult::InUse, inUseWarning);
      return true;
    }
    // The sole writer: temporary files beside the file are what killed
    // writes left behind, nobody's work in progress.
    if (lock == LockState::Held) {
      for (const std::filesystem::path& leftover : AtomicFile::LeftoverTemporaries(_filePath)) {
        std::filesystem::remove(leftover, ec);
      }
    }
    return true;
  }
  // Damaged. Only the lock's holder may move it; a copy that is not it
  // leaves the file to the one that is.
  if (inUse) return Refuse(LoadResult::InUse, inUseWarning + " (and it is damaged)");
  if (!AtomicFile::SetAside(_filePath, _damagedCopy, error)) {
    return Refuse(LoadResult::Refused, "SettingsStore: " + name + " is damaged and cannot be moved aside (" + error +
                                           "); it is left as it is and the settings stay in memory");
  }
  // _memoryOnly stays false here, so the next flush writes a new file under the original name.
  _lastLoad = LoadResult::SetAside;
  Log::Warning("SettingsStore: " + name + " is damaged; it is kept as " + _damagedCopy.string() +
               " and a fresh store starts");
  return false;
}

bool SettingsStore::Open(std::filesystem::path filePath) {
  // Must precede the path change: Lock() returns at once while a descriptor is held, and would
  // take the old file's lock for the new one's. Unsaved values are not written here, so the caller
  // flushes first.
  Unlock();
  _filePath = std::move(filePath);
  _lastFlushFailed = false;
  return Load();
}

template <typename T>
void SettingsStore::Set(std::string_view key, T&& value) {
  // The generation stays the same on both branches, so existing slots rely on the map keeping
  // value addresses when entries are added. A value of another type simply replaces the old one.
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), Value(std::forward<T>(value)));
  } else {
    it->second = Value(std::forward<T>(value));
  }
  _dirty = true;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

// Types are not converted: a key holding the float 2.0 yields defaultValue here, just like a
// missing key.
int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const Value* v = Find(key);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

std::optional<SettingsStore::Kind> SettingsStore::KindOf(std::string_view key) const {
  const Value* v = Find(key);
  if (v == nullptr) return std::nullopt;
  if (std::holds_alternative<int32_t>(*v)) return Kind::Int;
  if (std::holds_alternative<float>(*v)) return Kind::Float;
  return Kind::Text;
}

// Slots copy the generation when they are made, so those taken earlier no longer match. Relaxed
// order is enough because only the distinct number matters; no other data is published through it.
void SettingsStore::InvalidateSlots() { _generation = s_nextGeneration.fetch_add(1, std::memory_order_relaxed); }

// A missing key gives a default slot tied to no store; adding the key later does not fill it in.
SettingsStore::Slot SettingsStore::FindSlot(std::string_view key) {
  Slot slot;
  auto it = _values.find(key);
  if (it == _values.end()) return slot;
  slot._store = this;
  slot._generation = _generation;
  slot._value = &it->second;
  return slot;
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) return;
  // Done before the erase, so no slot of the current generation points at a destroyed value.
  InvalidateSlots();
  _values.erase(it);
  _dirty = true;
}

void SettingsStore::DeleteAll() {
  // An empty store is not marked dirty, which avoids a pointless write.
  if (_values.empty()) return;
  InvalidateSlots();
  _values.clear();
  _dirty = true;
}

void SettingsStore::Tick(double realTimeSeconds) {
  // Recorded even when nothing is dirty, because Flush has no clock of its own and uses this as
  // its time.
  _lastTickTime = realTimeSeconds;
  if (!_dirty) return;
  // The first dirty tick writes at once, as no flush time exists yet. After a flush at 5.0
  // seconds, a change at 5.2 waits until a tick reaches 5.0 + kFlushInterval.
  if (_lastFlushTime && realTimeSeconds - *_lastFlushTime < kFlushInterval) return;
  Flush();
}

bool SettingsStore::Flush() {
  if (!_dirty) return true;
  // A failed write also waits a full interval before Tick retries it.
  _lastFlushTime = _lastTickTime;
  // Lock() returns at once when already held. Otherwise this is another try, for instance when the
  // folder did not exist at load time. Unavailable does not stop the write.
  if (WritesFile() && Lock() == LockState::HeldElsewhere) {
    _memoryOnly = true;
    Log::Warning("SettingsStore: the settings file " + _filePath.string() +
                 " is in use by another copy of the program; changes to the settings stay in memory");
  }
  if (!WritesFile()) {
    // Cleared although nothing was written, so that Tick does not come back here for the same
    // change.
    _dirty = false;
    return true;
  }
  std::string error;
  if (!AtomicFile::Replace(_filePath, Serialize(), &error)) {
    // Only the first of a run of failures is logged. _dirty stays set, so Tick tries again after
    // the interval.
    if (!_lastFlushFailed) Log::Warning("SettingsStore: cannot save the settings: " + error);
    _lastFlushFailed = true;
    return false;
  }
  _lastFlushFailed = false;
  _dirty = false;
  return true;
}

std::string SettingsStore::Serialize() const {
  // One int under "volume" takes 9 + 6 = 15 bytes, so a store holding just that is 12 + 15 + 4 =
  // 31 bytes long.
  size_t size = kHeaderSize + kTrailerSize;
  for (const auto& [key, value] : _values) {
    size += kSmallestEntry + key.size();
    if (const auto* s = std::get_if<std::string>(&value)) size += 4 + s->size();
  }
  std::string out;
  out.reserve(size);
  out.append(kMagic, 4);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(_values.size()));
  for (const auto& [key, value] : _values) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out.push_back(static_cast<char>(kTypeInt));
      PutU32(out, static_cast<uint32_t>(key.size()));
      out.append(key);
      // Negative numbers travel as their two's complement bits, -1 as FF FF FF FF, and are cast
      // back on reading.
      PutU32(out, static_cast<uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      out.push_back(static_cast<char>(kTypeFloat));
      PutU32(out, static_cast<uint32_t>(key.size()));
      out.append(key);
      uint32_t bits = 0;
      // Copies the bit pattern, so each float comes back exactly; 1.0f is stored as 0x3F800000.
      std::memcpy(&bits, f, sizeof bits);
      PutU32(out, bits);
    } else {
      const std::string& s = std::get<std::string>(value);
      out.push_back(static_cast<char>(kTypeText));
      PutU32(out, static_cast<uint32_t>(key.size()));
      out.append(key);
      PutU32(out, static_cast<uint32_t>(s.size()));
      out.append(s);
    }
  }
  // The checksum is computed before PutU32 appends, so it covers everything but itself.
  PutU32(out, Crc32(out));
  return out;
}

// All or nothing: entries gather in a local map, and values is touched only after the last check
// passes.
bool SettingsStore::Deserialize(std::string_view bytes, Map& values) {
  if (bytes.size() < kHeaderSize + kTrailerSize) return false;
  if (std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
  const std::string_view body = bytes.substr(0, bytes.size() - kTrailerSize);
  Reader trailer(bytes.substr(body.size()));
  uint32_t storedCrc = 0;
  // Checked before parsing, so accidental damage anywhere in the body is normally caught here.
  if (!trailer.U32(storedCrc) || storedCrc != Crc32(body)) return false;

  Reader in(body.substr(4));
  uint32_t version = 0, count = 0;
  if (!in.U32(version) || version != kVersion || !in.U32(count)) return false;
  // Bounds the count before reserve allocates for it. The 31-byte file above leaves 15 bytes at
  // this point, and 15 / 9 allows one entry.
  if (count > in.Left() / kSmallestEntry) return false;
  Map result;
  result.reserve(count);
  for (uint32_t n = 0; n < count; ++n) {
    uint8_t type = 0;
    uint32_t keyLength = 0;
    std::string_view key;
    if (!in.U8(type) || !in.U32(keyLength) || !in.Bytes(keyLength, key)) return false;
    uint32_t word = 0;
    switch (type) {
      case kTypeInt:
        if (!in.U32(word)) return false;
        // If a key occurs twice, the later entry wins.
        result.insert_or_assign(std::string(key), Value(static_cast<int32_t>(word)));
        break;
      case kTypeFloat: {
        if (!in.U32(word)) return false;
        float f = 0;
        std::memcpy(&f, &word, sizeof f);
        result.insert_or_assign(std::string(key), Value(f));
        break;
      }
      case kTypeText: {
        std::string_view text;
        if (!in.U32(word) || !in.Bytes(word, text)) return false;
        result.insert_or_assign(std::string(key), Value(std::string(text)));
        break;
      }
      default:
        // The payload length of an unknown type is unknown, so the entry cannot be skipped and the
        // file is refused.
        return false;
    }
  }
  // Bytes left after the counted entries mean the count and the content disagree.
  if (in.Left() != 0) return false;
  values = std::move(result);
  return true;
}

}  // namespace engine
