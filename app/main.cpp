#include <future>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"
#include "app/window_loader.h"
#include "core/home_scene.h"
#include "core/loading_scene.h"
#include "platform/engine/utf8.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const tri::OptionsResult parsed = tri::ParseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "triathlon: " << tri::EscapeForTerminal(parsed.error) << '\n' << tri::UsageText("triathlon");
    return 2;
  }
  if (parsed.options.help) {
    std::cout << tri::UsageText("triathlon");
    return 0;
  }
  // The game's documents are only read at the start (the loading scene parses them), so they are
  // read on a thread of their own beside the rest of the start, which needs none of them.
  const std::shared_future<std::shared_ptr<const tri::StaticDocuments>> reading =
      std::async(std::launch::async, [folder = tri::ResourcesDir(parsed.options) / "gamedata"] {
        return std::make_shared<const tri::StaticDocuments>(tri::ReadStaticDocuments(folder));
      }).share();
  return tri::RunGame(
      parsed.options,
      [&reading](tri::Engine& engine, tri::GameContext& context) {
        // RunGame lends the backend client and the services for the whole of play, which is as long
        // as the home scene can run; the rest of the context outlives the engine.
        std::shared_ptr<const tri::StaticDocuments> documents = reading.get();
        tri::RegisterGameScenes(engine,
                                tri::HomeContext{engine, *context.backend, context.prefs, context.texts,
                                                 context.settings, *context.services},
                                std::move(documents));
        return std::string(tri::kLoadingSceneName);
      },
      std::cout, std::cerr,
      [](tri::Engine& engine, tri::PlatformServices& services, const tri::GameContext& context, std::ostream& err) {
        return tri::PlayInWindowModule(engine, services, context.resourcesDir, &context.texts, err);
      },
      [](tri::Engine& engine, tri::PlatformServices& services, const tri::GameContext& context) {
        return tri::OpenWindowCameraModule(engine, services, context.resourcesDir, &context.texts);
      });
}
