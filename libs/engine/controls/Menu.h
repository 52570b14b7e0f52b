#pragma once

#include <string>
#include <string_view>

#include "engine/controls/Control.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace engine {

/// One choice of a menu: it calls its handler when a press that began on it is released on it.
class MenuItem : public Node {
public:
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return mSelected; }
    /// The pressed look, while a finger is on the item.
    void setSelected(bool selected);

    /// Replaceable at any time, also from inside the handler itself.
    void setHandler(Handler handler) { mHandler = std::move(handler); }
    /// Calls the handler, with this item as the sender, if the item is enabled.
    void activate();

protected:
    /// Shows the state: enabled or not, pressed or not.
    virtual void showState() {}

private:
    Handler mHandler;
    bool mEnabled = true;
    bool mSelected = false;
};

/// An item shown by one node for each state: normal, pressed and disabled. Without a pressed node the normal one is
/// shown darker; without a disabled one the normal one is shown grey, if it is a sprite, else darker.
class MenuItemSprite : public MenuItem {
public:
    MenuItemSprite() = default;
    MenuItemSprite(Ref<Node> normal, Ref<Node> selected = nullptr, Ref<Node> disabled = nullptr,
                   Handler handler = nullptr);
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected = nullptr, Ref<Node> disabled = nullptr,
                                      Handler handler = nullptr) {
        return make<MenuItemSprite>(std::move(normal), std::move(selected), std::move(disabled), std::move(handler));
    }

    Node* normalImage() const { return mNormal; }
    Node* selectedImage() const { return mPressed; }
    Node* disabledImage() const { return mDisabled; }
    /// The item takes the normal image's size.
    void setNormalImage(Ref<Node> image);
    void setSelectedImage(Ref<Node> image);
    void setDisabledImage(Ref<Node> image);

protected:
    void showState() override;

private:
    void replace(Ref<Node>& slot, Ref<Node> image);

    Ref<Node> mNormal;
    Ref<Node> mPressed;
    Ref<Node> mDisabled;
};

/// A sprite item made from picture files or sheet frames: a frame name is tried first, then a file.
class MenuItemImage : public MenuItemSprite {
public:
    MenuItemImage() = default;
    static Ref<MenuItemImage> create(std::string_view normal, std::string_view selected = {},
                                     std::string_view disabled = {}, Handler handler = nullptr);

    void setNormalSpriteFrame(std::string_view picture) { setNormalImage(spriteFor(picture)); }
    void setSelectedSpriteFrame(std::string_view picture) { setSelectedImage(spriteFor(picture)); }
    void setDisabledSpriteFrame(std::string_view picture) { setDisabledImage(spriteFor(picture)); }

    /// A sprite of the sheet frame `picture`, else of the file; null for "".
    static Ref<Sprite> spriteFor(std::string_view picture);
};

/// A text item. Pressed, it grows a little; disabled, it shows in grey.
class MenuItemLabel : public MenuItem {
public:
    MenuItemLabel();
    explicit MenuItemLabel(Ref<Label> label, Handler handler = nullptr);
    static Ref<MenuItemLabel> create(std::string_view text, std::string_view font, float size,
                                     Handler handler = nullptr);

    /// The face and size of an item made without a label of its own ("Helvetica", 16 until the game sets them).
    /// Main thread.
    static void setDefaultFont(std::string name, float size);
    static const std::string& defaultFontName();
    static float defaultFontSize();

    Label* label() const { return mLabel; }
    void setLabel(Ref<Label> label);
    void setString(std::string_view text);
    Color disabledColor() const { return mDisabledColor; }
    void setDisabledColor(Color color);

protected:
    void showState() override;

private:
    Ref<Label> mLabel;
    Color mLabelColor;
    Color mDisabledColor{126, 126, 126, 255};
};

/// Holds menu items and hands them the touches: the top item under the finger is pressed, follows the finger from item
/// to item, and is chosen when the finger lifts on it. It takes no touch while it, or an ancestor, is hidden.
class Menu : public TouchNode {
public:
    Menu();
    static Ref<Menu> create() { return make<Menu>(); }

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    /// The item being pressed, or null.
    MenuItem* selectedItem() const { return mSelected; }

    /// Lays the items out in a row or a column through the menu's origin, `padding` apart.
    void alignItemsHorizontally(float padding = 5);
    void alignItemsVertically(float padding = 5);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void onStageChanged() override;

private:
    MenuItem* itemAt(Vec2 world) const;
    void select(MenuItem* item);

    Ref<MenuItem> mSelected;
    bool mEnabled = true;
    bool mTracking = false;
};

}  // namespace engine
