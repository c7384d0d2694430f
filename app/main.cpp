#include "engine/core/Log.h"

int main() {
  engine::Log::Info("vesk-dive: nothing to play yet");
  return 0;
}
