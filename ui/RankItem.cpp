/*
 * Registers the row's five handles by name with the engine's field list; the row has no behaviour
 * of its own.
 */
#include "ui/RankItem.h"

#include "feedback/sequence/TweenSequence.h"

namespace vesk {

void RankItem::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("background", &RankItem::background);
  f.Add("playerName", &RankItem::playerName);
  f.Add("playerRank", &RankItem::playerRank);
  f.Add("flag", &RankItem::flag);
  f.Add("sequence", &RankItem::sequence);
}

}  // namespace vesk
