#include "app/WindowedSession.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/BootScene.h"
#include "app/DataFolderNotice.h"
#include "content/GameContent.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/MonotonicClock.h"
#include "engine/core/Time.h"
#include "engine/presenter/Presenter.h"
#include "engine/services/Services.h"
#include "lan/components/EngineSyncContext.h"
#include "lan/transport/Global.h"
#include "variables/VeskAssets.h"

namespace app {

WindowedSession::Outcome WindowedSession::Run(const Options& options) {
  engine::Engine context(std::make_unique<engine::MonotonicClock>());
  engine::Presenter presenter(context);
  if (!presenter.Open(options.presenter)) return Outcome::NoWindow;

  if (options.dataDir) DataFolderNotice::Open(*options.dataDir);
  content::GameContent::Register();
  if (content::GameContent::LoadGameData() == nullptr) {
    std::fprintf(stderr, "vesk-dive: no game data in %s\n", vesk::VeskAssets::Folder().string().c_str());
    return Outcome::Failed;
  }
  // The remote-device page's LAN sessions deliver their events on this
  // thread, at the frame's fixed point; detached before the context goes.
  std::shared_ptr<lan::EngineSyncContext> lanDelivery;
  if (options.developer) {
    context.App().SetEditor(true);
    lanDelivery = std::make_shared<lan::EngineSyncContext>(context);
    lan::Global::SetSyncContext(lanDelivery);
  }
  const BootScene& boot = BootScene::Registered();
  context.Boot(boot.name, boot.path, boot.build);
  std::printf("vesk-dive: playing in a window; close it to quit\n");

  using Clock = std::chrono::steady_clock;
  auto nextFrame = Clock::now();
  const bool screenshot = !options.presenter.screenshotPath.empty();
  while (presenter.PumpEvents() && !context.HasQuit()) {
    context.RunFrame();
    if (screenshot && presenter.ScreenshotDone()) break;
    nextFrame += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(context.GetTime().TargetFrameInterval()));
    // After a stall (a slow frame, a dragged window) start pacing afresh
    // instead of running frames back to back to catch up.
    if (nextFrame < Clock::now()) nextFrame = Clock::now();
    std::this_thread::sleep_until(nextFrame);
  }
  context.App().Quit();
  if (lanDelivery) {
    lanDelivery->Detach();
    lan::Global::SetSyncContext(nullptr);
  }
  if (screenshot && presenter.ScreenshotFailed()) return Outcome::Failed;
  return Outcome::Played;
}

}  // namespace app
