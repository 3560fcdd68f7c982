/*
 * Describes the UI kit's enums, value types, assets and components to the type registry under
 * fixed names, and hooks picture files into the resource loader. RegisterUITypes() is one long run
 * of registrations: core types, then enums, plain values, assets and components, with a base
 * registered here before the types that name it. Members go in as a Field (a member pointer), a
 * Property (a getter and setter pair) or a Method. The Serde specialization above it lets Tracked
 * members be read and written as plain values.
 */
#include "Orvana/UI/UITypes.h"

#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Serialization.h"
#include "Orvana/Render/ImageIO.h"
#include "Orvana/UI/AdaptiveLayoutGroup.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CheckMark.h"
#include "Orvana/UI/Dropdown.h"
#include "Orvana/UI/EventSystem.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/InputField.h"
#include "Orvana/UI/KeepLeftToRight.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/LocalizedText.h"
#include "Orvana/UI/ModalDialog.h"
#include "Orvana/UI/PopupMessage.h"
#include "Orvana/UI/RoundedBox.h"
#include "Orvana/UI/ScrollRect.h"
#include "Orvana/UI/Scrollbar.h"
#include "Orvana/UI/Selectables.h"
#include "Orvana/UI/Spinner.h"
#include "Orvana/UI/TextLinks.h"
#include "Orvana/UI/Toast.h"
#include "Orvana/UI/Tracked.h"

namespace Orvana {
// Tracked fields read and write as the value they hold; a read goes through the setter.
template <class T> struct Serde<UI::Tracked<T>> {
    // Starts from the value already held, so whatever ReadValue() leaves untouched keeps its
    // present content. The reading is done on a plain copy and stored with one assignment, so the
    // setter sees the finished value once and not each part as it arrives.
    static void Read(const nlohmann::json& j, UI::Tracked<T>& out, LoadContext& ctx) {
        T value = out;
        ReadValue(j, value, ctx);
        out = value;
    }
    static void Write(const UI::Tracked<T>& v, nlohmann::json& j, SaveContext& ctx) {
        // Get() hands over the bare T, so the JSON has the same shape as for an untracked member.
        // A field can become Tracked, or stop being so, without a change to saved data.
        WriteValue(v.Get(), j, ctx);
    }
};
} // namespace Orvana

