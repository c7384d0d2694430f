#pragma once
// Field marker (engine/core/FieldMarker.h): the designers' editor shows the
// field but does not let it be edited; it marks run-time state kept for
// inspection. Changes nothing at run time.
//
//   f.Add("winner", &GameData::winner).Mark(ReadOnlyAttribute{});

#include "engine/core/FieldMarker.h"

namespace vesk {

class ReadOnlyAttribute : public engine::FieldMarker {};

}  // namespace vesk
