#include "net/ThreadManager.h"

#include <cerrno>
#include <system_error>

#include "data/tables/Tables.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "net/ClientSocket.h"
#include "services/queue/MTNotificationQueue.h"

namespace {

int startThread(std::thread& thread, std::function<void()> work) {
    try {
        thread = std::thread(std::move(work));
        return 0;
    } catch (const std::system_error& error) {
        return error.code().value() ? error.code().value() : EAGAIN;
    }
}

}  // namespace

ThreadManager& ThreadManager::sharedThreadManager() {
    return engine::shared<ThreadManager>();
}

void ThreadManager::shutDown() {
    if (mLoadingThread.joinable()) mLoadingThread.join();
    // The socket stops its own thread when it shuts down; one still running here is stopped the same way.
    if (mSocketThread.joinable()) {
        if (auto* socket = engine::sharedIfCreated<net::ClientSocket>()) socket->stop();
    }
    joinSocketThread();
}

int ThreadManager::socketThreadStart() {
    if (mSocketThread.joinable()) return EBUSY;
    // Made here, so that the socket outlives nothing that its thread uses.
    net::ClientSocket& socket = net::ClientSocket::sharedClientSocket();
    auto work = [&socket] { socket.startConnect("", 0); };
    const int error = mStartThread ? mStartThread(mSocketThread, work) : startThread(mSocketThread, work);
    if (error) engine::logWarning("the socket thread could not start (error {}): requests go by HTTP", error);
    return error;
}

void ThreadManager::joinSocketThread() {
    if (mSocketThread.joinable()) mSocketThread.join();
}

int ThreadManager::loadingThreadStart() {
    // The sheets' pictures go into the texture cache here, so that the loading thread only finds them.
    for (const auto& [name, kind] : mPreloadList) {
        if (kind == "plist") engine::textureCache().addImage(name + ".png");
    }
    const unsigned run = ++mLoadingRun;
    auto work = [this, list = mPreloadList, run, busy = engine::BackgroundWork()] {
        loadList(list);
        MTNotificationQueue& queue = MTNotificationQueue::sharedNotificationQueue();
        queue.postNotification(kLocalResourceLoaded);
        queue.postNotification(kThreadAddPlistOver, run);
    };
    // One preload runs at a time: the one before has ended, or ends now.
    if (mLoadingThread.joinable()) mLoadingThread.join();
    const int error = mStartThread ? mStartThread(mLoadingThread, work) : startThread(mLoadingThread, work);
    if (error) {
        // Whoever waits for the list must still hear of it.
        engine::logWarning("the loading thread could not start (error {}): loading on the main thread", error);
        work();
    }
    return error;
}

void ThreadManager::loadList(const PreloadList& list) const {
    for (const auto& [name, kind] : list) {
        if (kind == "plist") {
            engine::spriteFrameCache().addSpriteFramesWithFile(name + ".plist", name + ".png");
        } else if (kind == "db") {
            if (mLoadGroup) {
                mLoadGroup(name);
            } else {
                loadingDBFunc(name);
            }
        }
    }
}

void loadingDBFunc(const std::string& name) {
    using namespace tables;
    if (name == "db_map") {
        if (BaseMap& maps = BaseMap::sharedBaseMap(); maps.getBaseMapMap().empty()) maps.getBaseMap();
        if (BaseMapItem& items = BaseMapItem::sharedBaseMapItem(); items.getBaseMapItemMap().empty())
            items.getBaseMapItem();
        if (BaseNpc& npcs = BaseNpc::sharedBaseNpc(); npcs.getBaseNpcMap().empty()) npcs.getBaseNpc();
    } else if (name == "db_prop") {
        if (BaseProp& props = BaseProp::sharedBaseProp(); props.getBasePropMap().empty()) props.getBaseProp();
    } else if (name == "db_youli") {
        if (BaseYouliEvent& events = BaseYouliEvent::sharedBaseYouliEvent(); events.getBaseYouliEventMap().empty())
            events.getBaseYouliEvent();
    } else if (name == "db_cfg") {
        BaseAnimationCfg::sharedBaseAnimationCfg();  // its rows load by sprite, when asked for
    }
}
