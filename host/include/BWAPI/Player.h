#pragma once
#include <string>

#include <BWAPI/Position.h>
#include <BWAPI/Race.h>
#include <BWAPI/Sets.h>
#include <BWAPI/UpgradeType.h>

namespace BWAPI {

// A player of the game, the neutral one included. Ids run 0..n-1 over all players.
class Player {
public:
    virtual ~Player() = default;

    virtual int getID() const = 0;
    virtual std::string getName() const = 0;
    virtual Race getRace() const = 0;
    virtual bool isNeutral() const = 0;
    virtual bool isVictorious() const = 0;
    virtual bool isDefeated() const = 0;
    virtual bool leftGame() const = 0;
    // The top-left tile of the start depot.
    virtual TilePosition getStartLocation() const = 0;
    // The player's units that the caller can see.
    virtual UnitSet getUnits() const = 0;

    virtual int minerals() const = 0;
    virtual int gas() const = 0;
    // Supply in half units.
    virtual int supplyUsed() const = 0;
    virtual int supplyTotal() const = 0;

    virtual int getUpgradeLevel(UpgradeType upgrade) const = 0;
    virtual bool isUpgrading(UpgradeType upgrade) const = 0;
    virtual bool isEnemy(const Player* other) const = 0;
};

} // namespace BWAPI
