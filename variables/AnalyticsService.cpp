/*
 * Holds the owning pointer to the service in the current engine context, which must exist before
 * either static function is called. Install destroys the service it replaces, so pointers taken
 * earlier from Installed then dangle.
 */
#include "variables/AnalyticsService.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace vesk {

namespace {
struct InstalledService {
  std::unique_ptr<AnalyticsService> service;
};
InstalledService& Current() {
  engine::Engine* context = engine::Engine::Current();
  assert(context != nullptr && "the analytics service needs a current engine context");
  return context->State<InstalledService>();
}
}  // namespace

AnalyticsService* AnalyticsService::Installed() { return Current().service.get(); }
void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) { Current().service = std::move(service); }

}  // namespace vesk
