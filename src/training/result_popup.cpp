/*
 * Builds, opens, fills and closes the result popups. BuildResultPopup makes a hidden template and
 * a canvas parked off to the side, and registers both in home.scene. ShowResult copies the
 * template onto the canvas, puts the record into the copy and calls Start, which finds the widgets
 * by name and writes the record into them. Closing destroys the copy and parks the canvas again
 * once no other popup is open. Building and binding meet only in the widget names, so a rename has
 * to be made on both sides.
 */
#include "training/result_popup.h"

#include <string>

#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

constexpr Color kLevelUpGreen = Rgb(0, 255, 0);

// Null when the panel has no child of that name or the child lacks the component.
template <typename T>
T* WidgetOf(const GameObject& panel, const std::string& name) {
  GameObject* object = panel.FindChild(name);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The popups a canvas still holds: one closed in this frame stays a child until the frame ends,
// yet no longer counts, so that two closed in the same frame still send the canvas away.
std::size_t OpenPopups(const GameObject& canvas) {
  std::size_t open = 0;
  for (const auto& child : canvas.children()) {
    if (!child->destroyed()) ++open;
  }
  return open;
}

// The prefix is empty for the first three rows and "J" for the youth rows, as in "JAttrU1"; rows
// are numbered from 1, while the arrays filled by Bind start at 0.
void AddRowWidgets(GameObject& panel, const std::string& prefix, int row) {
  const std::string k = std::to_string(row);
  AddText(panel, prefix + "AttrU" + k);
  AddText(panel, prefix + "AttrA" + k);
  AddText(panel, prefix + "AttrL" + k);
  AddImage(panel, prefix + "AttrImg" + k);
}

}  // namespace

void ResultUI::Bind() {
  ParentPanel = &gameObject();
  TManager = ParentPanel->GetComponent<ResultManager>();
  Title = WidgetOf<Text>(*ParentPanel, "Title");
  Total = WidgetOf<Text>(*ParentPanel, "Total");
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    for (auto [widgets, prefix] : {std::pair{&rows_, ""}, std::pair{&jrows_, "J"}}) {
      RowWidgets& row = (*widgets)[k];
      row.AttrU = WidgetOf<Text>(*ParentPanel, std::string(prefix) + "AttrU" + n);
      row.AttrA = WidgetOf<Text>(*ParentPanel, std::string(prefix) + "AttrA" + n);
      row.AttrL = WidgetOf<Text>(*ParentPanel, std::string(prefix) + "AttrL" + n);
      row.AttrImg = WidgetOf<Image>(*ParentPanel, std::string(prefix) + "AttrImg" + n);
    }
  }
  Juvenil = WidgetOf<Text>(*ParentPanel, "Juvenil");
  JExp = WidgetOf<Image>(*ParentPanel, "JExp");
  JExpText = WidgetOf<Text>(*ParentPanel, "JExpText");
}

void ResultUI::Start() {
  Bind();
  if (Button* close = WidgetOf<Button>(*ParentPanel, "CloseButton")) {
    // Cleared first, so that running Start again leaves one handler and not two.
    close->onClick.Clear();
    close->onClick.Add([this] { CloseWindow(); });
  }
  UpdateText();
}

// A row whose AttrL is "0" is hidden, and the result tells whether it stayed visible. Nothing here
// shows a row again or resets the green, so a popup should be filled once, from a fresh copy of
// the template.
bool ResultUI::ShowRow(const RowWidgets& widgets, const ResultRow& row) {
  SetText(widgets.AttrU, row.AttrU);
  SetText(widgets.AttrA, row.AttrA);
  SetText(widgets.AttrL, row.AttrL);
  // Green marks a level that differs from AttrLB, so "5" against "4" is coloured and "5" against
  // "5" keeps its colour.
  if (widgets.AttrL != nullptr && row.AttrL != row.AttrLB) widgets.AttrL->color = kLevelUpGreen;
  SetSprite(widgets.AttrImg, row.AttrImg);
  const bool shown = row.AttrL != "0";
  if (!shown) {
    Show(widgets.AttrU, false);
    Show(widgets.AttrA, false);
    Show(widgets.AttrL, false);
    Show(widgets.AttrImg, false);
  }
  return shown;
}

