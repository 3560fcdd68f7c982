/*
 * Checks the text validation parts in two layers. The validators and the line formatter are called
 * directly as plain objects; the condition, the text providers and the uneditable field run on
 * components in a scene. A condition takes its text from a provider, asks its validator for the
 * verdict and writes a coloured rich-text line into a label, so these tests read the result from
 * that label. The translations and the colour source are process-wide, and the fixture sets them
 * before a condition runs.
 */
#include "UiTestSupport.h"

#include "UI/Validation/InputFieldTextProvider.h"
#include "UI/Validation/LengthValidator.h"
#include "UI/Validation/RegexValidator.h"
#include "UI/Validation/TextComponentTextProvider.h"
#include "UI/Validation/UneditableInputField.h"
#include "UI/Validation/ValidateCondition.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/GoodBadColors.h"

#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>

using namespace OrvanaAppTest;
using namespace Orvana::UI::Validation;

namespace {

// Stands in for a field or label, so a condition can be given an exact text without building UI
// objects.
struct FixedText final : ITextProvider {
    std::string text;
    std::string GetText() const override { return text; }
};

TEST(ValidatorTable, LengthAndRegexDecideAsConfigured) {
    struct Case {
        const char* name;
        std::string pattern; // empty: a length validator of 8
        std::string text;
        bool ok;
    };
    // Length is a minimum counted in UTF-16 units: four emoji of two units each make 4 x 2 = 8 and
    // pass, though they are only four code points. A pattern is searched for anywhere in the text,
    // so "[0-9]" accepts "abc5def"; only ^ and $ bind it to the whole text. The unclosed pattern
    // must come back as false, since a thrown exception would fail the test.
    const Case cases[] = {
        {"seven characters", "", "abcdefg", false},
        {"eight characters", "", "abcdefgh", true},
        {"empty text", "", "", false},
        {"eight accented letters are eight units", "", "čřžýáíéů", true},
        {"astral characters count twice", "",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},
        {"unanchored digit anywhere", "[0-9]", "abc5def", true},
        {"unanchored digit missing", "[0-9]", "abcdef", false},
        {"anchored whole text", "^[a-z]+$", "abc1", false},
        {"anchored whole text passes", "^[a-z]+$", "abc", true},
        {"e-mail shape", "^[^@\\s]+@[^@\\s]+\\.[a-z]{2,}$", "teacher@school.cz", true},
        {"broken pattern fails", "([a-z", "abc", false},
    };
    for (const Case& c : cases) {
        // The empty pattern selects the validator kind, so a row for the regex validator needs a
        // pattern of its own. Each row gets a fresh validator, and no earlier verdict can carry
        // over.
        if (c.pattern.empty()) {
            LengthValidator v;
            v.Length = 8;
            EXPECT_EQ(v.Validate(c.text), c.ok) << c.name;
        } else {
            RegexValidator v;
            v.RegexMatch = c.pattern;
            EXPECT_EQ(v.Validate(c.text), c.ok) << c.name;
            // The validator also keeps its last verdict in `correct`, which has to agree with the
            // returned value.
            EXPECT_EQ(v.correct, c.ok) << c.name;
        }
    }
}

TEST(ValidateConditionLine, FormatsColourSignIndentAndMessage) {
    // The verdict picks the sprite, 1 for passed and 0 for failed; the colour comes from the
    // caller and is not derived from the verdict.
    EXPECT_EQ(ValidateCondition::FormatLine(true, {0, 1, 0, 1}, "At least 8"),
              "<color=#00FF00><sprite=1 tint=1><indent=2em>At least 8</indent></color>");
    // Channels are scaled to 255 and rounded: 0.5 gives 127.5, then 128, which is 80 in hex, and
    // 0.2 gives 51, which is 33. Alpha is left out of the tag, and an empty message keeps its
    // indent pair.
    EXPECT_EQ(ValidateCondition::FormatLine(false, {1, 0.5f, 0.2f, 1}, ""),
              "<color=#FF8033><sprite=0 tint=1><indent=2em></indent></color>");
}

class ValidationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& l10n = Orvana::Localization::LocalizationManager::Shared();
        l10n.Clear();
        l10n.AddTable("Key,en,cs\nForm/Min8,At least 8 characters,Alespoň 8 znaků\n", "test");
        l10n.SetLanguages({{"en", "English"}, {"cs", "Čeština"}});
        l10n.SetCurrentLanguage("en");
        good.GoodColor = {0, 1, 0, 1};
        good.BadColor = {1, 0, 0, 1};
        // The source hands out the address of `good`, not a copy, so a test can change the colours
        // between two runs.
        Utils::SetModuleColorSetSource([this] { return &good; });
        label = Make("Line")->AddComponent<Orvana::UI::Text>();
        auto length = std::make_unique<LengthValidator>();
        length->Length = 8;
        // This is a key into the table above, not the text to show; the condition translates it
        // when it runs.
        length->_condition = "Form/Min8";
        condition.ValidatorRecord = std::move(length);
        condition.Display = Orvana::Ref<Orvana::UI::Text>(label);
    }
    void TearDown() override {
        // The tables are shared by the whole process and would otherwise outlive this test.
        Orvana::Localization::LocalizationManager::Shared().Clear();
        UiTest::TearDown();
    }
    Utils::ColorSet good;
    Orvana::UI::Text* label = nullptr;
    ValidateCondition condition;
};

