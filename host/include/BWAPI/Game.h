#pragma once
#include <cstdarg>
#include <memory>
#include <set>
#include <string>

#include <BWAPI/Color.h>
#include <BWAPI/Position.h>
#include <BWAPI/Sets.h>
#include <BWAPI/UnitType.h>

namespace BWAPI {

class Player;
class Unit;

// The game as a plug-in sees it. Map sizes are in build tiles unless said otherwise; walk
// tiles are 8x8 pixels.
class Game {
public:
    virtual ~Game() = default;

    // Queries.
    virtual int getFrameCount() const = 0;
    virtual int getReplayFrameCount() const = 0;
    virtual bool isReplay() const = 0;
    virtual Player* self() const = 0;
    virtual Player* enemy() const = 0;
    virtual Player* neutral() const = 0;
    virtual PlayerSet getPlayers() const = 0;
    virtual Player* getPlayer(int id) const = 0;
    virtual Unit* getUnit(int id) const = 0;
    // The units the player may see (every unit in a replay or with complete map information).
    // The host keeps this set for the whole game and changes it as units appear, die, or come
    // into or out of sight: between frames, and within a frame when a command makes or morphs a
    // unit at once. Copy it to keep it past such a command.
    virtual const UnitSet& getAllUnits() const = 0;
    virtual UnitSet getSelectedUnits() const = 0;
    virtual UnitSet getStaticMinerals() const = 0;
    virtual UnitSet getStaticGeysers() const = 0;
    virtual std::set<TilePosition> getStartLocations() const = 0;
    virtual UnitSet getUnitsOnTile(int tileX, int tileY) const = 0;

    // The map.
    virtual int mapWidth() const = 0;
    virtual int mapHeight() const = 0;
    virtual std::string mapName() const = 0;
    virtual std::string mapFileName() const = 0;
    virtual std::string mapPathName() const = 0;
    // A hash of the map's contents (terrain and resources), as hex text.
    virtual std::string mapHash() const = 0;
    virtual bool isWalkable(int walkX, int walkY) const = 0;
    virtual int getGroundHeight(int tileX, int tileY) const = 0;
    virtual bool isBuildable(int tileX, int tileY, bool includeBuildings = false) const = 0;
    virtual bool hasPath(Position source, Position destination) const = 0;
    virtual bool canBuildHere(const Unit* builder, TilePosition position, UnitType type,
                              bool checkExplored = false) const = 0;

    // Settings.
    virtual void enableFlag(int flag) = 0;
    virtual bool isFlagEnabled(int flag) const = 0;
    virtual void setGUI(bool enabled) = 0;
    virtual bool isGUIEnabled() const = 0;
    virtual void setLocalSpeed(int speed) = 0;
    // Ends the game after the current callback; the calling player loses.
    virtual void leaveGame() = 0;

    // Text and drawing, printf-style. printf may be called from any thread.
    void sendText(const char* format, ...);
    void printf(const char* format, ...);
    void drawTextScreen(int x, int y, const char* format, ...);
    virtual void drawLineMap(int x1, int y1, int x2, int y2, Color color) = 0;
    virtual void drawCircleMap(int x, int y, int radius, Color color, bool isSolid = false) = 0;
    virtual void drawBoxMap(int left, int top, int right, int bottom, Color color, bool isSolid = false) = 0;

    // ---- This host's own extension: the game's interface has nothing like it. ----
    // Work that a plug-in runs beside the game and whose result changes how it plays (the
    // terrain analysis on its own thread). A host that plays the same game for the same seed
    // every time waits for such work at the end of the callback that began it (gamehost does),
    // so that its result reaches the plug-in at the same point of every run, whatever the
    // thread's speed. The work ends when the last copy of its token is dropped, from any thread;
    // a token may outlive the game. This default hands out no token (null) and never waits:
    // other games are not affected.
    using BackgroundWork = std::shared_ptr<void>;
    virtual BackgroundWork beginBackgroundWork() { return nullptr; }
    // A plug-in that could not do what the series asks of it (the recorder could not write a
    // trace or its index, the agent could not record a game) says so here, besides its own log
    // and standard error. A host that runs series (gamehost) names the game it happened in and
    // ends its run with a failure exit code, even when no later game would have seen it. This
    // default ignores it.
    virtual void reportFailure(const char* what) {}
    // A plug-in whose work in the series is done before a game begins (an experiment that has
    // recorded, or handed out, every game it asks for) says so here, from newAIModule, and then
    // makes no module. A host that runs series (gamehost) ends the series there as a success and
    // says why, instead of reporting a plug-in that failed. This default ignores it.
    virtual void endSeries(const char* why) {}

protected:
    virtual void vSendText(const char* format, va_list args) = 0;
    virtual void vPrintf(const char* format, va_list args) = 0;
    virtual void vDrawTextScreen(int x, int y, const char* format, va_list args) = 0;
};

// The game of this library; newAIModule sets it before it constructs the module.
extern Game* Broodwar;

} // namespace BWAPI
