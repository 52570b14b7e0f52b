/*
 * Builds a tile map with its objects and walks the figures on it. Touches and moveTo only choose a
 * target in mTarget; the frame timer moves the own figure towards it step by step, and
 * setPlayerPosition judges the tile of each step before taking it, stopping at obstacles and
 * posting object events. Other players follow a second path: the online table decides which
 * figures exist, and mMoveTargets holds those still walking. Figures, objects and touches share
 * the map's own coordinates, while network positions are in tiles.
 */
#include "views/map/TiledLayer.h"

#include <cmath>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/alert/Alert.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/requests/War.h"
#include "services/animation/AnimationManager.h"
#include "services/config/Layout.h"
#include "services/text/Format.h"
#include "views/components/BaseScene.h"
#include "views/map/MapFigure.h"
#include "views/map/NpcTipsNode.h"

namespace {

constexpr int kHomeScene = 10;
constexpr int kFigureZBase = 999999;
// Name labels are found again by this tag when they are rewritten, unmirrored or read for the
// bubble.
constexpr int kNameTag = 1;
/// The own figure always reports this direction.
constexpr uint8_t kReportedDir = 1;
constexpr int kMenuWithName = 60;

// A smaller y gives a larger order, so a figure lower on the map is drawn over one behind it: y
// 100 gives 999899, y 300 gives 999699.
int othersZ(float y) {
    return static_cast<int>(kFigureZBase - y);
}

// The sign of the horizontal scale carries the direction and its size is kept: -0.7 turned right
// becomes 0.7. A facing that is neither left nor right leaves the figure as it was.
void face(engine::Node& figure, walk::Facing facing) {
    const float size = std::abs(figure.scaleX());
    if (facing == walk::Facing::Right) figure.setScaleX(size);
    if (facing == walk::Facing::Left) figure.setScaleX(-size);
}

}  // namespace

engine::Ref<TiledLayer> TiledLayer::create() {
    return engine::make<TiledLayer>();
}

bool TiledLayer::init(const std::string& mapFile, const std::string& backgroundFile, bool perspective,
                      float figureScale, bool) {
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/intro.plist");
    mPerspective = perspective;
    mTileMap = engine::TileMap::create(mapFile);
    // Without a map no figure is ever spawned, and the frame update, moveTo and the touch handlers
    // check for the figure before they do anything.
    if (!mTileMap) return false;
    addChild(mTileMap, -1);
    // Every conversion and walking step relies on this grid, so it is set before the objects are
    // read and the figure is spawned.
    mGrid = {mTileMap->columns(), mTileMap->rows(), mTileMap->tileSize()};

    // Created unattached so that it can be added to the map with its own z order. As a child of
    // the map it scrolls along and takes map coordinates.
    mBubble = NpcTipsNode::createSelf(mTileMap, false);
    if (mBubble) {
        mTileMap->addChild(mBubble, kBubbleZ);
        mBubble->setVisible(false);
    }
    // This layer is data, not picture: its tile ids tell setPlayerPosition what blocks, fades or
    // belongs to an object, so it stays hidden.
    mMeta = mTileMap->layer("Meta");
    if (mMeta) {
        mMeta->setScale(engine::director().contentScaleFactor());
        mMeta->setVisible(false);
    }
    mForeground = mTileMap->layer("Foreground");

    // One parent for all the other players lets a single switch show or hide them together. The
    // stored setting decides the start, and they are shown when it has never been set.
    mOthers = engine::make<engine::Node>();
    mTileMap->addChild(mOthers);
    mOthers->setVisible(engine::settings().getBool(mapevent::kShowOtherPlayer, true));

    auto background = engine::Sprite::create(backgroundFile);
    background->setAnchor({0, 0});
    fixContentScale(*background, 1.0f);
    mTileMap->addChild(background, -1);

    readObjects();
    spawn(figureScale);
    return true;
}

