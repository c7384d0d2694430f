#pragma once
// The lookup the score labels share: the live platform of a contestant
// index in the per-run record, or null.
//
// Thread: main thread only.

namespace vesk {

class DivingPlatform;
class GameInstance;

class PlatformLookup {
 public:
  PlatformLookup() = delete;
  static DivingPlatform* Find(GameInstance* instance, int playerIndex);
};

}  // namespace vesk
