// The interface classes by name, for headers that only hold handles to them.
#pragma once

namespace fk {

class AutoImageTranslator;
class AutoTextTranslator;
class GUIButton2D;
class GUIButton2D_MultipleTexts;
class GUIButton2D_SecondLayer;
class GUIButton2D_SecondLayer_Text;
class GUIButton2D_Text;
class GUIButton2D_TextShift;
class GUIButton2D_ThirdLayer;
class HorizontalSlider2D;
class IText;
class ITouchable;
class ListController;
class ListItemInfo;
class NewDiscoveredItemAnimatorHandler;
class Scrollbar2D;
class SpriteCut;
class SpriteSliced;
class TabAttributeManager;
class TabManager;
class Text2D;
class Text2DSymbolBase;
class TextureFont;
class TouchableSceneObject;
class TranslationManager;
class UIAppearTweener;
struct TouchAndMouse;

// The text classes also go by their qualified names.
namespace qrvPlugin::UI {
using fk::AutoImageTranslator, fk::AutoTextTranslator, fk::IText, fk::Text2D, fk::Text2DSymbolBase,
    fk::TranslationManager;
}

}  // namespace fk
