/*
 * Lays text out with a font of round metrics and compares widths, heights and letter positions
 * with values worked out by hand. A label's text passes through markup, measuring, wrapping and
 * shrinking until it is a row of letter objects, one for each character, spaces included. Later
 * tests cover what hangs on that text: which letters are rebuilt, labels that follow or stick to
 * another, change callbacks, fades, and a wrapper that shortens and wraps a plain text mesh.
 */
#include "engine/text.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/support/interface_test.h"
#include "ui/fade_out.h"
#include "ui/int_with_on_change.h"
#include "ui/observable_text.h"
#include "ui/text_2d_symbols.h"
#include "ui/text_followers.h"
#include "ui/text_mesh_wrapper.h"
#include "ui/texture_font.h"

namespace fk {
namespace {

constexpr float kClose = 0.0001f;

// With a font whose every letter is one unit wide, and whose lines are two units apart and one high.
class TextLabel : public InterfaceTest {
 protected:
  TextLabel() {
    font->lineHeight = 20;
    font->origLineHeight = 10;
    // At 10 pixels to the unit an advance of 10 is one unit, and the kerning of -5 pulls an "a"
    // after "V" half a unit closer. The underscore has to be here: it is drawn for characters that
    // the font lacks.
    for (const char letter : std::string("abcV _")) {
      auto& glyph = *font->symbolsInfoList.emplace_back(std::make_shared<SymbolInfoTextureFont>());
      glyph.charId = letter;
      glyph.xadvance = 10;
      glyph.sprite = std::make_shared<Sprite>(WhiteSprite()->texture(), Vec2(0, 1), 10);
      if (letter == 'V') glyph.kerningInfo = {{'a', -5}};
    }
  }

  Text2D& Make(std::string text, Vec2 frame) {
    auto& label = NewObject("Label").Add<Text2D>();
    label.SetTextureFont(font);
    label.SetFrame({0, 0, frame.x, frame.y});
    label.SetText(std::move(text));
    return label;
  }
  // The index counts spaces too: in "a b c a" the "b" is 2 and the last letter 6.
  static Vec3 PlaceOf(Text2D& label, int index) {
    return label.textSymbolSprites().at(index)->object().localPosition();
  }

