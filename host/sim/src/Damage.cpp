#include "Damage.h"

#include "Population.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
// The game's floor on what one hit does to hit points, in 1/256 points.
constexpr int min_hit_damage = hp_scale / 2;

// Percent of a hit's damage that reaches the hit points, by damage type and target size.
int percent(DamageType type, UnitSizeType size) {
    if (type == DamageTypes::Explosive) {
        return size == UnitSizeTypes::Small ? 50 : size == UnitSizeTypes::Medium ? 75 : 100;
    }
    if (type == DamageTypes::Concussive) {
        return size == UnitSizeTypes::Medium ? 50 : size == UnitSizeTypes::Large ? 25 : 100;
    }
    return 100;
}

int armour_of(const SimUnit& target) {
    int armour = target.type.armor();
    if (target.type.getRace() == Races::Protoss && !target.type.isBuilding()) {
        armour += target.owner->getUpgradeLevel(target.type.isFlyer() ? UpgradeTypes::Protoss_Air_Armor
                                                                      : UpgradeTypes::Protoss_Ground_Armor);
    }
    return armour;
}

int shield_armour_of(const SimUnit& target) {
    return target.owner->getUpgradeLevel(UpgradeTypes::Protoss_Plasma_Shields);
}
} // namespace

// Each hit goes to the shields first, whole (less the shield upgrades), whatever its type;
// what passes them loses the armour, then the type's share for the target's size is taken.
void strike(Population& population, SimUnit& t, const Weapon& w) {
    int armour = armour_of(t) * hp_scale;
    int shield_armour = t.type.maxShields() > 0 ? shield_armour_of(t) * hp_scale : 0;
    int share = percent(w.type, t.type.size());
    for (int hit = 0; hit < w.hits && t.alive; ++hit) {
        int dealt = w.damage * hp_scale;
        if (t.shields > 0) {
            int on_shields = std::max(0, dealt - shield_armour);
            int absorbed = std::min(t.shields, on_shields);
            t.shields -= absorbed;
            if (absorbed == on_shields) {
                continue;
            }
            dealt = on_shields - absorbed;
        }
        t.hp -= std::max(min_hit_damage, std::max(0, dealt - armour) * share / 100);
        if (t.hp <= 0) {
            population.destroy_unit(t);
        }
    }
}

} // namespace sim::detail