// Each accepted object gets one key, taken from its footprint, that ties everything together:
// mObjects maps it to the description, mObjectIndex leads to it from the object's id, mTileIndex
// from each covered tile, and it is the tag of the object's node. An id that occurs twice leads to
// the object read last.
void TiledLayer::readObjects() {
    mObjects.clear();
    mObjectIndex.clear();
    mTileIndex.clear();
    const engine::ObjectGroup* group = mTileMap->objectGroup("Objects");
    if (!group) return;
    Player& player = *Player::sharedPlayer();
    auto& animations = AnimationManager::sharedAnimationManager();
    for (const engine::MapObject& object : group->objects) {
        // A "name" property takes precedence over the object's own name. Names other than the four
        // below are skipped, which also leaves out the spawn point.
        const std::string name = object.property("name").empty() ? object.name : object.property("name");
        mapNpcInfo info;
        if (name == "npc")
            info.type = mapNpcInfo::kNpc;
        else if (name == "menu")
            info.type = mapNpcInfo::kMenu;
        else if (name == "BlockMap")
            info.type = mapNpcInfo::kBlockMap;
        else if (name == "build")
            info.type = mapNpcInfo::kBuild;
        else
            continue;
        // A missing property or one without leading digits reads as 0. The event type is stored in
        // eight bits, so it has to stay within 0 to 255.
        info.id = static_cast<uint32_t>(std::atoi(object.property("id").c_str()));
        info.eventType = static_cast<uint8_t>(std::atoi(object.property("eventtype").c_str()));
        // A closed chapter is left out before it claims any tile, so it can neither be tapped as
        // an object nor be found by moveTo.
        if (info.type == mapNpcInfo::kBlockMap && !player.isMapSceneOpened(static_cast<uint16_t>(info.id))) continue;

        const walk::Footprint place = walk::footprint(mGrid, {{object.x, object.y}, {object.width, object.height}});
        // The middle of the object's edge at its own y: x 100, y 60 and width 40 give (120, 60).
        const engine::Vec2 foot{object.x + object.width / 2, object.y};
        const int key = static_cast<int>(place.key);
        if (info.type == mapNpcInfo::kNpc) {
            const tables::baseNpc& row = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(info.id);
            info.animation = std::to_string(row.figureNo);
            info.action = object.property("action");
            animations.loadAnimations(info.animation);
            auto figure = engine::Sprite::create();
            // Shown from the start, before its animation has played a frame.
            const auto& entries =
                tables::BaseAnimationCfg::sharedBaseAnimationCfg().getBaseAnimationCfgBySpriteName(info.animation);
            if (const auto entry = entries.find(info.action); entry != entries.end()) {
                figure->setSpriteFrame(
                    engine::spriteFrameCache().spriteFrameByName(formatText(entry->second.frameName, 1)));
            }
            figure->runAction(animations.getAni(info.animation + info.action, true));
            figure->setPosition(foot);
            figure->setScaleX(-figure->scaleX());
            mTileMap->addChild(figure, kObjectZ, key);
        } else if (info.type == mapNpcInfo::kMenu) {
            auto picture = engine::Sprite::createWithSpriteFrameName(object.property("img"));
            picture->setPosition(foot);
            picture->setAnchor({0.5, 0});
            mTileMap->addChild(picture, kObjectZ);
            // For a menu the tag goes to this marker, which plays the animation, and not to the
            // picture. objectNode therefore returns the marker, and the anchor set later and the
            // bubble's place refer to it.
            auto marker = engine::Sprite::create();
            marker->setPosition(foot);
            mTileMap->addChild(marker, -1, key);
            if (info.id == kMenuWithName) {
                auto label = engine::Label::create(tables::BaseMenu::sharedBaseMenu().getBaseMenuById(info.id).name,
                                                   "Helvetica-Bold", 28);
                label->setScale(0.5);
                label->setAnchor({0.5, 1});
                label->setColor({128, 0, 128, 255});
                label->setPosition(foot);
                mTileMap->addChild(label, -1);
            }
            info.animation = object.property("animation");
            info.action = object.property("action");
            animations.loadAnimations(info.animation);
            marker->runAction(animations.getAni(info.animation + info.action, true));
        } else {
            const std::string image = object.property("img");
            if (!image.empty()) {
                // Type "2" names a frame in the sprite frame cache; any other value is taken as an
                // image file. A building without an image gets no node, but its tiles are still
                // claimed below.
                auto picture = object.property("imgtype") == "2" ? engine::Sprite::createWithSpriteFrameName(image)
                                                                 : engine::Sprite::create(image);
                picture->setPosition(object.x + object.width / 2, object.y + object.height / 2);
                mTileMap->addChild(picture, kObjectZ, key);
            }
        }
        // The footprint grows to the right and towards smaller tile y: from tile (5, 8), two
        // columns and three rows cover x 5 to 6 and y 8 down to 6.
        for (int column = 0; column < place.columns; ++column) {
            for (int row = 0; row < place.rows; ++row) {
                const engine::Vec2 tile{place.tilePos.x + static_cast<float>(column),
                                        place.tilePos.y - static_cast<float>(row)};
                // Parts that hang over the map's edge are dropped, since they have no tile to
                // mark.
                if (tile.x < 0 || tile.y < 0 || tile.x >= mGrid.columns || tile.y >= mGrid.rows) continue;
                if (mMeta) mMeta->setTileAt(walk::kObjectGid, tile);
                // Where two objects overlap, the later one owns the tile.
                mTileIndex[walk::tileKey(tile)] = place.key;
            }
        }
        mObjectIndex[info.id] = place.key;
        info.tilePos = place.tilePos;
        info.tileSize = {static_cast<double>(place.columns), static_cast<double>(place.rows)};
        info.enabled = true;
        // The description is moved away last, because its id and type are still needed above.
        mObjects[place.key] = std::move(info);
    }
}

