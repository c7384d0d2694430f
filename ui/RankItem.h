#pragma once
// One row of the league ladder: the player ("You") or a made-up opponent
// with a rank, a name and a flag. The ladder moves the row by its
// background's rectangle; the row's tween sequence (on the row itself) is
// fetched by the ladder when it sets its rows up.
//
// Thread: main thread only.

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace vesk {

class TweenSequence;

class RankItem : public engine::Component {
 public:
  engine::Handle<engine::Image> background;
  engine::Handle<engine::TextLabel> playerName;
  engine::Handle<engine::TextLabel> playerRank;
  engine::Handle<engine::Image> flag;
  engine::Handle<TweenSequence> sequence;

  static void DeclareFields(engine::FieldListBuilder& f);
};

}  // namespace vesk
