#pragma once
// A component that takes pointer events: derive from it beside Behaviour,
// name the kinds handled in the constructor and override their operations.
// The event system calls the handlers of an object only while they are
// active and enabled; every handler component on the object gets the event.
//
// Thread: main thread only.

#include <cstdint>
#include <initializer_list>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventKind.h"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  bool HandlesPointer(PointerEventKind kind) const { return (_kinds >> static_cast<int>(kind)) & 1u; }

  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}

  // Runs the operation of `kind`.
  void Dispatch(PointerEventKind kind, PointerEventData& data);

 protected:
  explicit PointerHandler(std::initializer_list<PointerEventKind> kinds) { AddPointerKinds(kinds); }
  void AddPointerKinds(std::initializer_list<PointerEventKind> kinds) {
    for (PointerEventKind kind : kinds) _kinds |= 1u << static_cast<int>(kind);
  }

 private:
  std::uint32_t _kinds = 0;
};

inline void PointerHandler::Dispatch(PointerEventKind kind, PointerEventData& data) {
  switch (kind) {
    case PointerEventKind::Enter: OnPointerEnter(data); break;
    case PointerEventKind::Exit: OnPointerExit(data); break;
    case PointerEventKind::Down: OnPointerDown(data); break;
    case PointerEventKind::Up: OnPointerUp(data); break;
    case PointerEventKind::Click: OnPointerClick(data); break;
    case PointerEventKind::BeginDrag: OnBeginDrag(data); break;
    case PointerEventKind::Drag: OnDrag(data); break;
    case PointerEventKind::EndDrag: OnEndDrag(data); break;
    case PointerEventKind::Scroll: OnScroll(data); break;
  }
}

}  // namespace engine
