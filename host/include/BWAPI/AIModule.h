#pragma once
#include <string>

#include <BWAPI/Position.h>

namespace BWAPI {

class Player;
class Unit;

// The interface a plug-in implements. Every callback runs on the game thread; all do nothing
// by default. The order of the virtual slots is the host's.
class AIModule {
public:
    AIModule() = default;
    virtual ~AIModule() = default;
    virtual void onStart() {}
    virtual void onEnd(bool isWinner) {}
    virtual void onFrame() {}
    virtual void onSendText(std::string text) {}
    virtual void onReceiveText(Player* player, std::string text) {}
    virtual void onPlayerLeft(Player* player) {}
    virtual void onNukeDetect(Position target) {}
    virtual void onUnitDiscover(Unit* unit) {}
    virtual void onUnitEvade(Unit* unit) {}
    virtual void onUnitShow(Unit* unit) {}
    virtual void onUnitHide(Unit* unit) {}
    virtual void onUnitCreate(Unit* unit) {}
    virtual void onUnitDestroy(Unit* unit) {}
    virtual void onUnitMorph(Unit* unit) {}
    virtual void onUnitRenegade(Unit* unit) {}
    virtual void onSaveGame(std::string gameName) {}
};

class Game;
// What a plug-in exports: extern "C" AIModule* newAIModule(Game* game);
using NewAIModuleFunction = AIModule* (*)(Game*);

} // namespace BWAPI

// Marks the one symbol a plug-in exports.
#define BWAPI_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
