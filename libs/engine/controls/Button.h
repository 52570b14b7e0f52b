#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/controls/Control.h"
#include "engine/nodes/Label.h"

namespace engine {

/// A button with a title and a background for each state. Pressed, it sends `Down`; released on it, `UpInside`;
/// released elsewhere, `UpOutside`; taken away (by a list that starts to scroll, say), `Cancel`. What a state lacks it
/// takes from the normal state.
class ControlButton : public Control {
public:
    enum State { Normal, Highlighted, Disabled, kStates };

    ControlButton();
    /// `background` is any node, stretched to the button's size; a nine-slice picture keeps its corners.
    ControlButton(std::string_view title, std::string_view font, float fontSize, Ref<Node> background = nullptr);
    static Ref<ControlButton> create(std::string_view title, std::string_view font, float fontSize,
                                     Ref<Node> background = nullptr) {
        return make<ControlButton>(title, font, fontSize, std::move(background));
    }

    State state() const;

    const std::string& titleFor(State state) const;
    void setTitleFor(State state, std::string_view title);
    Color titleColorFor(State state) const;
    void setTitleColorFor(State state, Color color);
    Node* backgroundFor(State state) const;
    void setBackgroundFor(State state, Ref<Node> background);
    Label* titleLabel() const { return mTitle; }

    /// The button keeps this size; by default it fits its title with margins.
    void setPreferredSize(Size size);
    Size preferredSize() const { return mPreferredSize; }

    void setEnabled(bool enabled) override;
    void setHighlighted(bool highlighted) override;
    void setContentSize(Size size) override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void onStageChanged() override;

private:
    struct Look {
        std::string title;
        Color titleColor = kWhite;
        bool hasTitle = false;
        bool hasColor = false;
        Ref<Node> background;
    };

    void refresh();

    std::array<Look, kStates> mLooks;
    Ref<Label> mTitle;
    Size mPreferredSize;
    bool mTracking = false;
    bool mSizing = false;
};

}  // namespace engine
