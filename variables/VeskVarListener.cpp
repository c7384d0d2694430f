/*
 * Wake chooses the bindings from the asset's class and, in a separate test, from its value type;
 * from then on the handlers run inside the asset's notifications and invoke the scene events.
 * Value handlers raise sceneEvent before the typed or enumeration event, while a VeskEvent
 * dispatch raises eventEvent alone. OnRemoved undoes the enumeration subscription through the
 * source and token that Wake kept.
 */
#include "variables/VeskVarListener.h"

#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk {

namespace {

// Binds a typed handler on `variable` that raises `sceneEvent`, then
// `typed` with `convert(value)`; runs it once now when asked.
template <class V, class Event, class Convert>
bool BindTyped(VeskDataAsset* asset, VeskVarListener& listener, Event& typed, bool callNow, Convert convert) {
  auto* variable = dynamic_cast<V*>(asset);
  if (variable == nullptr) return false;
  // The lambda holds references to the listener and one of its event members, so it must not
  // outlive the component; passing &listener as the target ties it to that lifetime.
  typename V::CallbackT handler(&listener, [&listener, &typed, convert](typename V::ValueType value) {
    listener.sceneEvent.Invoke();
    typed.Invoke(convert(value));
  });
  variable->BindListener(handler);
  // Runs the local handler directly, so sceneEvent fires here too but other listeners of the
  // variable are not notified.
  if (callNow) handler(typename V::ValueType(variable->value()));
  return true;
}

}  // namespace

void VeskVarListener::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("veskVar", &VeskVarListener::veskVar);
  f.Add("reverseBool", &VeskVarListener::reverseBool);
  f.Add("enumValue", &VeskVarListener::enumValue);
  f.Add("callOnInitialization", &VeskVarListener::callOnInitialization);
}

bool VeskVarListener::_isVeskEnum() const {
  const VeskDataAsset* asset = veskVar.Get();
  return asset != nullptr && asset->GetValueType().IsEnum();
}

std::vector<std::string> VeskVarListener::GetEnumValues() const {
  if (!_isVeskEnum()) return {};
  std::vector<std::string> names{_allValues};
  for (const engine::EnumName& member : veskVar->GetValueType().EnumMembers()) names.emplace_back(member.name);
  return names;
}

void VeskVarListener::OnValidate() {
  const std::vector<std::string> names = GetEnumValues();
  for (const std::string& name : names) {
    if (name == enumValue) return;
  }
  // Also reached when the list is empty: with veskVar cleared, an enumValue of "Red" is reset.
  enumValue = _allValues;
}

void VeskVarListener::Wake() {
  VeskDataAsset* asset = veskVar.Get();
  if (asset == nullptr) return;
  const bool now = callOnInitialization;

  // Each test on its own, as a class may match more than one form.
  if (auto* event = dynamic_cast<VeskEvent*>(asset)) {
    event->BindListener(this, &VeskVarListener::OnEventDispatched);
    if (now) eventEvent.Invoke();
  }
  const auto same = [](auto value) { return value; };
  // With reverseBool true, true != true gives false and false != true gives true. The flag is read
  // on each call, so later changes to it count. The chain stops at the first class that binds.
  BindTyped<VeskBool>(asset, *this, boolEvent, now, [this](bool value) { return value != reverseBool; }) ||
      BindTyped<VeskFloat>(asset, *this, floatEvent, now, same) ||
      BindTyped<VeskInt>(asset, *this, intEvent, now, same) ||
      BindTyped<VeskString>(asset, *this, stringEvent, now, same) ||
      BindTyped<VeskVector2>(asset, *this, vector2Event, now, same) ||
      BindTyped<VeskVector3>(asset, *this, vector3Event, now, same);

  if (_isVeskEnum()) {
    // Kept apart from veskVar, which may point elsewhere by the time OnRemoved needs the asset
    // that issued the token.
    _enumSource = asset;
    _enumToken = asset->OnStringValueChanged.Add([this](const std::string& member) { OnEnumValue(member); }, this);
    if (now) OnEnumValue(asset->GetStringValue());
  }
}

void VeskVarListener::OnEnumValue(const std::string& member) {
  // With enumValue "Red", member "Blue" stops here, before sceneEvent.
  if (enumValue != member && enumValue != _allValues) return;
  sceneEvent.Invoke();
  enumEvent.Invoke(member);
}

void VeskVarListener::OnRemoved() {
  if (VeskDataAsset* source = _enumSource.Get()) source->OnStringValueChanged.Remove(_enumToken);
  _enumToken = 0;
}

}  // namespace vesk
