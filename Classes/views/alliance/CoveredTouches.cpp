/*
 * Walks a node tree to switch off urgent touch nodes and remembers them weakly, so `uncover` wakes
 * just those and skips nodes destroyed meanwhile.
 */
#include "views/alliance/CoveredTouches.h"

void CoveredTouches::cover(engine::Node& root, int priority) {
    auto* touch = dynamic_cast<engine::TouchNode*>(&root);
    if (touch && touch->isTouchEnabled() && touch->swallowsTouches() && touch->touchPriority() < priority) {
        touch->setTouchEnabled(false);
        mSilenced.emplace_back(touch);
    }
    for (const auto& child : root.children()) cover(*child, priority);
}

void CoveredTouches::uncover() {
    for (const auto& held : mSilenced) {
        if (held) held->setTouchEnabled(true);
    }
    mSilenced.clear();
}
