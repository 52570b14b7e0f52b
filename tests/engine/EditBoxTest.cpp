/*
 * Drives a text box the way a player would, with taps, typed text, keys and input method
 * compositions sent through the headless app, and checks its text, labels, focus and callbacks.
 * The fixture puts one box on the stage and records the text at each reported change; most tests
 * call focus() first, because typed text reaches the box only while it has the focus.
 */
#include <gtest/gtest.h>

#include "engine/editbox/EditBox.h"
#include "engine/view/TextInput.h"
#include "tests/engine/Widgets.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;

class EditBoxTest : public Drawing {
protected:
    EditBoxTest() {
        // Centred on (160, 240), the box spans 60 to 260 across and 220 to 260 upwards, so a tap
        // at its centre hits it and one at (10, 10) misses.
        mBox = mScene->addChild(EditBox::create({200, 40}, solid(10, 10, kBlue)));
        mBox->setPosition(160, 240);
        mBox->setChangedHandler([this](EditBox& box) { mChanges.push_back(box.text()); });
    }

    /// Taps the box, which takes the focus.
    void focus() {
        mApp->tap({160, 240});
        ASSERT_TRUE(mBox->isEditing());
    }

    Ref<EditBox> mBox;
    std::vector<std::string> mChanges;
};

TEST_F(EditBoxTest, ATapTakesTheFocusAndTypedChineseTextIsLimitedInCharacters) {
    // Typed before any tap, this text must be lost without a change being reported, as the list of
    // changes further down shows.
    mApp->type("不在焦点");
    EXPECT_EQ(mBox->text(), "");

    mBox->setMaxLength(5);
    focus();
    EXPECT_EQ(textInputFocus(), mBox.get());
    mApp->type("你好世界和平万岁");  // eight characters of three bytes
    EXPECT_EQ(mBox->text(), "你好世界和");
    mApp->type("a");
    EXPECT_EQ(mBox->text(), "你好世界和");
    mApp->key(Headless::Key::Backspace);
    EXPECT_EQ(mBox->text(), "你好世界");
    // The backspace left room for one character, so of "ab" just the a goes in.
    mApp->type("ab");
    EXPECT_EQ(mBox->text(), "你好世界a");
    // The "a" typed into the full box changed nothing and so has no entry here.
    EXPECT_EQ(mChanges, (std::vector<std::string>{"你好世界和", "你好世界", "你好世界a"}));

    // Text set in code, and a limit set later, are cut in characters too.
    mBox->setText("一二三四五六七");
    EXPECT_EQ(mBox->text(), "一二三四五");
    mBox->setMaxLength(2);
    EXPECT_EQ(mBox->text(), "一二");
    // Zero lifts the limit, so all seven characters stay.
    mBox->setMaxLength(0);
    mBox->setText("一二三四五六七");
    EXPECT_EQ(mBox->text(), "一二三四五六七");
}

TEST_F(EditBoxTest, PastedTextComesOnOneLineWithinTheLimit) {
    mBox->setMaxLength(6);
    focus();
    mBox->insertText("第一行\r\n第二行\t还有");
    // The line break is dropped and takes up no room: 3 + 3 characters fill the limit of 6, and 还有
    // is cut off. Had \r\n been counted, one character of the second line would have fitted.
    EXPECT_EQ(mBox->text(), "第一行第二行");
}

TEST_F(EditBoxTest, ThePlaceholderShowsOnlyWhileTheBoxIsEmpty) {
    mBox->setPlaceholder("请输入账号");
    EXPECT_TRUE(mBox->placeholderLabel()->isVisible());
    EXPECT_EQ(mBox->placeholderLabel()->string(), "请输入账号");
    focus();
    // An open composition hides the placeholder although nothing has been committed yet; an empty
    // one brings it back.
    mApp->compose("zh");
    EXPECT_FALSE(mBox->placeholderLabel()->isVisible());
    mApp->compose("");
    EXPECT_TRUE(mBox->placeholderLabel()->isVisible());
    mApp->type("张");
    EXPECT_FALSE(mBox->placeholderLabel()->isVisible());
}

