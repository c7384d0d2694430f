/*
 * Keeps the process-wide tables behind DataSerializer: factories by type, and finished converters
 * by type, both under one shared mutex. GetConverter runs Setup and then asks MakeFromFactory for
 * a new converter, while Serialize and Deserialize look in FindKept first and pass what they build
 * to Keep. A separate per-thread list of classes under construction stops a class that contains
 * itself from recursing.
 */
#include "lan/serializer/DataSerializer.h"

#include <mutex>
#include <shared_mutex>

#include "lan/serializer/BoolConverter.h"
#include "lan/serializer/ByteArrayConverter.h"
#include "lan/serializer/ByteConverter.h"
#include "lan/serializer/CharConverter.h"
#include "lan/serializer/DateTimeConverter.h"
#include "lan/serializer/DoubleConverter.h"
#include "lan/serializer/FloatConverter.h"
#include "lan/serializer/IntConverter.h"
#include "lan/serializer/LongConverter.h"
#include "lan/serializer/QuaternionConverter.h"
#include "lan/serializer/SByteConverter.h"
#include "lan/serializer/ShortConverter.h"
#include "lan/serializer/StringUtf8Converter.h"
#include "lan/serializer/TimeSpanConverter.h"
#include "lan/serializer/UIntConverter.h"
#include "lan/serializer/ULongConverter.h"
#include "lan/serializer/UShortConverter.h"
#include "lan/serializer/Vector2Converter.h"
#include "lan/serializer/Vector3Converter.h"
#include "lan/serializer/Vector4Converter.h"

namespace lan {
namespace {

// The registry: process-wide, never torn down (converters may be in use by
// other static objects until exit).
struct Registry {
  // Lookups hold this shared; adding, removing and keeping hold it exclusively.
  std::shared_mutex mutex;
  std::unordered_map<std::type_index, DataSerializer::ConverterConstractor> constractorMap;
  std::unordered_map<std::type_index, std::shared_ptr<const Converter>> converterMap;
  std::once_flag setup;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

// Per thread, because two threads may build the same class at once without any cycle; a common
// list would make the second build fail.
thread_local std::vector<std::type_index> classesBeingBuilt;

}  // namespace

void DataSerializer::Setup() {
  Registry& registry = TheRegistry();
  // Concurrent first callers wait here until the table is full, so none can miss a built-in type.
  std::call_once(registry.setup, [&registry] {
    std::unique_lock lock(registry.mutex);
    // Fills the map directly: AddConverterConstructor would call Setup again inside call_once and
    // lock a mutex this thread already holds.
    auto add = [&registry](std::type_index type, ConverterConstractor constractor) {
      registry.constractorMap.emplace(type, std::move(constractor));
    };
    add(typeid(bool), &BoolConverter::constract);
    add(typeid(char16_t), &CharConverter::constract);
    add(typeid(int8_t), &SByteConverter::constract);
    add(typeid(uint8_t), &ByteConverter::constract);
    add(typeid(int16_t), &ShortConverter::constract);
    add(typeid(uint16_t), &UShortConverter::constract);
    add(typeid(int32_t), &IntConverter::constract);
    add(typeid(uint32_t), &UIntConverter::constract);
    add(typeid(int64_t), &LongConverter::constract);
    add(typeid(uint64_t), &ULongConverter::constract);
    add(typeid(float), &FloatConverter::constract);
    add(typeid(double), &DoubleConverter::constract);
    add(typeid(std::string), &StringUtf8Converter::constract);
    add(typeid(DateTime), &DateTimeConverter::constract);
    add(typeid(TimeSpan), &TimeSpanConverter::constract);
    // A registered factory is tried before the container kinds, so this entry keeps byte vectors
    // away from ArrayConverter.
    add(typeid(std::vector<uint8_t>), &ByteArrayConverter::constract);
    add(typeid(Vector2), &Vector2Converter::constract);
    add(typeid(Vector3), &Vector3Converter::constract);
    add(typeid(Vector4), &Vector4Converter::constract);
    add(typeid(Quaternion), &QuaternionConverter::constract);
  });
}

bool DataSerializer::AddConverterConstructor(std::type_index type, ConverterConstractor constractor) {
  Setup();
  // An empty function would otherwise be stored and throw when MakeFromFactory calls it.
  if (!constractor) return false;
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  return registry.constractorMap.emplace(type, std::move(constractor)).second;
}

bool DataSerializer::RemoveConverterConstructor(std::type_index type) {
  Setup();
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  return registry.constractorMap.erase(type) > 0;
}

std::string DataSerializer::NotSupported(const std::type_info& type) {
  return "The class " + SimpleTypeName(type) + " is not supported.";
}

// Null means no factory is registered, and GetConverter then goes on to choose by the kind of
// type, such as enumeration, container or class.
std::shared_ptr<Converter> DataSerializer::MakeFromFactory(std::type_index type) {
  ConverterConstractor constractor;
  {
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    auto found = registry.constractorMap.find(type);
    if (found == registry.constractorMap.end()) return nullptr;
    // The copy keeps the factory callable after the lock is released, even if another thread
    // removes the registration meanwhile.
    constractor = found->second;
  }
  // Called outside the lock: a factory may itself ask the registry.
  return constractor();
}

std::shared_ptr<const Converter> DataSerializer::FindKept(std::type_index type) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  auto found = registry.converterMap.find(type);
  return found == registry.converterMap.end() ? nullptr : found->second;
}

std::shared_ptr<const Converter> DataSerializer::Keep(std::type_index type,
                                                      std::shared_ptr<const Converter> converter) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  // Two threads may both have built a converter for the type. The first to arrive is stored;
  // emplace leaves it in place and the second caller gets that one back, so the pointers cached by
  // KeptConverter agree.
  return registry.converterMap.emplace(type, std::move(converter)).first->second;
}

// Detects cycles for BuildClass. If class A has a std::vector<A> field, building A enters A, the
// field's element type leads back to A, and the second call returns false, which fails the whole
// build.
bool DataSerializer::EnterClassBuild(std::type_index type) {
  for (const std::type_index& building : classesBeingBuilt) {
    if (building == type) return false;
  }
  classesBeingBuilt.push_back(type);
  return true;
}

void DataSerializer::LeaveClassBuild(std::type_index type) {
  // Nested builds finish first, so the type being left is normally the last entry and the search
  // starts there.
  for (auto it = classesBeingBuilt.rbegin(); it != classesBeingBuilt.rend(); ++it) {
    if (*it == type) {
      // The base of a reverse iterator points one element further on, so it is advanced once
      // first. With A, B in the list and B found, this erases B.
      classesBeingBuilt.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace lan
