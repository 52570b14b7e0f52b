#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Payload.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

/// What an image observer places: a picture of the writable directory, into a node, masked or fitted.
struct ImgObject {
    std::string imageFile;
    std::string observerName;
    engine::Weak<engine::Node> parent;
    bool masked = false;
};

/// One request for a picture: answered by `callback` with `image`, and what came with it, when the notification
/// `name` arrives.
struct ImageNotificationObserver {
    std::string name;
    const void* target;
    std::function<void(const ImgObject&, const engine::Payload&)> callback;
    ImgObject image;
};

/// Lets a screen ask for a picture (a download) to be placed into a node once a notification of it arrives. Each
/// observer answers once and is then dropped; a node that has gone by then is skipped. Main thread only.
class ImageNotificationCenter {
public:
    static ImageNotificationCenter& sharedNotificationCenter();
    static void purgeNotificationCenter();

    /// Returns the new observer's name: "0", "1" and so on.
    std::string addObserver(const std::string& imageFile, engine::Node* parent, bool masked);
    /// Calls every observer of `name` once with `object`, then forgets them.
    void postNotification(const std::string& name, const engine::Payload& object = {});

    void removeObserver(const void* target, const std::string& name);
    bool observerExisted(const void* target, const std::string& name) const;
    void registerScriptObserver(int handler) { mScriptHandler = handler; }
    void unregisterScriptObserver() { mScriptHandler = 0; }

    /// Places the picture: masked by "mask.png", or centred and scaled to the parent's height.
    static void imageLoaded(const ImgObject& image);

private:
    std::vector<ImageNotificationObserver> mObservers;
    unsigned mCounter = 0;
    int mScriptHandler = 0;
};