TEST_F(EditBoxTest, CompositionShowsAfterTheTextAndBecomesTextOnlyWhenCommitted) {
    mBox->setMaxLength(3);
    focus();
    mApp->type("我");
    mApp->compose("ai");
    EXPECT_EQ(mBox->text(), "我");
    EXPECT_EQ(mBox->composition(), "ai");
    EXPECT_EQ(mBox->textLabel()->string(), "我");
    EXPECT_EQ(mBox->composingLabel()->string(), "ai");
    // The composition starts exactly where the text ends, so the two labels read as one line.
    EXPECT_EQ(mBox->composingLabel()->worldBox().minX(), mBox->textLabel()->worldBox().maxX());
    mApp->key(Headless::Key::Backspace);  // the input method's own: the text keeps its characters
    EXPECT_EQ(mBox->text(), "我");
    // Committed text meets the same limit: 1 + 3 characters are cut to 3, and the composition is
    // cleared.
    mApp->type("爱你们");
    EXPECT_EQ(mBox->text(), "我爱你");
    EXPECT_EQ(mBox->composition(), "");
    EXPECT_EQ(mBox->textLabel()->string(), "我爱你");
    EXPECT_EQ(mBox->composingLabel()->string(), "");

    // The candidates show beside the box.
    EXPECT_EQ(mBox->inputArea(), mBox->worldBox());
    EXPECT_EQ(mBox->inputArea(), (Rect{{60, 220}, {200, 40}}));
}

TEST_F(EditBoxTest, APasswordShowsDotsAndKeepsTheText) {
    mBox->setInputFlag(EditBox::InputFlag::Password);
    focus();
    mApp->type("密码ab");
    EXPECT_EQ(mBox->text(), "密码ab");
    // One dot stands for a character, not for a byte: 密码ab is eight bytes but four characters. A
    // composition is masked in the same way.
    EXPECT_EQ(mBox->textLabel()->string(), "●●●●");
    mApp->compose("mi");
    EXPECT_EQ(mBox->composingLabel()->string(), "●●");
}

TEST_F(EditBoxTest, EachTapHandsTheBoxsKeyboardSettingsToTheKeyboard) {
    std::vector<KeyboardSettings> asked;
    setKeyboardHandler([&](const KeyboardSettings& settings) { asked.push_back(settings); });
    focus();
    mBox->endEditing();
    mBox->setInputFlag(InputFlag::Sensitive);
    mBox->setReturnKey(ReturnKey::Send);
    focus();
    mBox->endEditing();
    mBox->setInputFlag(InputFlag::Password);
    mBox->setReturnKey(ReturnKey::Go);
    focus();
    // The handler is set for the whole engine and refers to the local `asked`, so it has to be
    // taken off before the test returns.
    setKeyboardHandler(nullptr);
    EXPECT_EQ(asked, (std::vector<KeyboardSettings>{{InputFlag::Plain, ReturnKey::Default},
                                                    {InputFlag::Sensitive, ReturnKey::Send},
                                                    {InputFlag::Password, ReturnKey::Go}}));
}

TEST_F(EditBoxTest, ReturnCallsTheHandlerAndEndsEditingAndATapElsewhereEndsItToo) {
    std::vector<std::string> returned;
    mBox->setReturnHandler([&](EditBox& box) {
        // The handler runs before the focus is given up, so it still sees a box that is being
        // edited.
        EXPECT_TRUE(box.isEditing());
        returned.push_back(box.text());
    });
    focus();
    mApp->type("玩家");
    mApp->key(Headless::Key::Return);
    EXPECT_EQ(returned, std::vector<std::string>{"玩家"});
    EXPECT_FALSE(mBox->isEditing());
    EXPECT_EQ(textInputFocus(), nullptr);

    focus();
    mApp->compose("wan");
    // Tapping elsewhere drops the unfinished "wan" instead of committing it: the text stays 玩家.
    mApp->tap({10, 10});
    EXPECT_FALSE(mBox->isEditing());
    EXPECT_EQ(mBox->textLabel()->string(), "玩家");
    EXPECT_EQ(mBox->composingLabel()->string(), "");

    // Disabling the box, or its leaving the stage, gives the focus up.
    focus();
    mBox->setEnabled(false);
    EXPECT_EQ(textInputFocus(), nullptr);
    mApp->tap({160, 240});
    EXPECT_FALSE(mBox->isEditing());
    mBox->setEnabled(true);
    focus();
    mBox->removeFromParent();
    EXPECT_EQ(textInputFocus(), nullptr);
}

TEST_F(EditBoxTest, LongTextShowsItsEndInsideTheBox) {
    focus();
    mApp->type("这是一段很长很长的文字一直写到框的外面去了");
    const Rect label = mBox->textLabel()->worldBox();
    // The end of the text stays inside the box and the surplus runs out past its left edge at x =
    // 60. The point read below lies ten units beyond that edge and must show bare backdrop.
    EXPECT_LE(label.maxX(), mBox->worldBox().maxX());
    EXPECT_LT(label.minX(), mBox->worldBox().minX());
    // What lies outside the box is not drawn.
    EXPECT_TRUE(near(picture().atWorld({50, 240}), kBackdrop));
}

}  // namespace
}  // namespace engine
