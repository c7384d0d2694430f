#pragma once
// The analytics service SDK, as far as this game uses it: design events
// with a value. The SDK lies outside this program; a build that ships it
// installs an implementation with Install, and without one the events go
// nowhere.
//
// The installed service belongs to the current engine context. Thread: main
// thread only.

#include <memory>
#include <string>

namespace vesk {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void NewDesignEvent(const std::string& eventName, float value) = 0;

  // The service in use, or null.
  static AnalyticsService* Installed();
  static void Install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace vesk
