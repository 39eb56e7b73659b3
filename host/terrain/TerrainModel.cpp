/*
 * Turns the analysis data into the linked region, chokepoint and base location objects that
 * queries hand out, and answers lookups by tile. Each object's id is its index in its data vector.
 * The model owns the objects through unique pointers and also files them into the sets that
 * queries return.
 */
#include "TerrainModel.h"

namespace terrain {

TerrainModel::TerrainModel(AnalysisData data, Provenance provenance)
    : data_(std::move(data)), provenance_(std::move(provenance)) {
    // Regions are made first, because chokepoints and bases find their regions by index in
    // region_objects_.
    for (std::size_t i = 0; i < data_.regions.size(); ++i) {
        const RegionData& d = data_.regions[i];
        std::unique_ptr<BWTA::Region> region(new BWTA::Region());
        region->id_ = static_cast<int>(i);
        region->center_ = d.centre;
        region->tile_count_ = d.tile_count;
        region->ground_level_ = d.ground_level;
        region->component_ = d.component;
        regions_.insert(region.get());
        region_objects_.push_back(std::move(region));
    }
    for (std::size_t i = 0; i < data_.chokepoints.size(); ++i) {
        const ChokepointData& d = data_.chokepoints[i];
        std::unique_ptr<BWTA::Chokepoint> choke(new BWTA::Chokepoint());
        choke->id_ = static_cast<int>(i);
        choke->center_ = d.centre;
        choke->width_ = d.width;
        choke->regions_ = {region_objects_[d.region_a].get(), region_objects_[d.region_b].get()};
        // Each chokepoint is added to both of its regions, so a region lists every passage out of
        // it.
        choke->regions_.first->chokepoints_.insert(choke.get());
        choke->regions_.second->chokepoints_.insert(choke.get());
        chokepoints_.insert(choke.get());
        chokepoint_objects_.push_back(std::move(choke));
    }
    for (std::size_t i = 0; i < data_.bases.size(); ++i) {
        const BaseData& d = data_.bases[i];
        std::unique_ptr<BWTA::BaseLocation> base(new BWTA::BaseLocation());
        base->id_ = static_cast<int>(i);
        base->tile_ = d.tile;
        // A base whose region index is negative has no region and joins no region's set.
        base->region_ = d.region >= 0 ? region_objects_[d.region].get() : nullptr;
        base->start_ = d.start;
        base->island_ = d.island;
        base->mineral_fields_ = d.mineral_fields;
        base->geysers_ = d.geysers;
        if (base->region_) {
            base->region_->base_locations_.insert(base.get());
        }
        base_locations_.insert(base.get());
        if (d.start) {
            start_locations_.insert(base.get());
        }
        base_objects_.push_back(std::move(base));
    }
}

BWTA::Region* TerrainModel::region_at(int tile_x, int tile_y) const {
    if (tile_x < 0 || tile_y < 0 || tile_x >= data_.width || tile_y >= data_.height) {
        return nullptr;
    }
    // A negative region index gives null, as does a tile off the map.
    const std::int32_t r = data_.region_of_tile[static_cast<std::size_t>(tile_y) * data_.width + tile_x];
    return r >= 0 ? region_objects_[r].get() : nullptr;
}

BWTA::BaseLocation* TerrainModel::base_at(BWAPI::TilePosition tile) const {
    // A linear scan for the base whose top-left tile equals the given one exactly. The first match
    // in id order wins.
    for (const auto& base : base_objects_) {
        if (base->getTilePosition() == tile) {
            return base.get();
        }
    }
    return nullptr;
}

} // namespace terrain
