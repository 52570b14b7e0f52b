/*
 * Builds badges from rules and lines them up in a menu. An item takes its pictures, its tag and
 * its tap handler from its rule, and the menu later reads that tag to find a type it already
 * shows. A repeated type raises the count of the badge in place, and the new item is not added.
 */
#include "views/common/NotifyMenu.h"

#include <fmt/format.h>

namespace {
constexpr float kCountFontSize = 8;
}

engine::Ref<NotifyMenuItem> NotifyMenuItem::create(engine::Ref<NotifyHelper> rule) {
    auto item = engine::make<NotifyMenuItem>();
    return item->init(std::move(rule)) ? item : nullptr;
}

bool NotifyMenuItem::init(engine::Ref<NotifyHelper> rule) {
    if (!rule) return false;
    mRule = std::move(rule);
    const int type = mRule->getNotifyMsgType();
    setNormalImage(engine::MenuItemImage::spriteFor(fmt::format("notify/{}.png", type)));
    setSelectedImage(engine::MenuItemImage::spriteFor(fmt::format("notify/{}_s.png", type)));
    // The rule lives as long as its item, and the item as long as its menu, so the handler may hold the rule.
    setHandler([rule = mRule.get()](engine::Node* sender) { rule->onClicked(sender); });
    setTag(type);

    mDot = engine::MenuItemImage::spriteFor("notify/dot.png");
    mDot->setAnchor({1, 1});
    mDot->setPosition(contentSize().width, contentSize().height);
    addChild(mDot);
    mCountLabel = engine::Label::create("1", "", kCountFontSize);
    mCountLabel->setAnchor({0.5, 0.5});
    mCountLabel->setPosition(mDot->contentSize().width / 2, mDot->contentSize().height / 2);
    mDot->addChild(mCountLabel);
    mCount = 1;
    mDot->setVisible(false);  // the number shows from 2 on
    return true;
}

void NotifyMenuItem::changeNotifyCount(int delta) {
    mCount += delta;
    mCountLabel->setString(fmt::format("{}", mCount));
    mDot->setVisible(mCount > 1);
}

engine::Ref<NotifyMenu> NotifyMenu::create() {
    auto menu = engine::make<NotifyMenu>();
    return menu->init() ? menu : nullptr;
}

bool NotifyMenu::init() {
    setAnchor({0.5, 0.5});
    setIgnoresAnchor(false);
    setContentSize({1, kHeight});
    return true;
}

void NotifyMenu::addNotifyItem(engine::Ref<NotifyMenuItem> item) {
    if (!item) return;
    for (const auto& child : children()) {
        if (child->tag() != item->tag()) continue;
        if (auto* badge = dynamic_cast<NotifyMenuItem*>(child.get())) {
            badge->changeNotifyCount(1);
            return;
        }
    }
    // The width doubles as the place for the next badge: with badges 30 wide, the first stands at
    // x 1 and the second at 31, and the menu is then 61 wide.
    const auto size = contentSize();
    item->setAnchor({0, 0});
    item->setPosition(size.width, 0);
    addChild(item);
    setContentSize({size.width + item->contentSize().width, size.height});
    // A delta of 0 leaves the count alone but brings the label and the dot in line with it.
    item->changeNotifyCount(0);
}

void NotifyMenu::dropAllNotify() {
    removeAllChildren(true);
    // Without the reset the next badge would stand to the right of the gap that the removed ones
    // left.
    setContentSize({1, kHeight});
}