TEST_F(ValidationTest, LineShowsSignColourAndTranslatedCondition) {
    FixedText seven;
    seven.text = "1234567";
    EXPECT_FALSE(condition.Validate(seven));
    EXPECT_EQ(label->GetText(),
              "<color=#FF0000><sprite=0 tint=1><indent=2em>At least 8 characters</indent></color>");

    FixedText eight;
    eight.text = "12345678";
    // Only the language and the text differ from the first run, yet sign, colour and message all
    // change, because the whole line is built anew.
    Orvana::Localization::LocalizationManager::Shared().SetCurrentLanguage("cs");
    EXPECT_TRUE(condition.Validate(eight));
    EXPECT_EQ(label->GetText(),
              "<color=#00FF00><sprite=1 tint=1><indent=2em>Alespoň 8 znaků</indent></color>");

    // Colours are read at each run, so a new colour set shows at the next one.
    good.GoodColor = {0, 0, 1, 1};
    condition.Validate(eight);
    // Fourteen characters cover the opening "<color=" (7) and "#0000FF" (7).
    EXPECT_EQ(label->GetText().substr(0, 14), "<color=#0000FF");
}

TEST_F(ValidationTest, MissingDisplayStillValidatesAndUntranslatedTermShowsNothing) {
    condition.Display.Reset();
    FixedText eight;
    eight.text = "12345678";
    EXPECT_TRUE(condition.Validate(eight));

    condition.Display = Orvana::Ref<Orvana::UI::Text>(label);
    // The cast holds because SetUp stored a LengthValidator in this condition. A key without a
    // translation yields an empty message, not the key itself.
    static_cast<LengthValidator*>(condition.Validator())->_condition = "Form/Unknown";
    condition.Validate(eight);
    EXPECT_EQ(label->GetText(), "<color=#00FF00><sprite=1 tint=1><indent=2em></indent></color>");
}

TEST_F(ValidationTest, ProvidersReadFieldAndLabel) {
    auto* canvas = Make("Canvas");
    canvas->AddComponent<Orvana::UI::Canvas>();
    auto* fieldObject = Make("Field", canvas);
    auto* fieldLabel = Make("Text", fieldObject)->AddComponent<Orvana::UI::Text>();
    auto* field = fieldObject->AddComponent<Orvana::UI::InputField>();
    field->TextComponent = Orvana::Ref<Orvana::UI::Text>(fieldLabel);
    field->SetText("typed");
    InputFieldTextProvider fromField;
    fromField.InputField = Orvana::Ref<Orvana::UI::InputField>(field);
    EXPECT_EQ(fromField.GetText(), "typed");
    TextComponentTextProvider fromLabel;
    fromLabel.Text = Orvana::Ref<Orvana::UI::Text>(label);
    label->SetText("shown");
    EXPECT_EQ(fromLabel.GetText(), "shown");
    TextComponentTextProvider none;
    // A provider with no label assigned reads as empty text.
    EXPECT_EQ(none.GetText(), "");
}

TEST_F(ValidationTest, UneditableFieldUndoesTypingPastingAndDeleting) {
    auto* canvas = Make("Canvas");
    canvas->AddComponent<Orvana::UI::Canvas>();
    Make("EventSystem")->AddComponent<Orvana::UI::EventSystem>();
    auto* fieldObject = Make("GroupId", canvas);
    fieldObject->GetTransform().SetSizeDelta({300, 40});
    auto* fieldLabel = Make("Text", fieldObject)->AddComponent<Orvana::UI::Text>();
    Make("Background", fieldObject);
    auto* field = fieldObject->AddComponent<Orvana::UI::InputField>();
    field->TextComponent = Orvana::Ref<Orvana::UI::Text>(fieldLabel);
    auto* fixed = fieldObject->AddComponent<Orvana::UI::UneditableInputField>();
    fixed->InputField = Orvana::Ref<Orvana::UI::InputField>(field);
    // The guard works through the field's events: each change reaches the component, which puts
    // its own value back. The handlers are connected by hand here, as the field is built in code.
    field->OnValueChanged.Add(fixed, &Orvana::UI::UneditableInputField::OnValueChange);
    field->OnEndEdit.Add(fixed, &Orvana::UI::UneditableInputField::OnEndEdit);
    host.Step();
    // SetValue is the way to change the fixed text; the same change made through the field's
    // SetText further down is undone.
    fixed->SetValue("3F2A9C1D5E");
    EXPECT_EQ(field->GetText(), "3F2A9C1D5E");

    field->ActivateInputField();
    host.Step();
    Type("x");
    host.Step();
    EXPECT_EQ(field->GetText(), "3F2A9C1D5E");
    // With everything selected, one Backspace would empty the field, so this covers the largest
    // deletion.
    field->SelectAll();
    Key(Orvana::Platform::EKey::Backspace);
    host.Step();
    EXPECT_EQ(field->GetText(), "3F2A9C1D5E");
    // No frame is stepped before the check: the text is restored within the SetText call.
    field->SetText("pasted");
    EXPECT_EQ(field->GetText(), "3F2A9C1D5E");
    // Selecting for a copy still works.
    field->SelectAll();
    EXPECT_EQ(field->SelectedText(), "3F2A9C1D5E");
}

} // namespace