void ResultUI::UpdateText() {
  if (TManager == nullptr) return;
  SetText(Total, TManager->Total);
  SetText(Title, TManager->Title);
  for (int k = 0; k < 3; ++k) ShowRow(rows_[k], TManager->Attr[k]);
  // ShowRow stands first in the condition so that it runs for all three rows; with k == 0 in
  // front, the second and third would never be filled.
  for (int k = 0; k < 3; ++k) {
    // The youth heading goes with the first youth row.
    if (!ShowRow(jrows_[k], TManager->JAttr[k]) && k == 0) Show(Juvenil, false);
  }
  SetText(JExpText, TManager->JExp);
  // Both widgets are inactive in the template, so they appear only when there is something other
  // than "0" to show.
  if (TManager->JExp != "0") {
    Show(JExpText, true);
    Show(JExp, true);
  }
}

void ResultUI::CloseWindow() {
  if (ParentPanel == nullptr) return;
  ParentPanel->SetActive(false);
  GameObject* canvas = ParentPanel->parent();
  // This popup is not destroyed yet and still counts, so 1 means it is the last. With two open the
  // count is 2 and the canvas stays in view for the other.
  if (canvas != nullptr && canvas == home_.scene.HomeCanvas && OpenPopups(*canvas) == 1) {
    canvas->localPosition = Vec2{kHomeCanvasOffX, 0};
  }
  ParentPanel->Destroy();
}

void BuildResultPopup(GameObject& parent, HomeUI& home) {
  GameObject& canvas = parent.AddChild("HomeCanvas");
  canvas.localPosition = Vec2{kHomeCanvasOffX, 0};
  home.scene.HomeCanvas = &canvas;

  // The template hangs under parent and not under the canvas, so OpenPopups does not count it.
  GameObject& panel = AddHidden(parent, "ResultTrainPF");
  panel.AddComponent<RectOffsets>();
  panel.AddComponent<ResultManager>();
  panel.AddComponent<ResultUI>(home);
  AddText(panel, "Title");
  AddText(panel, "Total");
  for (int k = 1; k <= 3; ++k) AddRowWidgets(panel, "", k);
  AddKeyedText(panel, "Juvenil", home, "Juvenil");
  for (int k = 1; k <= 3; ++k) AddRowWidgets(panel, "J", k);
  AddImage(panel, "JExp", "Kesu/Exp").gameObject().SetActive(false);
  AddText(panel, "JExpText").gameObject().SetActive(false);
  AddLabelledButton(panel, "CloseButton", home, "Cerrar");
  home.scene.ResultTrainPF = &panel;
}

}  // namespace tri

namespace tri {

ResultUI* TrainingUI::ShowResult(const ResultManager& record) {
  HomeUI& home = this->home();
  GameObject* canvas = home.scene.HomeCanvas;
  const GameObject* prefab = home.scene.ResultTrainPF;
  if (canvas == nullptr || prefab == nullptr) return nullptr;
  GameObject& popup = prefab->Instantiate(*canvas);
  // The record has to be in place before Start below, because UpdateText reads the texts from this
  // component.
  if (ResultManager* copy = popup.GetComponent<ResultManager>()) *copy = record;
  canvas->localPosition = Vec2{0, 0};
  // The first child is drawn first: the popups already open stay in front of the new one.
  popup.SetAsFirstSibling();
  popup.localPosition = Vec2{0, 0};
  if (RectOffsets* rect = popup.GetComponent<RectOffsets>()) {
    // The size is read at opening, so each popup covers the screen as it is then.
    const Screen& screen = home.engine().screen();
    rect->offsetMin = Vec2{0, 0};
    rect->offsetMax = Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  }
  popup.SetActive(true);
  ResultUI* ui = popup.GetComponent<ResultUI>();
  // Called directly, so the widgets are bound and filled by the time the caller gets the pointer.
  if (ui != nullptr) ui->Start();
  return ui;
}

}  // namespace tri
