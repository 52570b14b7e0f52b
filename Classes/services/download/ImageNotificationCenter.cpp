/*
 * Keeps picture requests until a notification with their name arrives, then places each picture
 * into its node. addObserver stores a request under a number that serves as its name and returns
 * it for the later post. postNotification takes the matching requests out and runs their callback,
 * which ends in imageLoaded. The list and the counter belong to one centre, made on first use.
 */
#include "services/download/ImageNotificationCenter.h"

#include "engine/base/Shared.h"
#include "services/utils/SpriteUtils.h"

namespace {

/// The process-wide centre, which `purge` drops so that the next use starts empty.
struct CenterHolder {
    // Null until the first use and again after a purge. A purge destroys the centre, so a
    // reference taken earlier must not be used after it; the next centre counts its names from "0"
    // again.
    std::unique_ptr<ImageNotificationCenter> center;
};

}  // namespace

ImageNotificationCenter& ImageNotificationCenter::sharedNotificationCenter() {
    auto& holder = engine::shared<CenterHolder>();
    if (!holder.center) holder.center = std::make_unique<ImageNotificationCenter>();
    return *holder.center;
}

void ImageNotificationCenter::purgeNotificationCenter() {
    engine::shared<CenterHolder>().center.reset();
}

std::string ImageNotificationCenter::addObserver(const std::string& imageFile, engine::Node* parent, bool masked) {
    const std::string name = std::to_string(mCounter);
    if (!observerExisted(this, name))
        mObservers.push_back({name,
                              this,
                              [](const ImgObject& image, const engine::Payload&) { imageLoaded(image); },
                              {imageFile, name, parent, masked}});
    ++mCounter;
    return name;
}

void ImageNotificationCenter::postNotification(const std::string& name, const engine::Payload& object) {
    std::vector<ImageNotificationObserver> called;
    // The matches leave the list before any callback runs, so a callback may add or remove
    // observers without upsetting this loop.
    std::erase_if(mObservers, [&](ImageNotificationObserver& observer) {
        if (observer.name != name) return false;
        called.push_back(std::move(observer));
        return true;
    });
    for (const auto& observer : called) observer.callback(observer.image, object);
}

void ImageNotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(mObservers, [&](const ImageNotificationObserver& o) { return o.target == target && o.name == name; });
}

bool ImageNotificationCenter::observerExisted(const void* target, const std::string& name) const {
    return std::any_of(mObservers.begin(), mObservers.end(),
                       [&](const ImageNotificationObserver& o) { return o.target == target && o.name == name; });
}

void ImageNotificationCenter::imageLoaded(const ImgObject& image) {
    engine::Node* parent = image.parent.get();
    // The node is held weakly and may be gone by now; leaving here also spares loading the
    // picture.
    if (!parent) return;
    engine::Ref<engine::Sprite> sprite = SpriteUtils::getSpriteFromWriteablePath(image.imageFile);
    if (image.masked) {
        parent->addChild(SpriteUtils::createMaskedSprite(*sprite, "mask.png"));
    } else {
        SpriteUtils::fitInto(*parent, *sprite);
    }
}