namespace Orvana::UI {

void RegisterUITypes() {
    // Component and Asset are named as bases below without being registered in this function, so
    // the core types come first. Keep the same order when adding a type: the base goes before what
    // derives from it, as Graphic does before Image and Selectable before Button.
    RegisterCoreTypes();
    // The first nine values form a grid, row * 3 + column: MiddleRight is 1 * 3 + 2 = 5. The Start
    // and End anchors follow in columns of three, so MiddleEnd is 12 + 1 = 13. Names and numbers
    // are written out by hand here and in the enums below, not taken from the declarations, so an
    // enumerator that is added or renumbered must be changed here as well.
    RegisterEnum<ETextAnchor>({{"UpperLeft", 0},
                               {"UpperCenter", 1},
                               {"UpperRight", 2},
                               {"MiddleLeft", 3},
                               {"MiddleCenter", 4},
                               {"MiddleRight", 5},
                               {"LowerLeft", 6},
                               {"LowerCenter", 7},
                               {"LowerRight", 8},
                               {"UpperStart", 9},
                               {"MiddleStart", 10},
                               {"LowerStart", 11},
                               {"UpperEnd", 12},
                               {"MiddleEnd", 13},
                               {"LowerEnd", 14}});
    RegisterEnum<CanvasScaler::EScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    // MatchWidthOrHeight is a value of this enum and also the name of a separate CanvasScaler
    // field registered further down. They do not clash, since one belongs to the enum and the
    // other to the component.
    RegisterEnum<CanvasScaler::EScreenMatchMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    RegisterEnum<ContentSizeFitter::EFitMode>({{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    RegisterEnum<AspectRatioFitter::EAspectMode>({{"None", 0},
                                                  {"WidthControlsHeight", 1},
                                                  {"HeightControlsWidth", 2},
                                                  {"FitInParent", 3},
                                                  {"EnvelopeParent", 4}});
    RegisterEnum<Image::EType>({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    RegisterEnum<Image::EFillMethod>({{"Horizontal", 0}, {"Vertical", 1}});
    RegisterEnum<Text::EFontStyle>({{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldItalic", 3}});
    // The two overflow enums share the name Overflow for 1 but differ at 0, Wrap against Truncate,
    // so a name has to be looked up in the enum of its own property.
    RegisterEnum<Text::EHorizontalOverflow>({{"Wrap", 0}, {"Overflow", 1}});
    RegisterEnum<Text::EVerticalOverflow>({{"Truncate", 0}, {"Overflow", 1}});
    RegisterEnum<Selectable::ETransition>({{"None", 0}, {"ColorTint", 1}});
    RegisterEnum<Selectable::ENavigation>({{"None", 0}, {"Automatic", 1}});
    RegisterEnum<Toggle::EToggleTransition>({{"None", 0}, {"Fade", 1}});
    RegisterEnum<Slider::EDirection>(
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    RegisterEnum<InputField::EContentType>({{"Standard", 0},
                                            {"IntegerNumber", 1},
                                            {"DecimalNumber", 2},
                                            {"Alphanumeric", 3},
                                            {"EmailAddress", 4},
                                            {"Password", 5},
                                            {"Pin", 6}});
    RegisterEnum<InputField::ELineType>({{"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2}});
    RegisterEnum<ScrollRect::EMovementType>({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});

    // RectOffset, ColorBlock, SpriteFrame and OptionData have no Base: they are plain values held
    // inside other objects, neither components nor assets.
    TypeBuilder<RectOffset>("RectOffset")
        .Field("Left", &RectOffset::Left)
        .Field("Right", &RectOffset::Right)
        .Field("Top", &RectOffset::Top)
        .Field("Bottom", &RectOffset::Bottom);
    TypeBuilder<ColorBlock>("ColorBlock")
        .Field("NormalColor", &ColorBlock::NormalColor)
        .Field("HighlightedColor", &ColorBlock::HighlightedColor)
        .Field("PressedColor", &ColorBlock::PressedColor)
        .Field("SelectedColor", &ColorBlock::SelectedColor)
        .Field("DisabledColor", &ColorBlock::DisabledColor)
        .Field("ColorMultiplier", &ColorBlock::ColorMultiplier)
        .Field("FadeDuration", &ColorBlock::FadeDuration);
    TypeBuilder<SpriteFrame>("SpriteFrame")
        .Field("Name", &SpriteFrame::Name)
        .Field("Region", &SpriteFrame::Region)
        .Field("Border", &SpriteFrame::Border);
    TypeBuilder<OptionData>("OptionData").Field("Text", &OptionData::Text).Field("Image", &OptionData::Image);

    // These three derive from Asset and not Component, so they are resources that components refer
    // to and are not attached to scene objects themselves.
    TypeBuilder<Texture2D>("Texture2D").Base<Asset>().Field("Source", &Texture2D::Source);
    TypeBuilder<Sprite>("Sprite")
        .Base<Asset>()
        .Field("Texture", &Sprite::Texture)
        .Field("Region", &Sprite::Region);
    TypeBuilder<SpriteSheet>("SpriteSheet")
        .Base<Asset>()
        .Field("Source", &SpriteSheet::Source)
        .Field("Frames", &SpriteSheet::Frames);

    TypeBuilder<Canvas>("Canvas").Base<Component>().Field("SortOrder", &Canvas::SortOrder);
    TypeBuilder<CanvasScaler>("CanvasScaler")
        .Base<Component>()
        .Field("UiScaleMode", &CanvasScaler::UiScaleMode)
        .Field("ScaleFactor", &CanvasScaler::ScaleFactor)
        .Field("ReferenceResolution", &CanvasScaler::ReferenceResolution)
        .Field("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight)
        .Field("ScreenMatchMode", &CanvasScaler::ScreenMatchMode)
        .Field("PortraitReferenceResolution", &CanvasScaler::PortraitReferenceResolution);

    // The registered names drop the suffixes of the C++ members: IgnoreLayout is IgnoreLayoutFlag,
    // MinWidth is MinWidthValue and LayoutPriority is Priority. The string is the outside name, so
    // a member can be renamed freely, while changing the string breaks whatever looks the field up
    // by it.
    TypeBuilder<LayoutElement>("LayoutElement")
        .Base<Component>()
        .Field("IgnoreLayout", &LayoutElement::IgnoreLayoutFlag)
        .Field("MinWidth", &LayoutElement::MinWidthValue)
        .Field("MinHeight", &LayoutElement::MinHeightValue)
        .Field("PreferredWidth", &LayoutElement::PreferredWidthValue)
        .Field("PreferredHeight", &LayoutElement::PreferredHeightValue)
        .Field("FlexibleWidth", &LayoutElement::FlexibleWidthValue)
        .Field("FlexibleHeight", &LayoutElement::FlexibleHeightValue)
        .Field("LayoutPriority", &LayoutElement::Priority);
    TypeBuilder<LayoutGroup>("LayoutGroup")
        .Base<Component>()
        .Field("Padding", &LayoutGroup::Padding)
        .Field("ChildAlignment", &LayoutGroup::ChildAlignment);
    // A middle layer that carries the settings shared by rows and columns. The two groups after it
    // add no fields of their own and get Spacing and the child flags from here, and Padding and
    // ChildAlignment from LayoutGroup one step further up.
    TypeBuilder<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("Spacing", &HorizontalOrVerticalLayoutGroup::Spacing)
        .Field("ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::ChildForceExpandWidth)
        .Field("ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::ChildForceExpandHeight)
        .Field("ChildControlWidth", &HorizontalOrVerticalLayoutGroup::ChildControlWidth)
        .Field("ChildControlHeight", &HorizontalOrVerticalLayoutGroup::ChildControlHeight);
    TypeBuilder<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    TypeBuilder<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    TypeBuilder<ContentSizeFitter>("ContentSizeFitter")
        .Base<Component>()
        .Field("HorizontalFit", &ContentSizeFitter::HorizontalFit)
        .Field("VerticalFit", &ContentSizeFitter::VerticalFit);
    TypeBuilder<AspectRatioFitter>("AspectRatioFitter")
        .Base<Component>()
        .Field("AspectMode", &AspectRatioFitter::AspectMode)
        .Field("AspectRatio", &AspectRatioFitter::AspectRatio);

    // Color goes through GetColor() and SetColor(), so a write from data runs the same code as a
    // call from C++, such as the one in Toast::Paint(). RaycastTarget is a bare member, and
    // writing it runs no setter unless its type brings one, as Tracked does.
    TypeBuilder<Graphic>("Graphic")
        .Base<Component>()
        .Property("Color", &Graphic::GetColor, &Graphic::SetColor)
        .Field("RaycastTarget", &Graphic::RaycastTarget);
    // Color and RaycastTarget are not repeated here, as they come with the Graphic base. Sprite
    // maps to the member SpriteRef; the other names match their members.
    TypeBuilder<Image>("Image")
        .Base<Graphic>()
        .Field("Sprite", &Image::SpriteRef)
        .Field("Sheet", &Image::Sheet)
        .Field("Frame", &Image::Frame)
        .Field("Type", &Image::Type)
        .Field("FillMethod", &Image::FillMethod)
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillAmount", &Image::FillAmount)
        .Field("FillCenter", &Image::FillCenter)
        .Field("PreserveAspect", &Image::PreserveAspect)
        .Field("PixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier);
    TypeBuilder<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("Texture", &RawImage::TextureRef)
        .Field("UvRect", &RawImage::UvRect);
    // Apart from the sprite sheet, the settings of a label are properties, so each one loaded from
    // data passes through its setter just as in a direct call. A new setting that affects the text
    // should follow the same pattern instead of exposing its member.
    TypeBuilder<Text>("Text")
        .Base<Graphic>()
        .Property("Text", &Text::GetText, &Text::SetText)
        .Property("FontSize", &Text::FontSize, &Text::SetFontSize)
        .Property("FontStyle", &Text::FontStyle, &Text::SetFontStyle)
        .Property("Strikethrough", &Text::Strikethrough, &Text::SetStrikethrough)
        .Property("Alignment", &Text::Alignment, &Text::SetAlignment)
        .Property("HorizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("VerticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow)
        .Property("RichText", &Text::RichText, &Text::SetRichText)
        .Property("LineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
        .Property("ParagraphSpacing", &Text::ParagraphSpacing, &Text::SetParagraphSpacing)
        .Property("Ellipsis", &Text::Ellipsis, &Text::SetEllipsis)
        .Property("Font", &Text::Font, &Text::SetFont)
        .Field("SpriteSheet", &Text::SpriteSheetRef)
        .Method("SetText", &Text::SetText);
    TypeBuilder<Mask>("Mask").Base<Component>().Field("ShowMaskGraphic", &Mask::ShowMaskGraphic);
    TypeBuilder<RectMask2D>("RectMask2D").Base<Component>();

    TypeBuilder<EventSystem>("EventSystem")
        .Base<Component>()
        .Field("DragThreshold", &EventSystem::DragThreshold)
        .Field("TabNavigation", &EventSystem::TabNavigation)
        .Field("FirstSelected", &EventSystem::FirstSelected);
    // SetInteractable appears twice on purpose: once as the setter behind the Interactable
    // property and once as a method that can be found under its own name. Button, Toggle, Slider,
    // InputField and Dropdown get all of these entries through their Base.
    TypeBuilder<Selectable>("Selectable")
        .Base<Component>()
        .Field("Transition", &Selectable::Transition)
        .Field("Navigation", &Selectable::Navigation)
        .Field("TargetGraphic", &Selectable::TargetGraphic)
        .Property("Interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Property("Colors", &Selectable::Colors, &Selectable::SetColors)
        .Method("Select", &Selectable::Select)
        .Method("SetInteractable", &Selectable::SetInteractable);
    TypeBuilder<Button>("Button")
        .Base<Selectable>()
        .Field("OnClick", &Button::OnClick)
        .Method("Press", &Button::Press)
        .Method("SetBusy", &Button::SetBusy);
    // IsOn is written through SetIsOnWithoutNotify(), while SetIsOn() is offered as a method only.
    // Setting the property and calling SetIsOn() are therefore different paths, and swapping the
    // setter would change what happens on load. Slider, InputField and Dropdown follow the same
    // pattern for Value and Text. The entry named Graphic is the member Checkmark, not the Graphic
    // type.
    TypeBuilder<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("ToggleTransition", &Toggle::ToggleTransition)
        .Field("Graphic", &Toggle::Checkmark)
        .Property("IsOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .Property("Group", &Toggle::GroupRef, &Toggle::SetGroupRef)
        .Field("OnValueChanged", &Toggle::OnValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    TypeBuilder<ToggleGroup>("ToggleGroup")
        .Base<Component>()
        .Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    // The limits and WholeNumbers have setters of their own, unlike FillRect, HandleRect and
    // Direction, which are exposed as members.
    TypeBuilder<Slider>("Slider")
        .Base<Selectable>()
        .Field("FillRect", &Slider::FillRect)
        .Field("HandleRect", &Slider::HandleRect)
        .Field("Direction", &Slider::Direction)
        .Property("MinValue", &Slider::MinValue, &Slider::SetMinValue)
        .Property("MaxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Property("WholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
        .Property("Value", &Slider::Value, &Slider::SetValueWithoutNotify)
        .Field("OnValueChanged", &Slider::OnValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    // Based on Component and not Selectable, so it inherits no Colors block and lists its colours
    // one by one. Compared with ColorBlock it adds ActiveColor, along with the IsActive flag, and
    // has no ColorMultiplier.
    TypeBuilder<HighlightTransition>("HighlightTransition")
        .Base<Component>()
        .Field("Source", &HighlightTransition::Source)
        .Field("Target", &HighlightTransition::Target)
        .Field("NormalColor", &HighlightTransition::NormalColor)
        .Field("HighlightedColor", &HighlightTransition::HighlightedColor)
        .Field("PressedColor", &HighlightTransition::PressedColor)
        .Field("SelectedColor", &HighlightTransition::SelectedColor)
        .Field("ActiveColor", &HighlightTransition::ActiveColor)
        .Field("DisabledColor", &HighlightTransition::DisabledColor)
        .Field("FadeDuration", &HighlightTransition::FadeDuration)
        .Field("IsActive", &HighlightTransition::IsActive)
        .Method("RefreshImmediately", &HighlightTransition::RefreshImmediately);
    // Two entries differ from what their names suggest: OnSubmit is the member OnSubmitText, and
    // Text is the edited string, reached through GetText(), while TextComponent is a separate
    // field.
    TypeBuilder<InputField>("InputField")
        .Base<Selectable>()
        .Field("TextComponent", &InputField::TextComponent)
        .Field("Placeholder", &InputField::Placeholder)
        .Field("ContentType", &InputField::ContentType)
        .Field("LineType", &InputField::LineType)
        .Field("CharacterLimit", &InputField::CharacterLimit)
        .Field("ReadOnly", &InputField::ReadOnly)
        .Field("CaretBlinkRate", &InputField::CaretBlinkRate)
        .Field("PaletteColors", &InputField::PaletteColors)
        .Field("CaretColor", &InputField::CaretColor)
        .Field("SelectionColor", &InputField::SelectionColor)
        .Property("Text", &InputField::GetText, &InputField::SetTextWithoutNotify)
        .Field("OnValueChanged", &InputField::OnValueChanged)
        .Field("OnEndEdit", &InputField::OnEndEdit)
        .Field("OnSubmit", &InputField::OnSubmitText)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
    // Options are described by the OptionData type registered above, with a Text and an Image
    // each. Value uses the setter without notification; SetValue() is there as a method for
    // callers that want the other path.
    TypeBuilder<Dropdown>("Dropdown")
        .Base<Selectable>()
        .Field("CaptionText", &Dropdown::CaptionText)
        .Field("CaptionImage", &Dropdown::CaptionImage)
        .Field("Options", &Dropdown::Options)
        .Field("ItemHeight", &Dropdown::ItemHeight)
        .Field("PaletteColors", &Dropdown::PaletteColors)
        .Field("MaxListHeight", &Dropdown::MaxListHeight)
        .Field("ListColor", &Dropdown::ListColor)
        .Field("ItemColor", &Dropdown::ItemColor)
        .Field("ItemHighlightColor", &Dropdown::ItemHighlightColor)
        .Field("ItemTextColor", &Dropdown::ItemTextColor)
        .Property("Value", &Dropdown::Value, &Dropdown::SetValueWithoutNotify)
        .Field("OnValueChanged", &Dropdown::OnValueChanged)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
    // MovementType takes its names from the EMovementType enum registered above: Unrestricted,
    // Elastic or Clamped.
    TypeBuilder<ScrollRect>("ScrollRect")
        .Base<Component>()
        .Field("Content", &ScrollRect::Content)
        .Field("Viewport", &ScrollRect::Viewport)
        .Field("Horizontal", &ScrollRect::Horizontal)
        .Field("Vertical", &ScrollRect::Vertical)
        .Field("MovementType", &ScrollRect::MovementType)
        .Field("Elasticity", &ScrollRect::Elasticity)
        .Field("Inertia", &ScrollRect::Inertia)
        .Field("DecelerationRate", &ScrollRect::DecelerationRate)
        .Field("ScrollSensitivity", &ScrollRect::ScrollSensitivity)
        .Field("ShowScrollbar", &ScrollRect::ShowScrollbar)
        .Field("ScrollbarWidth", &ScrollRect::ScrollbarWidth)
        .Field("OnValueChanged", &ScrollRect::OnValueChanged)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    // These types are registered by functions of their own; those for Spinner, TextLinks and Toast
    // sit beside the class's code. The calls come after Graphic and the other shared bases because
    // Spinner, for one, names Graphic as its base. A new type with such a function needs a call
    // here, since nothing in this function finds it by itself.
    RegisterAdaptiveLayoutGroupType();
    RegisterKeepLeftToRightType();
    RegisterRoundedBoxType();
    RegisterTextLinksType();
    RegisterSpinnerType();
    RegisterModalDialogType();
    RegisterToastType();
    RegisterPopupMessageType();
    RegisterScrollbarType();
    RegisterCheckMarkType();
    // Term is a property with SetTerm() behind it, and SetTerm() is also registered as a method,
    // as with SetText() on Text.
    TypeBuilder<LocalizedText>("LocalizedText")
        .Base<Component>()
        .Field("Target", &LocalizedText::Target)
        .Property("Term", &LocalizedText::Term, &LocalizedText::SetTerm)
        .Field("OnLocalize", &LocalizedText::OnLocalize)
        .Method("SetTerm", &LocalizedText::SetTerm);

    // Pictures load as sprites: {"$asset": "Sprites/Name"} names Resources/Sprites/Name.png.
    auto picture = [](const std::filesystem::path& file, std::string& error) -> std::unique_ptr<Asset> {
        auto r = Render::LoadImageFile(file);
        if (!r) {
            // Failure is reported by filling the caller's string and returning null, not by
            // throwing, so the message has to be copied out before r goes away.
            error = r.Error;
            return nullptr;
        }
        // The decoded picture is moved and not copied, which leaves r.Value unusable afterwards.
        // The caller receives ownership of the new sprite through the returned pointer.
        return Sprite::FromImage(std::move(r.Value));
    };
    // One loader serves both extensions, and it can be passed twice because it captures nothing.
    // The key is the extension without its dot; a further picture format needs a line of its own
    // here, provided that LoadImageFile() can read it.
    Resources::RegisterLoader("png", picture);
    Resources::RegisterLoader("jpg", picture);
}

} // namespace Orvana::UI
