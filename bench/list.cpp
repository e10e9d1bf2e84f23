// A list in constant motion, short and long.
#include <cmath>

#include "bench/bench.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/temporary_folder.h"
#include "scenes/builders.h"
#include "ui/scrollbar_2d.h"

namespace fk::bench {
namespace {

struct NumberedRow : ListItemInfo {
  Ref<Text2D> title;

  void UpdateItemContent() override { title->SetText("Monster " + std::to_string(idInList)); }
};

// Swings over the same stretch in either list.
struct Scroller : Component {
  // Goes between 0 and 20, one swing in about 3.14 seconds of game time, so the 240 measured
  // frames of 1/60 cover more than one. It finds the ListController on its own object and must
  // therefore be added to the list itself.
  void OnFrame() override {
    object().Get<ListController>()->scrollbar->SetCurrentValue(10 + 10 * std::sin(Time::game() * 2));
  }
};

void BuildRow(SceneObject& object) {
  auto& row = object.Add<NumberedRow>();
  const Widget card = Row(row, {9, 1.4f});
  Picture(card, "Icon", "Icons/heal", 1).At(-3.7f, 0);
  // UpdateItemContent writes to this label, so it has to be set while the row is built.
  row.title = Label(card, "Title", theme::kStrong, {4, 0.6f}).At(-3, 0).AlignLeft();
  Button(card, "Buy", theme::kMainAction, theme::kSmallButtonSize).At(3, 0).Text("120");
}

}  // namespace

void MeasureList(Run& run) {
  // Each length gets a new folder and engine, so that the long list does not profit from what the
  // short one left loaded.
  for (const int rows : {20, 500}) {
    const TemporaryFolder folder;
    const Engine engine(folder.path());
    const Widget screen = Instantiate({"Screen", [](SceneObject& root) {
                                         InterfaceCamera(root).clearColor = theme::kPanelColor;
                                         List(root, "List", {9, 8}, BuildRow).At(0, 4)->Add<Scroller>();
                                       }});
    // The list asks a function for its length. The count is captured by value, so the function
    // does not depend on the loop variable.
    screen.As<ListController>().InitializeList([rows] { return rows; });
    run.MeasureScreen("list_" + std::to_string(rows));
  }
}

}  // namespace fk::bench
