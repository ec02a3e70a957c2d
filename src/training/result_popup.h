#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// One row of a result popup: the value before and after, the gain, the level before and after
// and the row's icon. A level after of "0" hides the row.
struct ResultRow {
  std::string AttrB, AttrA, AttrU, AttrLB, AttrL, AttrImg;
};

// What a finished training or improvement shows: filled by the finishing code on a fresh copy
// of the popup template, before the popup starts. Empty strings show as empty text.
class ResultManager final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ResultManager>(*this); }

  std::string Title;
  std::string Total;
  // The general set's rows 1-3 (index 0-2).
  std::array<ResultRow, 3> Attr;
  // The youth or league set's rows 1-3.
  std::array<ResultRow, 3> JAttr;
  std::string Juvenil;  // not filled: the youth heading is a fixed label of the template
  std::string JExp;     // the youth experience line, "0" leaves it as the template has it
  // 1 a training, 2 an improvement or a rest training, 0 a Pro Series training.
  std::int32_t Type = 0;
  std::int32_t id = 0;
};

// The view of a result popup, on the same object as its record. Each copy finds its own widgets
// by name when it starts, since a copy of the template gets none of the original's pointers.
class ResultUI final : public Component {
 public:
  explicit ResultUI(HomeUI& home) : home_(home) {}
  ResultUI(const ResultUI& other) : Component(other), home_(other.home_) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ResultUI>(*this); }

  // Finds the widgets, wires the close button and shows the record.
  void Start();
  // Copies the record into the widgets and hides the rows that carry no result.
  void UpdateText();
  // The close button: the popup goes, and with the last open one the canvas goes off screen.
  void CloseWindow();

  GameObject* ParentPanel = nullptr;
  ResultManager* TManager = nullptr;

 private:
  struct RowWidgets {
    Text* AttrU = nullptr;
    Text* AttrA = nullptr;
    Text* AttrL = nullptr;
    Image* AttrImg = nullptr;
  };
  void Bind();
  // Fills a row; false when its level after is "0" and the row was hidden.
  static bool ShowRow(const RowWidgets& widgets, const ResultRow& row);

  HomeUI& home_;
  Text* Title = nullptr;
  Text* Total = nullptr;
  std::array<RowWidgets, 3> rows_{};
  std::array<RowWidgets, 3> jrows_{};
  Text* Juvenil = nullptr;
  Image* JExp = nullptr;
  Text* JExpText = nullptr;
};

// The local x of the popup canvas while it holds no popup: off screen.
inline constexpr float kHomeCanvasOffX = -5000;

// Builds the canvas that holds the result popups (off screen) and the popup template (hidden),
// both under `parent`, and keeps them on the controller.
void BuildResultPopup(GameObject& parent, HomeUI& home);

}  // namespace tri
