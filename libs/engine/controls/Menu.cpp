/*
 * Turns touches into item choices and draws the items' states. The menu is the one node here that
 * takes touches: it finds the item under the finger, moves the pressed look along with it and, on
 * release, activates the item found there. Items keep the enabled and selected flags, and each
 * change of a flag ends in `showState`, which every kind of item overrides to pick an image, a
 * tint or a scale. The menu also spaces its children evenly around its origin.
 */
#include "engine/controls/Menu.h"

#include <ranges>

#include "engine/render/SpriteFrame.h"

namespace engine {
namespace {

constexpr Color kPressedTint{180, 180, 180, 255};
constexpr float kPressedGrowth = 1.2f;
/// An item's images lie under what it holds (its title, a badge), also when one is replaced later.
constexpr int kImageZ = -1;

/// The size of `image`, laid out over the item from its bottom left corner.
void placeImage(Node& image) {
    image.setAnchor({0, 0});
    image.setPosition(0, 0);
}

}  // namespace

// Items

void MenuItem::setEnabled(bool enabled) {
    mEnabled = enabled;
    // A disabled item loses its press, so enabling it again does not bring back the pressed look.
    if (!enabled) mSelected = false;
    showState();
}

void MenuItem::setSelected(bool selected) {
    mSelected = selected;
    showState();
}

void MenuItem::activate() {
    if (!mEnabled || !mHandler) return;
    // The handler may replace itself or remove the item: call a copy, with the item kept alive.
    const Ref<MenuItem> keep(this);
    const Handler handler = mHandler;
    handler(this);
}

MenuItemSprite::MenuItemSprite(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Handler handler) {
    setAnchor({0.5, 0.5});
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    setHandler(std::move(handler));
}

// Swaps one state's image. The old node must leave the children before the slot is overwritten, or
// it would stay on screen with nothing pointing to it. The closing `showState` hides the new image
// unless its state is the current one.
void MenuItemSprite::replace(Ref<Node>& slot, Ref<Node> image) {
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = std::move(image);
    if (slot) {
        placeImage(*slot);
        addChild(slot, kImageZ);
    }
    showState();
}

void MenuItemSprite::setNormalImage(Ref<Node> image) {
    // Read the size before the image is moved away. A null image leaves the item at its former
    // size.
    if (image) setContentSize(image->contentSize());
    replace(mNormal, std::move(image));
}

void MenuItemSprite::setSelectedImage(Ref<Node> image) {
    replace(mPressed, std::move(image));
}

void MenuItemSprite::setDisabledImage(Ref<Node> image) {
    replace(mDisabled, std::move(image));
}

void MenuItemSprite::showState() {
    const bool disabled = !isEnabled(), pressed = isEnabled() && isSelected();
    // Disabled comes before pressed, and a state without its own image falls back to the normal
    // one: a pressed item with no pressed image shows `mNormal`, which is then tinted below.
    Node* shown = disabled && mDisabled ? mDisabled.get() : pressed && mPressed ? mPressed.get() : mNormal.get();
    for (Node* image : {mNormal.get(), mPressed.get(), mDisabled.get()}) {
        if (image) image->setVisible(image == shown);
    }
    // With another image on show the normal one needs no tint; it gets a fresh one when it is next
    // shown.
    if (!mNormal || shown != mNormal) return;
    auto* sprite = dynamic_cast<Sprite*>(mNormal.get());
    if (sprite) sprite->setGrey(disabled);
    // This sets the colour each time the normal image is shown, so a colour given to that image
    // from outside is lost at the next state change.
    mNormal->setColor(pressed || (disabled && !sprite) ? kPressedTint : kWhite);
}

Ref<MenuItemImage> MenuItemImage::create(std::string_view normal, std::string_view selected, std::string_view disabled,
                                         Handler handler) {
    auto item = make<MenuItemImage>();
    item->setAnchor({0.5, 0.5});
    item->setNormalSpriteFrame(normal);
    item->setSelectedSpriteFrame(selected);
    item->setDisabledSpriteFrame(disabled);
    item->setHandler(std::move(handler));
    return item;
}

Ref<Sprite> MenuItemImage::spriteFor(std::string_view picture) {
    if (picture.empty()) return nullptr;
    if (SpriteFrame* frame = spriteFrameCache().findSpriteFrame(picture)) return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(picture);
}

namespace {

struct DefaultItemFont {
    std::string name = "Helvetica";
    float size = 16;
};

DefaultItemFont& defaultItemFont() {
    // Built on first use, so it is ready even for an item made during static initialization.
    static DefaultItemFont font;
    return font;
}

}  // namespace

void MenuItemLabel::setDefaultFont(std::string name, float size) {
    defaultItemFont() = {std::move(name), size};
}

const std::string& MenuItemLabel::defaultFontName() {
    return defaultItemFont().name;
}

float MenuItemLabel::defaultFontSize() {
    return defaultItemFont().size;
}

MenuItemLabel::MenuItemLabel() {
    setAnchor({0.5, 0.5});
    setLabel(Label::create("", defaultItemFont().name, defaultItemFont().size));
}

// The delegated constructor first makes an empty label in the default font, which `setLabel` then
// replaces. Passing null leaves the item without a label.
MenuItemLabel::MenuItemLabel(Ref<Label> label, Handler handler) : MenuItemLabel() {
    setLabel(std::move(label));
    setHandler(std::move(handler));
}

Ref<MenuItemLabel> MenuItemLabel::create(std::string_view text, std::string_view font, float size, Handler handler) {
    return make<MenuItemLabel>(Label::create(text, font, size), std::move(handler));
}

void MenuItemLabel::setLabel(Ref<Label> label) {
    if (mLabel) removeChild(mLabel);
    mLabel = std::move(label);
    if (!mLabel) return;
    // The label's colour at this moment becomes the enabled colour. One set on the label directly
    // later is overwritten by the next `showState`.
    mLabelColor = mLabel->color();
    mLabel->setAnchor({0.5, 0.5});
    addChild(mLabel);
    // Setting the same text again runs the sizing and centring in `setString`.
    setString(mLabel->string());
}

void MenuItemLabel::setString(std::string_view text) {
    if (!mLabel) return;
    mLabel->setString(text);
    const Size size = mLabel->contentSize();
    setContentSize(size);
    mLabel->setPosition(size.width / 2, size.height / 2);
}

void MenuItemLabel::setDisabledColor(Color color) {
    mDisabledColor = color;
    showState();
}

void MenuItemLabel::showState() {
    if (!mLabel) return;
    mLabel->setColor(isEnabled() ? mLabelColor : mDisabledColor);
    // The label grows about its centre, while the item's content size stays the same.
    mLabel->setScale(isEnabled() && isSelected() ? kPressedGrowth : 1);
}

// The menu

Menu::Menu() {
    setTouchPriority(kControlTouchPriority);
    setTouchEnabled(true);
}

void Menu::onStageChanged() {
    shareTouchesUnderLists(*this);
    // Leaving the stage drops the press, so that no item stays pressed and a new touch can begin
    // when the menu returns.
    if (!isOnStage()) select(nullptr), mTracking = false;
    TouchNode::onStageChanged();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // The one drawn on top wins.
    for (const Ref<Node>& child : std::views::reverse(children())) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        // Disabled items are passed over, so an enabled item lying beneath one can still be found.
        if (item && item->isEnabled() && touchReaches(*item, world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (mSelected == item) return;
    if (mSelected) mSelected->setSelected(false);
    mSelected = item;
    if (item) item->setSelected(true);
}

bool Menu::onTouchBegan(const Touch& touch) {
    // One finger at a time: a second touch is refused while the first is tracked.
    if (mTracking || !mEnabled || !isShown()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    mTracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    // Off all items this selects null, but tracking goes on, so sliding back onto an item presses
    // it again.
    if (mTracking) select(itemAt(touch.location));
}

void Menu::onTouchEnded(const Touch& touch) {
    if (!mTracking) return;
    mTracking = false;
    // The item is held, and the press fully cleared, before the handler runs. The handler may
    // therefore remove the menu or its items; nothing here uses the menu afterwards.
    const Ref<MenuItem> chosen = itemAt(touch.location);
    select(nullptr);
    if (chosen) chosen->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    mTracking = false;
    select(nullptr);
}

void Menu::alignItemsHorizontally(float padding) {
    // Starting at minus one padding cancels the one added after the last item. Widths 40 and 60
    // with padding 5 make 105, so x starts at -52.5 and the centres land at -32.5 and 22.5. The
    // positions are centres, which suits items anchored in their middle.
    float width = -padding;
    for (const Ref<Node>& child : children()) width += child->contentSize().width * child->scaleX() + padding;
    float x = -width / 2;
    for (const Ref<Node>& child : children()) {
        const float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (const Ref<Node>& child : children()) height += child->contentSize().height * child->scaleY() + padding;
    // Runs downwards from the top, so the first child is the highest. Heights 20 and 30 with
    // padding 5 make 55: y starts at 27.5 and the centres land at 17.5 and -12.5.
    float y = height / 2;
    for (const Ref<Node>& child : children()) {
        const float h = child->contentSize().height * child->scaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

}  // namespace engine
