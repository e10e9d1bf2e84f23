// What the dialog templates share, and the pieces of them that screens use too.
#pragma once

#include <string>
#include <string_view>

#include "scenes/builders.h"

namespace fk {

// Begins a template of a dialog or of a part of one: all that is built under the root is drawn with the dialogs.
template <class T>
T& DialogRoot(SceneObject& root) {
  return Widget(root).SortingLayer(theme::kDialogsSorting)->Add<T>();
}

// A SpeechBubble, hidden until it speaks. Its position is the tip of its tail, which points down; the tail leaves the
// body that far left of its middle, or right of it when negative.
Widget Bubble(SceneObject& parent, std::string name, Vec2 size, float tailOffset = 0,
              const theme::TextStyle& style = theme::kBody);
// The picture alone, with its "Body", which takes touches, and its "Text".
Widget BubblePicture(SceneObject& parent, std::string name, Vec2 size, float tailOffset, const theme::TextStyle& style);
// Makes the object a SignInOptionController's tile.
void BuildSignInTile(SceneObject& tile);
// Light that turns slowly, on real time. The group that it gives can be scaled.
Widget Rays(SceneObject& parent, std::string name, float size, Color color);

// The families of templates.
void RegisterDialogFrames();
void RegisterMessagePanels();
void RegisterSettingsPanels();
void RegisterRewardPanels();
void RegisterMonsterPanels();
void RegisterConversation();
void RegisterGreetingCards();

}  // namespace fk
