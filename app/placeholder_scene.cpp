#include "app/placeholder_scene.h"

#include "platform/engine/widgets.h"

namespace tri {

void RegisterPlaceholderScene(Engine& engine, const LocalizationTable& texts) {
  engine.RegisterScene(std::string(kPlaceholderScene), [&texts](Scene& scene) {
    GameObject& panel = scene.Add("StartPanel");
    Text& title = panel.AddChild("Title").AddComponent<Text>(texts.Get("PlaceholderTitle"));

    GameObject& button_object = panel.AddChild("Button");
    Button& button = button_object.AddComponent<Button>();
    button_object.AddChild("Text").AddComponent<Text>(texts.Get("PlaceholderButton"));
    // The title and the button live and die with the scene, so the handler's reference to the
    // title cannot outlast it.
    button.onClick.Add([&title, &texts] { title.text = texts.Get("PlaceholderClicked"); });

    panel.AddChild("Progress").AddComponent<Slider>();
  });
}

}  // namespace tri
