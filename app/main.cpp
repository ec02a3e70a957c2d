#include <iostream>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"
#include "app/placeholder_scene.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const tri::OptionsResult parsed = tri::ParseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "triathlon: " << parsed.error << '\n' << tri::UsageText("triathlon");
    return 2;
  }
  if (parsed.options.help) {
    std::cout << tri::UsageText("triathlon");
    return 0;
  }
  return tri::RunGame(parsed.options, [](tri::Engine& engine, tri::GameContext& context) {
    tri::RegisterPlaceholderScene(engine, context.texts);
    return std::string(tri::kPlaceholderScene);
  }, std::cout, std::cerr);
}