void TiledLayer::spawn(float figureScale) {
    const engine::ObjectGroup* group = mTileMap->objectGroup("Objects");
    const engine::MapObject* spawnPoint = group ? group->object("SpawnPoint") : nullptr;
    // Without a spawn point mPlayer stays null, which turns off walking and touches while the map
    // itself remains visible.
    if (!spawnPoint) {
        engine::alert("TiledLayer::tilemap", "error");
        return;
    }
    const engine::Vec2 at{spawnPoint->x, spawnPoint->y};
    // Target and last position both start at the figure's own place, so it stands still on the
    // first frame and a blocked first step has somewhere to return to.
    mTarget = at;
    mLastPosition = at;
    mPlayer = mapfigure::create(Player::sharedPlayer()->getPlayerRole().npcId);
    mPlayer->setPosition(at);
    mPlayer->setAnchor({0.5, 0.2});
    // Multiplying keeps the scale that the figure was created with. On a perspective map the first
    // step replaces this scale by the one for its tile.
    mPlayer->setScale(mPlayer->scaleX() * figureScale);
    mTileMap->addChild(mPlayer, othersZ(at.y));
    setViewpointCenter(at);
}

void TiledLayer::onEnter() {
    Staged<engine::Layer>::onEnter();
    setSwallowsTouches(true);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // Both updates share one timer, the own figure first. Stopping it on leaving the stage halts
    // the other players as well.
    timers().everyFrame("updateData", [this](float) {
        updateData();
        updateOtherPlayerData();
    });
    stage().onLeave([this] {
        timers().stop("updateData");
        setTouchEnabled(false);
    });
}

void TiledLayer::onEnterFinished() {
    Staged<engine::Layer>::onEnterFinished();
    auto& animations = AnimationManager::sharedAnimationManager();
    for (const auto& [key, info] : mObjects) {
        engine::Node* node = objectNode(key);
        if (!node) continue;
        // Townsmen take the anchor of their idle animation whatever action they play; menus take
        // that of their own action. Objects without a node or a known animation keep their anchor.
        const std::string name = info.animation + (info.type == mapNpcInfo::kNpc ? "idle" : info.action);
        if (info.type == mapNpcInfo::kNpc || info.type == mapNpcInfo::kMenu) {
            if (animations.hasAnimation(name)) node->setAnchor(animations.getAnchorPoint(name));
        }
    }
    // Players already in the table get their figures now instead of waiting for the next
    // notification.
    onRefreshOnlinePlayer();
}

engine::Node* TiledLayer::objectNode(uint32_t key) const {
    return mTileMap ? mTileMap->childByTag(static_cast<int>(key)) : nullptr;
}

void TiledLayer::setViewpointCenter(engine::Vec2 point) {
    // The view follows by moving the map under a fixed screen, so a screen point stands for a
    // different map point after each step.
    if (mTileMap) mTileMap->setPosition(walk::viewpointCenter(mGrid, engine::winSize(), point));
}

