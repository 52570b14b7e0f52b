#include "views/map/MapFigure.h"

#include "views/fight/FighterBody.h"

namespace mapfigure {

engine::Ref<engine::Sprite> create(uint16_t npcId) {
    auto figure = JustSprite::create();
    // A player whose role has not arrived yet has no body to show.
    if (npcId != 0) figure->initWithNpcId(npcId);
    return figure;
}

void run(engine::Sprite& figure) {
    if (auto* body = dynamic_cast<JustSprite*>(&figure)) body->run();
}

void idle(engine::Sprite& figure) {
    if (auto* body = dynamic_cast<JustSprite*>(&figure)) body->idle();
}

}  // namespace mapfigure
