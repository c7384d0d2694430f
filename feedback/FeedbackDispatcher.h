#pragma once
// Plays the effects of a game event. Each FeedbackType member is served by
// the FeedbackObject of the same name in the game data's feedback list.
// A dispatch runs the pre-step of every enabled record of that asset at
// once (on the asset's own records), returns a runtime object with a copy
// of every record that the caller may still change during this frame, and
// plays the still-enabled copies at the end of the frame through the scene's
// effect managers.
//
// The map from member to asset is built on the first miss and kept for the
// life of the engine context, across scene loads; a member that it lacks
// rebuilds it at every dispatch.
//
// Thread: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "feedback/FeedbackType.h"

namespace vesk {

class BaseGameData;
class FeedbackObject;
class FeedbackRuntimeObject;

class FeedbackDispatcher {
 public:
  FeedbackDispatcher() = delete;

  // This dispatch's copies, shared with its end-of-frame step; null when
  // `type` has no asset or there is no game data (the error
  // "Feedback <name> not found." is logged; a value that names no member
  // reads as its decimal number).
  static std::shared_ptr<FeedbackRuntimeObject> Execute(FeedbackType type);
  // The same for a member's exact name, or for a text of decimal digits
  // taken as the value. A text that is neither logs the information line
  // "FeedbackType '<type>' wasn't found!" and returns null.
  static std::shared_ptr<FeedbackRuntimeObject> Execute(std::string_view type);

  // Rebuilds the member-to-asset map from the game data's feedback list;
  // without game data the map keeps its entries.
  static void BuildDictionary();

  // The asset serving each member, as last built. Per engine context.
  static const std::map<FeedbackType, engine::Handle<FeedbackObject>>& feedbacks();
  // The game data passed to every record; taken from BaseGameData::Instance
  // by a rebuild that finds it unset or gone, then kept.
  static BaseGameData* gameData();

  // Told of every dispatch that found its asset, after its pre-steps and
  // before the caller gets the copies: a record of which events played, for
  // a session's log or a test. One per engine context; setting another
  // replaces it, an empty one removes it. It must not dispatch itself.
  using DispatchListener = std::function<void(FeedbackType)>;
  static void SetDispatchListener(DispatchListener listener);
};

}  // namespace vesk
