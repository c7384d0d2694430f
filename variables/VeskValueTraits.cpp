/*
 * Describes an object variable's type from the object it holds.
 */
#include "variables/VeskValueTraits.h"

#include <typeinfo>

#include "variables/VeskDataAsset.h"

namespace vesk {

VeskValueType VeskValueTraits<engine::Handle<engine::GameObject>>::ValueType(const H& value,
                                                                            const VeskDataAsset& self) {
  if (const engine::GameObject* object = value.Get()) return VeskValueType(typeid(*object));
  // VeskDataAsset is polymorphic, so this yields the asset's concrete class, not the base.
  return VeskValueType(typeid(self));
}

}  // namespace vesk