// Tries one step of the own figure to a map point. The tile there is examined before the position
// changes, so a blocked step never puts the figure on the obstacle.
void TiledLayer::setPlayerPosition(engine::Vec2 point) {
    if (!mPlayer) return;
    const engine::Vec2 tile = tileCoordForPosition(point);
    if (mPerspective) {
        const float size = walk::perspectiveScale(mGrid, tile);
        // The new size takes over the old sign, so the figure keeps its facing: size 0.8 on a
        // scale of -1 gives -0.8.
        mPlayer->setScaleX(std::copysign(size, mPlayer->scaleX()));
        mPlayer->setScaleY(size);
    }
    // Id 0 means an empty tile. It has no properties, so both lookups below yield empty strings.
    const uint32_t gid = mMeta ? mMeta->tileAt(tile) : 0;
    const engine::MapProperties* properties = gid ? mTileMap->tileProperties(gid) : nullptr;
    const auto property = [properties](const char* name) {
        if (!properties) return std::string();
        const auto found = properties->find(name);
        return found == properties->end() ? std::string() : found->second;
    };
    const walk::TileEffect effect = walk::tileEffect(gid, property("Collidable"), property("Collectable"));
    mapfigure::run(*mPlayer);
    if (effect.blocks) {
        // Taking the last good position as the target ends the walk; otherwise the next frame
        // would try the same blocked step again. updateData then finds the figure arrived and
        // reports where it stands.
        mTarget = mLastPosition;
        mapfigure::idle(*mPlayer);
        // A walk that the host waits for ends here too, rather than never.
        if (mArrivalNotice) engine::post(mapevent::kShowMapLayer);
        return;
    }
    if (effect.opacity) mPlayer->setOpacity(*effect.opacity);

    const auto covering = mTileIndex.find(walk::tileKey(tile));
    // The tracker is told about every unblocked step, including those on free ground, where there
    // is no object key. When it returns true, the event is posted for the object it has selected,
    // which need not be worked out again here.
    const std::optional<uint32_t> objectKey =
        covering == mTileIndex.end() ? std::nullopt : std::optional<uint32_t>(covering->second);
    if (mInteraction.step(gid, objectKey)) {
        engine::post(mapevent::kNpcEventWithId, mObjects[mInteraction.selectedKey]);
    }
    mPlayer->setPosition(point);
    mLastPosition = point;
    if (walk::arrived(mGrid, point, mTarget)) {
        mapfigure::idle(*mPlayer);
        // The notice is posted only for walks begun by moveTo, which sets the flag.
        if (mArrivalNotice) engine::post(mapevent::kShowMapLayer);
    }
}

// Only sets the goal; the frame update does the walking. It returns false when there is no figure
// or the id is not on this map, as with a closed chapter, and then changes nothing.
bool TiledLayer::moveTo(uint32_t objectId) {
    const auto found = mObjectIndex.find(objectId);
    if (!mPlayer || found == mObjectIndex.end()) return false;
    const mapNpcInfo& info = mObjects[found->second];
    mTarget = walk::objectCentre(mGrid, found->second, static_cast<int>(info.tileSize.width),
                                 static_cast<int>(info.tileSize.height));
    mArrivalNotice = true;
    Player::sharedPlayer()->setCurrentMapScene(static_cast<uint16_t>(objectId));
    return true;
}

// moveState is 1 while a walk is under way and drops to 0 once its end has been reported, so each
// walk sends one report and not one per frame.
void TiledLayer::updateData() {
    if (!mPlayer) return;
    const engine::Vec2 at = mPlayer->position();
    if (!walk::arrived(mGrid, at, mTarget)) {
        moveState = 1;
        if (const auto step = walk::stepToward(mGrid, at, mTarget)) {
            face(*mPlayer, step->facing);
            if (step->idles) mapfigure::idle(*mPlayer);
            setPlayerPosition(step->to);
            // The view follows the figure's real position and not the intended one, because
            // setPlayerPosition may have refused the step.
            setViewpointCenter(mPlayer->position());
        }
    } else if (moveState == 1) {
        // The position is sent in tiles, the same unit in which other players' positions arrive.
        const engine::Vec2 tile = tileCoordForPosition(at);
        CCmd996 report;
        report.x = static_cast<uint16_t>(tile.x);
        report.y = static_cast<uint16_t>(tile.y);
        report.dir = kReportedDir;
        report.execute();
        moveState = 0;
    }
    mPlayer->setZOrder(static_cast<int>(mPlayer->position().y));
}