  std::shared_ptr<TextureFont> font = std::make_shared<TextureFont>();
};

TEST_F(TextLabel, MeasuresLinesKerningAndFixedWidths) {
  // The three kinds of line break count as one break each. At scale 2 the longest line is 3 * 2 =
  // 6 wide, and two lines are (2 + 1) * 2 = 6 high.
  for (const auto text : {u"a\r\nabc", u"a\rabc", u"a\nabc"}) EXPECT_EQ(font->MeasureString(text, {2}), Vec2(6, 6));
  // Kerned, the pair is 2 - 0.5 = 1.5 wide. With a fixed width of 30 pixels each letter takes 3
  // units and kerning is left out, which gives 6.
  EXPECT_FLOAT_EQ(font->MeasureStringWidth(u"Va", {}), 1.5f);
  EXPECT_FLOAT_EQ(font->MeasureStringWidth(u"Va", {1, true, 30}), 6);
  EXPECT_EQ(font->MeasureString(u"", {}), Vec2(0, 0));

  // Text, limit, height and widest line. "ab ab" just fits in 5 and breaks at 4.9, where the space
  // at the break is not measured. A word longer than the limit stays whole, so "abcabc" is 6 wide
  // on its own line. Trailing spaces neither wrap nor count.
  const std::tuple<const char16_t*, float, float, float> wrapped[] = {
      {u"ab ab", 5, 1, 5}, {u"ab ab", 4.9f, 3, 2}, {u"abcabc a", 3, 3, 6}, {u"ab     ", 2, 1, 2}};
  for (const auto& [text, limit, height, widest] : wrapped) {
    float found = 0;
    EXPECT_FLOAT_EQ(font->MeasureStringHeight(text, limit, {}, &found), height) << ToUtf8(text);
    EXPECT_FLOAT_EQ(found, widest) << ToUtf8(text);
  }
}

TEST_F(TextLabel, TurnsMarkupOfPackagedSpritesIntoImages) {
  // A picture becomes one private-use character, and a second use of it gets the same one.
  EXPECT_EQ(font->ProcessCustomSymbols(u"a<img>Icons/heal</img>b<img>Icons/heal</img>"), u"a\uE010b\uE010");
  // An unknown picture and a path that leads out of the folder each turn into an underscore; an
  // unclosed tag is dropped and the text after it kept.
  EXPECT_EQ(font->ProcessCustomSymbols(u"<img>none</img><img>../sprites/Icons/heal</img>a<img>b"), u"__ab");

  Text2D& label = Make("<img>Icons/heal</img>a", {9, 9});
  label.SetColor(kBlack);
  const auto& symbols = label.textSymbolSprites();
  EXPECT_NEAR(symbols[0]->sr->bounds().size.y, 1.8f, kClose);
  EXPECT_NEAR(PlaceOf(label, 0).y, -0.6f, kClose);
  // The label's colour goes to its letters, while an image stays white and keeps its own colours.
  EXPECT_EQ(symbols[0]->sr->color, kWhite);
  EXPECT_EQ(symbols[1]->sr->color, kBlack);
  EXPECT_EQ(label.shownText(), "a");

  const Vec3 afterImage = PlaceOf(label, 1);
  label.hideImgs = true;
  // The text is the same, so the rebuild has to be forced. The hidden image keeps its room, and
  // the "a" does not move.
  label.CreateLetters(true);
  EXPECT_FALSE(symbols[0]->renderer());
  EXPECT_EQ(PlaceOf(label, 1), afterImage);
}

// A name is drawn as written, so it must be measured so too: read as a picture, markup would seem far too short.
TEST_F(TextLabel, MeasuresMarkupShownAsTextAsItIsDrawn) {
  const std::string name = "<img>Icons/heal</img>a";
  Text2D& label = Make("", {5, 9});
  label.showsMarkupAsText = true;
  label.SetText(name);
  // The font lacks most of these characters, and as every letter is one unit wide, 22 underscores
  // measure the same as the 22 characters of the name.
  const float asDrawn = font->MeasureStringWidth(std::u16string(name.size(), u'_'), {});
  EXPECT_FLOAT_EQ(label.MeasureStringWidth(), asDrawn);
  EXPECT_FLOAT_EQ(label.MeasureStringHeight(), 1);
  EXPECT_FLOAT_EQ(label.MeasureStringHeight(4), 1) << "one word, never split";
  EXPECT_LT(font->MeasureStringWidth(ToUtf16(name), {}), asDrawn / 4) << "the picture it would otherwise be";

  label.SetFitToFrameText(true);
  label.SetText(name + "b");
  EXPECT_NEAR(label.MeasureStringWidth(), 5, kClose) << "shrunk into its frame";
}

TEST_F(TextLabel, AlignsWrappedLinesWithoutTheirTrailingSpaces) {
  Text2D& label = Make("a b c a", {4, 7});
  // The x of "b", which ends the first line, and of the last letter.
  const std::tuple<TTextAlign, float, float> cases[] = {{TTextAlign::Left, 2, 2},
                                                        {TTextAlign::Right, 3.001f, 3.001f},
                                                        {TTextAlign::Center, 2.5005f, 2.5005f},
                                                        {TTextAlign::Justify, 3.001f, 2}};
  for (const auto& [align, first, second] : cases) {
    label.SetTextAlign(align);
    EXPECT_NEAR(PlaceOf(label, 2).x, first, kClose);
    EXPECT_NEAR(PlaceOf(label, 6).x, second, kClose);
  }
  EXPECT_FLOAT_EQ(PlaceOf(label, 6).y, -2);
  label.SetVerticalTextAlign(TVerticalTextAlign::Middle);
  // Two lines are 3 high, so (7 - 3) / 2 = 2 units stay free above them.
  EXPECT_FLOAT_EQ(PlaceOf(label, 0).y, -2);
  label.SetVerticalTextAlign(TVerticalTextAlign::Bottom);
  EXPECT_FLOAT_EQ(label.worldBounds().min().y, -7);
}

// As French has it between a quotation mark and the word that it opens.
TEST_F(TextLabel, WrapsAtSpacesButNotAtNoBreakSpaces) {
  // With an ordinary space in its place, "ab a" would fill the four units of the first line. The
  // escape takes exactly four hex digits, so the "b" after it is a letter of its own.
  Text2D& label = Make("ab a\u00a0b", {4, 7});
  // The second line, with both of the words that the no-break space holds together.
  EXPECT_FLOAT_EQ(PlaceOf(label, 3).x, 0);
  EXPECT_FLOAT_EQ(PlaceOf(label, 3).y, -2);
  EXPECT_FLOAT_EQ(PlaceOf(label, 5).y, -2);
}

TEST_F(TextLabel, ShrinksIntoItsFrame) {
  Text2D& label = Make("ab ab ab", {2, 2.5f});
  label.SetFitToFrameText(true);
  // At 0.5 the frame holds lines of 4 letters, so the three words take three lines, 5 units high,
  // and 5 * 0.5 = 2.5 just fits.
  EXPECT_NEAR(label.internalScaleFactor(), 0.5f, 0.002f);
  label.SetText("abcabcab");
  // One word of eight letters cannot wrap, so the width decides: 2 / 8.
  EXPECT_FLOAT_EQ(label.internalScaleFactor(), 0.25f);
  label.SetWrapText(false);
  label.SetText("ab ab");
  EXPECT_FLOAT_EQ(label.MeasureStringWidth(), 2);
}

TEST_F(TextLabel, RebuildsOnlyTheLettersThatChange) {
  Text2D& label = Make("ab", {9, 9});
  int changes = 0;
  label.textChanged.Add([&] { ++changes; });
  // A copy, so that the old letters can still be asked about after the label has replaced some of
  // them.
  const auto before = label.textSymbolSprites();
  const auto version = before[0]->object().poseVersion();
  label.SetText("ab");
  Step();
  // The same text again does not even move a letter; only the change to "ac" is reported, and it
  // replaces just the second letter.
  EXPECT_EQ(before[0]->object().poseVersion(), version);
  label.SetText("ac");
  Step();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(label.textSymbolSprites()[0].get(), before[0].get());
  EXPECT_FALSE(before[1]);
}

TEST_F(TextLabel, IsMeasuredWhileHiddenAndLaidOutWhenShown) {
  Ref<Text2D> label;
  Build([&](SceneObject& screen) { label = Label(screen, "Label", theme::kBody, {1, 0.5f}).Hidden(); });
  label->SetText("Wordwordword");
  // Shrunk to the frame's width even while hidden; the twelve letter objects are checked once it
  // is shown.
  EXPECT_NEAR(label->MeasureStringWidth(), 1, kClose);
  label->object().SetActive(true);
  EXPECT_EQ(label->object().childCount(), 12);
}

TEST_F(TextLabel, DrawsForeignLettersFromTheFallbackFontAlsoAfterItGrows) {
  Text2D& label = Make("Ω", {9, 9});
  EXPECT_EQ(label.textSymbolSprites()[0]->symbolInfo()->charId, '_');
  font->SetFallbackFontNames({std::string(Font::kUniversal)});
  label.CreateLetters(true);
  const auto& quad = dynamic_cast<Text2DSymbolFromFallbackFont&>(*label.textSymbolSprites()[0]);
  const Vec2 before = quad.mr->mesh->vertices().at(0).uv;
  // Enough new glyphs to make the font's texture grow, which shifts the coordinates of glyphs
  // already in it. The quad built before must take over the new ones.
  for (char32_t letter = 0x100; letter < 0x600; ++letter) font->fallbackFont()->RequestGlyph(letter);
  const Rect uv = font->fallbackFont()->RequestGlyph(U'Ω')->uv;
  EXPECT_NE(quad.mr->mesh->vertices().at(0).uv, before);
  EXPECT_EQ(quad.mr->mesh->vertices().at(3).uv, uv.min());
}

TEST_F(TextLabel, FollowsAnotherOnceAndNeverItself) {
  Text2D& source = Make("a", {9, 9});
  Text2D& follower = Make("b", {9, 9});
  follower.otherText.behaviourWithInterface = source;
  follower.SetTextProvider(TTextProvider::OtherText);
  // Set twice, it must subscribe once: a second subscription would outlive the switch back to
  // Field and leave textChanged filled.
  follower.SetTextProvider(TTextProvider::OtherText);
  EXPECT_EQ(follower.text(), "a");
  source.SetText("c");
  EXPECT_EQ(follower.text(), "c");
  follower.SetTextProvider(TTextProvider::Field);
  EXPECT_TRUE(source.textChanged.empty());

  source.otherText.behaviourWithInterface = source;
  source.SetTextProvider(TTextProvider::OtherText);
  EXPECT_TRUE(Logged("SELF: /Label"));
}

TEST(ObservableValues, CallANewSubscriberAtOnceAndThenOnlyOnAChange) {
  std::string heard;
  const auto note = [&](const std::string& text) { heard += text + ","; };
  IntWithOnChange coins;
  coins.AddTextChanged(note);
  coins.SetIntValue(5);
  coins.SetIntValue(5);
  // A number takes no text, so this "9" is not heard.
  coins.SetText("9");
  TextWithOnChange name;
  name.SetText("Bo");
  name.AddTextChanged(note);
  name.SetText("Bo");
  name.SetText("Trunkle");
  EXPECT_EQ(heard, "0,5,Bo,Trunkle,");
}

TEST_F(TextLabel, StickerFollowsTheEndOfAnotherText) {
  Text2D& first = Make("a", {9, 9});
  Text2D& second = Make("b", {2, 1});
  Build([&](SceneObject& object) {
    object.Add<BoxCollider>(Vec3(2.5f, 1, 0));
    auto& sticker = object.Add<TextToTextSticker>();
    sticker.stickTo = first;
    sticker.stickerObject = second;
    sticker.horizontalStick = sticker.setMaxTextWidth = sticker.setColliderWidth = true;
    sticker.padding = 1;
    sticker.maxEndPosition = 10;
  });
  first.SetText("abc");
  // Three letters and the padding of 1 put the second text at 4. Up to the end position of 10 that
  // leaves a frame of 6, and the collider keeps the 2.5 - 2 = 0.5 by which it was wider than the
  // frame.
  EXPECT_FLOAT_EQ(second.object().position().x, 4);
  EXPECT_FLOAT_EQ(second.frame().width, 6);
  EXPECT_FLOAT_EQ(FindComponent<BoxCollider>()->size.x, 6.5f);
}

TEST_F(TextLabel, FadesInHoldsAndFadesOutAsSpritesDo) {
  Text2D& label = Make("a", {9, 9});
  Ref<SpriteRenderer> sprite;
  SceneObject& fader = Build([&](SceneObject& object) {
    object.Add<TextFadeOut>().text = label;
    object.Add<SpriteFadeOut>().sprite = sprite = object.Add<SpriteRenderer>();
  });
  const auto alphas = [&] { return Vec2(label.color().a, sprite->color.a); };
  EXPECT_EQ(alphas(), Vec2(0));
  for (IFadeOut* fade : fader.GetAll<IFadeOut>()) fade->FadeInOut();
  StepSeconds(4.9);
  EXPECT_EQ(alphas(), Vec2(1));
  // Asked again while still fully shown, both start over from transparent.
  for (IFadeOut* fade : fader.GetAll<IFadeOut>()) fade->FadeInOut();
  EXPECT_EQ(alphas(), Vec2(0));
  StepSeconds(6.1);
  EXPECT_EQ(alphas(), Vec2(0));
  // Switching the fader off gives back the full alpha, so nothing stays invisible because of it.
  fader.SetActive(false);
  EXPECT_EQ(alphas(), Vec2(1));
}

TEST_F(TextLabel, WrapperShortensAndWrapsPlainText) {
  auto& mesh = NewObject("Name").Add<TextMesh>();
  mesh.text = "aa aa aa";
  TextMeshWrapper wrapper(mesh);
  const float pair = wrapper.GetTextWidth("aa") + wrapper.GetTextWidth(" aa");
  // At exactly the width of "aa aa" the line breaks between the words, and the trailing space
  // goes.
  EXPECT_EQ(wrapper.wrapLine("aa aa ", pair), "aa\naa");
  EXPECT_EQ(wrapper.SubstringWithReplacedEnd("aa aa", pair + kClose, "."), "aa aa");
  // The emoji takes several bytes and is dropped whole, never cut in the middle.
  EXPECT_EQ(wrapper.SubstringWithReplacedEnd("a😀😀", wrapper.GetTextWidth("a😀.") + kClose, "."), "a😀.");
  // With no room at all the ending is still returned in full.
  EXPECT_EQ(wrapper.SubstringWithReplacedEnd("aa", 0, "..."), "...");
  wrapper.FitToWidth(pair + 0.01f);
  EXPECT_EQ(mesh.text, "aa aa\naa");
}

}  // namespace
}  // namespace fk
