#pragma once
// Wakes the league ladder's object when the main scene comes alive, leaving
// the game's random sequence and the matchmaking's pool of names where they
// were: the ladder's first wake draws its opponents' names and flags, and
// those draws must not change what the opponent's play and the matchmaking
// draw next (a recorded level replays only against the draws it was
// recorded with).
//
// Put it on an object of the ladder's scene that is active when the scene
// starts, while the ladder's parent is active too; `ladder` is built
// inactive.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace content {

class LadderWaker : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> ladder;

 protected:
  void Wake() override;
};

}  // namespace content
