/*
 * Reads the version from the device service once, at wake; an object with neither kind of text
 * component is left as it is.
 */
#include "ui/VersionNumberText.h"

#include "engine/services/DeviceFacts.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"

namespace vesk {

void VersionNumberText::Wake() {
  const std::string& version = engine::Services::Current().Device().version;
  if (engine::Text* text = GetComponent<engine::Text>()) {
    text->SetText(version);
  } else if (engine::TextLabel* label = GetComponent<engine::TextLabel>()) {
    label->SetText(version);
  }
}

}  // namespace vesk
