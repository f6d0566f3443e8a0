/*
 * Checks how an input field takes focus, typed text and edit keys, and when it reports the end of
 * an edit. Input is queued on the driver and takes effect in the next frame, so Type and Press
 * each run one. A tap at the screen centre focuses the field, and finished edits collect in the
 * ended list.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

using engine::KeyCode;

namespace {

class InputFieldTest : public ui_test::UiFixture {
protected:
    engine::GameObject& go = Box("Name", canvasObject, {0, 0}, {600, 100});
    engine::Text& label = Box("Label", go, {0, 0}, {600, 100}).AddComponent<engine::Text>();
    // Members initialise in declaration order: Make uses go and label, so both must stay above
    // this line. The listener touches ended only later, when an edit ends.
    engine::InputField& field = Make();
    std::vector<std::string> ended;

    engine::InputField& Make() {
        auto& f = go.AddComponent<engine::InputField>();
        f.characterLimit = 4;
        f.textComponent = &label;
        f.onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        return f;
    }
    void Type(const std::string& text) {
        driver.Text(text);
        driver.Step();
    }
    void Press(KeyCode key) {
        driver.Key(key);
        driver.Step();
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndStopsAtTheCharacterLimit) {
    Type("ab");
    EXPECT_EQ(field.GetText(), "") << "not focused yet";
    driver.Tap({540, 960});
    ASSERT_TRUE(field.IsFocused());
    Type("abcdef");
    EXPECT_EQ(field.GetText(), "abcd");
    // Frees one place of the four, so just the first of the two characters typed next fits.
    Press(KeyCode::Backspace);
    // The limit counts characters: one three-byte character still fits.
    Type("日本");
    EXPECT_EQ(field.GetText(), "abc日");
    EXPECT_EQ(label.text, "abc日");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field.GetText(), "abc");
    Press(KeyCode::Return);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, EditsOfOneFrameApplyInTheirOrder) {
    driver.Tap({540, 960});
    // Queued for one frame: "xy" loses its y, then z and w are added and the tab is dropped.
    driver.Text("xy");
    driver.Key(KeyCode::Backspace);
    driver.Text("z\tw");
    driver.Step();
    EXPECT_EQ(field.GetText(), "xzw") << "control characters other than the edit keys are dropped";
}

TEST_F(InputFieldTest, PressElsewhereOrALockEndsTheEdit) {
    driver.Tap({540, 960});
    Type("hi");
    // Pixel y 300 is well below the field, whose bottom edge is at 910.
    driver.Tap({540, 300});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
    driver.Tap({540, 960});
    go.AddComponent<engine::CanvasGroup>().interactable = false;
    Type("!");
    EXPECT_EQ(field.GetText(), "hi") << "a locked panel's field takes no typing";
}

TEST_F(InputFieldTest, SetTextKeepsTheFieldsRules) {
    // The result meets two rules at once: it stops before the line feed and has four characters,
    // the limit set in Make.
    field.SetText("line\nbreak");
    EXPECT_EQ(field.GetText(), "line");
}

}  // namespace
