#pragma once
// Rebuilds layouts. A rebuild of a root rectangle runs, over its subtree:
// the horizontal inputs (children before parents), the horizontal placement
// (parents before children; size fitters before groups on one object), then
// the same two passes vertically. Marking a rectangle finds its layout root
// (the highest ancestor reached through objects with enabled layout groups)
// and queues it for the next Layout phase; rectangles outside any layout
// (no group or fitter on them or their parent) are not queued.
//
// Thread: main thread only.

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine
