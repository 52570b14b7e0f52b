#pragma once

#include <string>
#include <vector>

#include "engine/base/Notifications.h"
#include "services/animation/AnimationManager.h"

/// The game's start and its life between the background and the foreground. One object for the process.
class GameApplication {
public:
    static constexpr float kFrameInterval = 0.05f;
    static constexpr char kStartScript[] = "script/src/main.lua";
    static constexpr char kComeToForeground[] = "event_come_to_foreground";
    static constexpr char kLocalNotifications[] = "config/local_notification.plist";

    static GameApplication& sharedApplication();
    /// Makes the platform object, before anything of the start asks for it.
    GameApplication();

    /// From the window's creation to the first scene: the design resolution, the game's writable directory and search
    /// paths, the configuration, the static-data database, the frame interval, the start script, the game manager and
    /// the first scene. Returns true.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    /// The drawing context was made again: the pictures are uploaded again as they are drawn, and nothing starts a
    /// second time.
    void contextRecreated();

    /// A sprite's animation rows from the static animation table: what the animation manager reads.
    static std::vector<AnimationRow> animationRows(const std::string& sprite);
    /// Opens the text faces that the screens' labels use, at the sizes they are laid out and drawn at, on a thread of
    /// their own, so that a screen's first opening does not wait for them.
    static void openTextFaces();
    /// Lets the configuration read its rows of the static configuration table ("circle_menu_node", "buff_prop" ...);
    /// a key without a row reads as null; and gives the loading scene the tables of its data groups.
    static void wireStaticRows();

    /// Stops the threads and destroys every shared object, newest first: the one owner of them all at exit.
    static void destroyAll();

private:
    engine::Observers mObservers;
    bool mLaunched = false;
    /// Whether the text faces were asked for, the first time the login showed.
    bool mFacesOpened = false;
};
