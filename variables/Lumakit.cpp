/*
 * Reaches the kit through a holder kept in the current engine context. Install takes ownership and
 * destroys any earlier kit; installing null leaves none in use.
 */
#include "variables/Lumakit.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace vesk {

namespace {
struct InstalledKit {
  std::unique_ptr<Lumakit> kit;
};
InstalledKit& Current() {
  engine::Engine* context = engine::Engine::Current();
  assert(context != nullptr && "the kit needs a current engine context");
  return context->State<InstalledKit>();
}
}  // namespace

Lumakit* Lumakit::Installed() { return Current().kit.get(); }
void Lumakit::Install(std::unique_ptr<Lumakit> kit) { Current().kit = std::move(kit); }

}  // namespace vesk