// Brings the figures in line with the online table: those of players who left are removed, new
// ones are created, and the rest get a fresh name and level. It does nothing outside the home
// scene.
void TiledLayer::onRefreshOnlinePlayer() {
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    if (!scene || scene->getSceneID() != kHomeScene || !mOthers) return;
    Player& player = *Player::sharedPlayer();
    const auto& online = player.getOnlinePlayerMap();
    for (auto it = mFigures.begin(); it != mFigures.end();) {
        if (online.contains(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromParent();
        // The pending walk goes together with the figure, and erase hands back the next iterator
        // so that the loop can continue.
        mMoveTargets.erase(it->first);
        it = mFigures.erase(it);
    }
    const uint32_t self = player.getPlayerRole().playerId;
    for (const auto& [playerId, info] : online) {
        // The table may list the own player, whose figure is mPlayer, so a second one is avoided.
        if (playerId == self) continue;
        const engine::Vec2 at = realPosition({static_cast<double>(info.x), static_cast<double>(info.y)});
        const std::string name = fmt::format("{} Lv{}", info.roleName, info.roleLevel);
        auto found = mFigures.find(playerId);
        if (found == mFigures.end()) {
            auto figure = mapfigure::create(info.npcId);
            figure->setPosition(at);
            figure->setAnchor({0.5, 0.2});
            mOthers->addChild(figure, othersZ(at.y));
            addName(*figure, name);
            mFigures.emplace(playerId, figure);
        } else {
            // A figure on its way goes on walking; the others stand where the table says.
            if (!mMoveTargets.contains(playerId)) found->second->setPosition(at);
            if (auto* label = found->second->childByTag<engine::Label>(kNameTag)) label->setString(name);
        }
    }
}

void TiledLayer::addName(engine::Sprite& figure, const std::string& text) {
    const Json::Value& row = tables::BaseConfig::sharedBaseConfig().getBaseConfigByKey("role_font_row").configValue;
    // The text is made at twice its size and then scaled by half: size 12 is rendered at 24 and
    // shown as 12.
    const float size = static_cast<float>(row.get("size", 12).asDouble()) * 2;
    auto label = engine::Label::create(text, row.get("font", "Helvetica").asString(), size);
    label->setColor({0, 255, 0, 255});
    label->setScale(0.5);
    const Json::Value& position = row["position"];
    // A missing or too short position counts as (0, 0).
    const bool placed = position.isArray() && position.size() > 1;
    const engine::Size place =
        fixContentPosition({placed ? position[0].asDouble() : 0.0, placed ? position[1].asDouble() : 0.0});
    // Over the head: the table's height is that of a full-size figure, this one's body may be shorter.
    label->setPosition(figure.contentSize().width / 2 + place.width,
                       std::min<float>(place.height, figure.contentSize().height + 8));
    figure.addChild(label, 0, kNameTag);
}

// Only records where the player is heading; updateOtherPlayerData walks the figure there. A newer
// message replaces the target of a walk still in progress.
void TiledLayer::onRefreshPlayerPosition(const SCmd996& message) {
    const roleShortInfo& moved = message.roleShortInfoData;
    mMoveTargets[moved.playerId] = moved;
    // The table that the figures are set from again keeps the newest place, so that no later coming or going of
    // someone else sets this figure back to where it entered.
    auto& online = Player::sharedPlayer()->getOnlinePlayerMap();
    if (const auto known = online.find(moved.playerId); known != online.end()) {
        known->second.x = moved.x;
        known->second.y = moved.y;
        known->second.dir = moved.dir;
    }
}

void TiledLayer::updateOtherPlayerData() {
    for (auto it = mMoveTargets.begin(); it != mMoveTargets.end();) {
        const auto figure = mFigures.find(it->first);
        if (figure == mFigures.end()) {
            // A message may concern a player who has no figure here; its target is dropped so that
            // it does not linger.
            it = mMoveTargets.erase(it);
            continue;
        }
        engine::Sprite& body = *figure->second;
        const engine::Vec2 target =
            realPosition({static_cast<double>(it->second.x), static_cast<double>(it->second.y)});
        bool done = walk::arrived(mGrid, body.position(), target);
        if (!done) {
            mapfigure::run(body);
            if (const auto step = walk::stepToward(mGrid, body.position(), target)) {
                face(body, step->facing);
                if (step->idles) mapfigure::idle(body);
                body.setPosition(step->to);
            } else {
                // When no step can be found the walk counts as finished, or the entry would stay
                // in the map and be tried on every frame.
                done = true;
            }
        }
        if (done) mapfigure::idle(body);
        body.setZOrder(othersZ(body.position().y));
        if (auto* label = body.childByTag<engine::Label>(kNameTag)) {
            // The label inherits its body's mirroring, so it is mirrored a second time to stay
            // readable: a body at -1 and a label at -0.5 give 0.5 on screen.
            label->setScaleX(std::copysign(std::abs(label->scaleY()), body.scaleX()));
        }
        it = done ? mMoveTargets.erase(it) : std::next(it);
    }
}

// Points out the daily missions when that function opens. Unlike a tap it does not toggle: a
// bubble that is already open is moved, replayed and stays open.
void TiledLayer::onNewFun(int funcId) {
    if (funcId != kDailyMissionFunc || !mBubble) return;
    const auto found = mObjectIndex.find(kDailyMissionObject);
    if (found == mObjectIndex.end()) return;
    if (engine::Node* node = objectNode(found->second)) {
        mBubble->setPosition(node->position() + engine::Vec2(0, node->boundingBox().size.height / 2));
        mBubble->run("intro");
        mBubble->setVisible(true);
    }
}

void TiledLayer::onShowOtherPlayer(bool show) {
    if (mOthers) mOthers->setVisible(show);
}

engine::Vec2 TiledLayer::toMap(const engine::Touch& touch) const {
    return mTileMap->convertToNodeSpace(touch.location);
}

bool TiledLayer::onTouchBegan(const engine::Touch& touch) {
    if (!mPlayer) return false;
    // The figure sets off as soon as the finger goes down, and moving the finger steers it.
    // onTouchEnded then confirms or cancels this target.
    mTarget = toMap(touch);
    return true;
}

void TiledLayer::onTouchMoved(const engine::Touch& touch) {
    mTarget = toMap(touch);
}

// Returns true when the tap hit another player's figure, which ends the handling of that tap.
// Hidden players cannot be hit.
bool TiledLayer::tapOtherPlayer(engine::Vec2 point) {
    if (!mOthers->isVisible() || !mBubble) return false;
    for (const auto& [playerId, figure] : mFigures) {
        const engine::Rect box = walk::tapBox(figure->boundingBox());
        if (!box.contains(point)) continue;
        mBubble->setPosition(figure->position() + engine::Vec2(0, 0.6 * figure->boundingBox().size.height));
        const auto* label = figure->childByTag<engine::Label>(kNameTag);
        mBubble->initData(1, playerId, label ? label->string() : std::string());
        // The timeline plays only when the bubble is about to open. If it is already open, the tap
        // closes it, even when it was showing someone else.
        if (!mBubble->isVisible()) mBubble->run("1");
        mBubble->setVisible(!mBubble->isVisible());
        return true;
    }
    return false;
}

void TiledLayer::showBubble(engine::Vec2 at, const char* timeline) {
    if (!mBubble) return;
    mBubble->setPosition(at);
    if (!mBubble->isVisible()) mBubble->run(timeline);
    mBubble->setVisible(!mBubble->isVisible());
}

// Other players are tested first, then objects, then free ground, so a player standing in front of
// a building gets the tap.
void TiledLayer::onTouchEnded(const engine::Touch& touch) {
    if (!mPlayer) return;
    const engine::Vec2 point = toMap(touch);
    if (tapOtherPlayer(point)) return;
    const auto covering = mTileIndex.find(walk::tileKey(tileCoordForPosition(point)));
    if (covering != mTileIndex.end()) {
        const uint32_t key = covering->second;
        // The tapped object is remembered here so that later steps in setPlayerPosition can raise
        // its event.
        mInteraction.tap(key);
        const mapNpcInfo& info = mObjects[key];
        engine::Node* node = objectNode(key);
        // An object may have no node; the bubble then appears at the tapped point itself.
        const float height = node ? node->boundingBox().size.height : 0;
        const engine::Vec2 at = node ? node->position() : point;
        switch (info.eventType) {
            case 1:
                showBubble(at + engine::Vec2(0, height), "1");
                break;
            case 100:
                showBubble(at + engine::Vec2(0, height / 2), "intro");
                break;
            case 10:
                mTarget = point;
                break;
            case 11:
                // The press has already set a target, so the own position is put back to keep the
                // figure standing while the building is opened from afar.
                mTarget = mPlayer->position();
                engine::post(mapevent::kClickBuildWithId, info);
                break;
            default:
                break;
        }
    } else {
        // A tap on free ground closes the bubble and walks there.
        if (mBubble) mBubble->setVisible(false);
        mTarget = point;
    }
    // This extra step passes through setPlayerPosition like any other, so obstacles and object
    // events apply to it too. No value means that no nudge is made.
    if (const auto next = walk::nudgeToward(mGrid, mPlayer->position(), point)) setPlayerPosition(*next);
    setViewpointCenter(mPlayer->position());
}
