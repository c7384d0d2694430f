#pragma once
// The process-wide state of the remote (A/B) values: the update signal every
// variable subscribes its reload to, the candidate lists by variable name,
// and the values in use as published text. It lives in the current engine
// context, so each test's fresh context starts empty.
//
// What is here so far is that state; the download-and-load sequence fills
// `allRemoteVariables` and raises `OnRemoteVariablesUpdate`.
//
// Thread: main thread only.

#include <map>
#include <string>

#include "variables/VeskSignal.h"

namespace vesk {

class RemoteVariablesManager {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  // Raised after `allRemoteVariables` was replaced by a successful load.
  // Variables subscribe their Load with themselves as owner.
  static VeskSignal<>& OnRemoteVariablesUpdate();
  // Variable name to the value in use, as invariant text; entries are added
  // or overwritten by the variables' remote choice, never removed.
  static Map& myRemoteVariables();
  // Variable name to the JSON text of its candidate list ({"values":[...]}).
  static Map& allRemoteVariables();
  // Set once the load sequence has ended; stays set for the context's life.
  static bool& HasLoaded();

 private:
  struct State {
    VeskSignal<> onRemoteVariablesUpdate;
    Map myRemoteVariables;
    Map allRemoteVariables;
    bool hasLoaded = false;
  };
  static State& Current();
};

}  // namespace vesk
