#pragma once
// Facts about the application and the device it runs on, as analytics,
// remote values and the quality settings read them. A plain record: the app
// fills it once at start (Desktop), tests set whatever fields they need.

#include <string>

#include "engine/services/Cultures.h"

namespace engine {

struct DeviceFacts {
  // The application identifier ("com.studio.game") and version text ("1.4").
  std::string identifier;
  std::string version;
  // The running platform as the engine names it ("Linux").
  std::string platform;
  // The English name of the system language ("German"); "Unknown" when the
  // device names none.
  std::string language;
  // The two-letter ISO 3166 code of the current region ("DE").
  std::string region;
  // The device model text and the operating-system text.
  std::string model;
  std::string operatingSystem;
  int processorCount = 1;
  // Pixels, and dots per inch.
  int screenWidth = 0;
  int screenHeight = 0;
  float screenDpi = 0.0f;

  // Facts of this desktop machine: the platform "Linux", the language and
  // region of `cultures`, the model from the firmware's product name (else
  // "PC"), the kernel and distribution names, the processor count. Screen
  // facts are the headless defaults (1125 x 2436 pixels, 96 dpi) until a
  // presenter replaces them.
  static DeviceFacts Desktop(std::string identifier, std::string version, const Cultures& cultures);
};

}  // namespace engine
