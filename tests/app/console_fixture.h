#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/console.h"
#include "app/frame_driver.h"
#include "platform/engine/engine.h"
#include "platform/engine/widgets.h"
#include "platform/services/services.h"
#include "support/temp_dir.h"

namespace tri::test {

// An engine on a manual clock with its platform services (over a temporary data folder), a
// small scene holding one of each widget, and a console on it writing to a string.
//
//   Panel
//     Title      Text "Hello"
//     Go         Image "Buttons/Green" + Button (counts clicks), child Label: Text "Go"
//     Locked     Button, not interactable
//     Volume     Slider 0.25
//     Name       InputField, placeholder "Your name", drops digits as they are typed
//     Code       InputField "ABC", read-only
//     Sound      Toggle on
//     List       ScrollView
//   Hidden       inactive
//     Secret     Button
class ConsoleTest : public testing::Test {
 protected:
  static ServicesConfig ServicesConfigFor(const TempDir& data) {
    ServicesConfig config;
    config.webRoot = data.path();
    return config;
  }

  ConsoleTest() {
    engine.RegisterScene("Test", [this](Scene& scene) { Build(scene); });
    engine.LoadScene("Test");
  }

  CommandResult Run(std::string_view line) { return console.Execute(line); }

  template <typename W>
  W& Widget(std::string_view path) {
    GameObject* object = engine.activeScene()->FindIncludingInactive(path);
    EXPECT_NE(object, nullptr) << path;
    W* widget = object->GetComponent<W>();
    EXPECT_NE(widget, nullptr) << path;
    return *widget;
  }

  ManualClock clock;
  RandomSource random{7};
  Engine engine{clock, random};
  TempDir data;
  PlatformServices services{engine, ServicesConfigFor(data)};
  ManualFrameDriver driver{engine, clock, services};
  std::ostringstream out;
  Console console{engine, driver, services, out};
  int goClicks = 0;
  int lockedClicks = 0;

 private:
  void Build(Scene& scene) {
    GameObject& panel = scene.Add("Panel");
    panel.AddChild("Title").AddComponent<Text>("Hello");

    GameObject& go = panel.AddChild("Go");
    go.AddComponent<Image>("Buttons/Green");
    go.AddComponent<Button>().onClick.Add([this] { ++goClicks; });
    go.AddChild("Label").AddComponent<Text>("Go");

    Button& locked = panel.AddChild("Locked").AddComponent<Button>();
    locked.interactable = false;
    locked.onClick.Add([this] { ++lockedClicks; });

    panel.AddChild("Volume").AddComponent<Slider>().SetValueWithoutNotify(0.25f);

    InputField& name = panel.AddChild("Name").AddComponent<InputField>();
    name.placeholder = "Your name";
    name.onValidateInput = [](std::u32string_view, std::size_t, char32_t c) -> char32_t {
      return (c >= U'0' && c <= U'9') ? 0 : c;
    };

    InputField& code = panel.AddChild("Code").AddComponent<InputField>();
    code.SetText("ABC");
    code.readOnly = true;

    panel.AddChild("Sound").AddComponent<Toggle>().SetIsOnWithoutNotify(true);
    panel.AddChild("List").AddComponent<ScrollView>();

    GameObject& hidden = scene.Add("Hidden");
    hidden.SetActive(false);
    hidden.AddChild("Secret").AddComponent<Button>();
  }
};

}  // namespace tri::test
