#pragma once
// The publisher's integration kit, as far as this game uses it: the start
// and end of each level. The kit itself lies outside this program; a build
// that ships it installs an implementation with Install, and without one the
// calls go nowhere. The game relies on nothing the kit does.
//
// The installed kit belongs to the current engine context (each test's
// fresh context starts without one). Thread: main thread only.

#include <map>
#include <memory>
#include <string>

namespace vesk {

class Lumakit {
 public:
  virtual ~Lumakit() = default;

  virtual void OnGameStarted(const std::string& levelNumber) = 0;
  // `eventProperties` null: none.
  virtual void OnGameFinished(bool levelComplete, int score, const std::string& levelNumber,
                              const std::map<std::string, std::string>* eventProperties) = 0;

  // The kit in use, or null.
  static Lumakit* Installed();
  static void Install(std::unique_ptr<Lumakit> kit);
};

}  // namespace vesk
