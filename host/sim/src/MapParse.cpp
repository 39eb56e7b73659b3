/*
 * Turns the text of a map file into a Map. The constructor splits the text into lines; parse()
 * reads header directives until a 'terrain' line, then reads the grid rows, and finally checks the
 * footprints gathered from the header against the grid. Any error throws MapError at once with the
 * file, a 1-based line and column, and what was expected there, so only the first problem is ever
 * reported. Directives may come in any order, except that start, mineral and geyser lines need an
 * earlier size line, and terrain needs both name and size.
 */
#include <sim/Map.h>

#include "MapFootprints.h"

#include <charconv>
#include <sstream>

#include <fileio/ReadFile.h>

namespace sim {

namespace {

// One grid character and the three per-cell values it writes into the Map.
struct TerrainChar {
    char symbol;
    bool walkable;
    bool buildable;
    std::uint8_t level;
};

// The three levels each come in a buildable and an unbuildable form, and two symbols are both
// unwalkable at level 0.
constexpr TerrainChar terrain_chars[] = {
    {'.', true, true, 0}, {',', true, false, 0}, {'o', true, true, 1},   {'/', true, false, 1},
    {'O', true, true, 2}, {'%', true, false, 2}, {'#', false, false, 0}, {'~', false, false, 0},
};
// Shown only in the error for an unknown character, so it has to list the same symbols as the
// table.
constexpr const char* terrain_symbols = ". , o / O % # ~";

// Linear search of the table; it returns null for any other character, a space included.
const TerrainChar* find_terrain(char c) {
    for (const auto& t : terrain_chars) {
        if (t.symbol == c) {
            return &t;
        }
    }
    return nullptr;
}

// A whitespace-separated word of a line with its 1-based column.
struct Token {
    std::string text;
    int column;
};

// Splits on spaces and tabs only and records 1-based byte columns: in "  size 64", "size" is at
// column 3 and "64" is at column 8. An empty or all-blank line gives no tokens.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
        }
    }
    return tokens;
}

// A footprint named in the header, checked against the terrain once the grid is read.
struct PlacedFootprint {
    // Where the x value stands in the file, so a clash found after the grid is read can still
    // point back at it.
    int line, column;
    // The tile rectangle: top-left corner, then width and height.
    int x, y, w, h;
    const char* what;
    bool resource;
};

class Parser {
public:
    // Drops one trailing carriage return so CRLF files read like LF ones; a last line without a
    // newline is still kept.
    Parser(const std::string& text, const std::string& file_name) : file_(file_name) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines_.push_back(line);
        }
    }

    // Blank lines and lines whose first word starts with '#' are skipped. Only a 'terrain' line
    // ends the header, so the map is returned from inside the loop.
    Map parse() {
        // Keeps only the part after the last '/', so "maps/duel.map" becomes "duel.map"; error
        // messages still use the full name held in file_.
        map_.file_name = file_;
        auto slash = file_.find_last_of('/');
        if (slash != std::string::npos) {
            map_.file_name = file_.substr(slash + 1);
        }
        std::size_t i = 0;
        for (; i < lines_.size(); ++i) {
            auto tokens = tokenize(lines_[i]);
            if (tokens.empty() || tokens[0].text[0] == '#') {
                continue;
            }
            line_ = static_cast<int>(i) + 1;
            if (tokens[0].text == "terrain") {
                // Trailing words after 'terrain' are reported before a missing name or size.
                expect_end(tokens, 1);
                require_header(tokens[0]);
                // The rows start on the very next line, and blank or comment lines are not skipped
                // there.
                read_grid(i + 1);
                check_footprints();
                return std::move(map_);
            }
            directive(tokens);
        }
        // With no terrain line, the error points one line past the end of the file.
        fail(static_cast<int>(lines_.size()) + 1, 1, "a 'terrain' section");
    }

private:
    // The message has the form "file:line:column: expected ...". Being noreturn lets parse() end
    // without a return after its last call.
    [[noreturn]] void fail(int line, int column, const std::string& expected) const {
        throw MapError(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": expected " +
                       expected);
    }

    void directive(const std::vector<Token>& t) {
        const std::string& word = t[0].text;
        if (word == "name") {
            if (has_name_) {
                fail(line_, t[0].column, "only one 'name' line");
            }
            if (t.size() < 2) {
                // A missing value is reported one column past the end of the line.
                fail(line_, static_cast<int>(lines_[line_ - 1].size()) + 1, "a map name after 'name'");
            }
            // The name is the raw line from its second word on, keeping inner spaces and anything
            // after a '#'; only trailing blanks are trimmed, so "name  Big  Map " gives "Big
            // Map".
            map_.name = lines_[line_ - 1].substr(static_cast<std::size_t>(t[1].column - 1));
            while (!map_.name.empty() && (map_.name.back() == ' ' || map_.name.back() == '\t')) {
                map_.name.pop_back();
            }
            has_name_ = true;
        } else if (word == "size") {
            if (has_size_) {
                fail(line_, t[0].column, "only one 'size' line");
            }
            map_.width = number(t, 1, 1, MAX_MAP_SIDE, "a width in tiles between 1 and 256");
            map_.height = number(t, 2, 1, MAX_MAP_SIDE, "a height in tiles between 1 and 256");
            expect_end(t, 3);
            has_size_ = true;
        } else if (word == "start") {
            placed(t, StartFootprint, "a start depot", false);
        } else if (word == "mineral") {
            placed(t, MineralFootprint, "a mineral field", true);
        } else if (word == "geyser") {
            placed(t, GeyserFootprint, "a geyser", true);
        } else {
            fail(line_, t[0].column, "a directive (name, size, start, mineral, geyser or terrain)");
        }
    }

    void placed(const std::vector<Token>& t, Footprint size, const char* what, bool resource) {
        // The size bounds the coordinates, so it must already be known.
        if (!has_size_) {
            fail(line_, t[0].column, "a 'size' line before '" + t[0].text + "'");
        }
        // The highest x keeps the whole footprint on the map: on a 64-tile-wide map a start
        // depot's x is at most 60. A map narrower than the footprint accepts no x at all.
        int x =
            number(t, 1, 0, map_.width - size.w, std::string("a tile x that keeps ") + what + " on the map");
        int y =
            number(t, 2, 0, map_.height - size.h, std::string("a tile y that keeps ") + what + " on the map");
        BWAPI::TilePosition tile(x, y);
        if (resource) {
            int amount = number(t, 3, 1, max_resource_amount,
                                "a positive amount of at most " + std::to_string(max_resource_amount));
            expect_end(t, 4);
            // Only mineral and geyser lines pass resource as true, so the first word picks the
            // list.
            auto& list = t[0].text == "mineral" ? map_.minerals : map_.geysers;
            list.push_back({tile, amount});
        } else {
            expect_end(t, 3);
            map_.start_locations.push_back(tile);
        }
        // Ground and overlaps are checked only after the grid is read.
        footprints_.push_back({line_, t[1].column, x, y, size.w, size.h, what, resource});
    }

    // Accepts only 1 to 10 plain decimal digits, so signs, spaces and hex are rejected, and the
    // value fits in a long long before its range is checked. Leading zeros are allowed, so "007"
    // reads as 7.
    int number(const std::vector<Token>& t, std::size_t index, int low, int high,
               const std::string& what) const {
        if (index >= t.size()) {
            fail(line_, static_cast<int>(lines_[line_ - 1].size()) + 1, what);
        }
        const std::string& s = t[index].text;
        bool digits = !s.empty() && s.size() <= 10;
        for (char c : s) {
            digits = digits && c >= '0' && c <= '9';
        }
        long long value = -1;
        if (digits) {
            std::from_chars(s.data(), s.data() + s.size(), value);
        }
        if (!digits || value < low || value > high) {
            fail(line_, t[index].column, what);
        }
        return static_cast<int>(value);
    }

    void expect_end(const std::vector<Token>& t, std::size_t count) const {
        // Extra words are allowed only as a trailing comment that starts with '#'.
        if (t.size() > count && t[count].text[0] != '#') {
            fail(line_, t[count].column, "the end of the line");
        }
    }

    void require_header(const Token& terrain) const {
        if (!has_name_) {
            fail(line_, terrain.column, "a 'name' line before 'terrain'");
        }
        if (!has_size_) {
            fail(line_, terrain.column, "a 'size' line before 'terrain'");
        }
    }

    void read_grid(std::size_t first) {
        // All three arrays are row-major with width times height cells, zeroed before the rows
        // fill them.
        const auto cells = static_cast<std::size_t>(map_.width) * static_cast<std::size_t>(map_.height);
        map_.walkable.assign(cells, 0);
        map_.buildable.assign(cells, 0);
        map_.ground_level.assign(cells, 0);
        for (int y = 0; y < map_.height; ++y) {
            std::size_t index = first + static_cast<std::size_t>(y);
            // A short file is reported at the first missing line, together with the count of rows
            // read.
            if (index >= lines_.size()) {
                fail(static_cast<int>(index) + 1, 1,
                     std::to_string(map_.height) + " terrain rows, found " + std::to_string(y));
            }
            read_row(lines_[index], static_cast<int>(index) + 1, y);
        }
        // After the rows, only blank and comment lines may follow.
        for (std::size_t i = first + static_cast<std::size_t>(map_.height); i < lines_.size(); ++i) {
            auto tokens = tokenize(lines_[i]);
            if (!tokens.empty() && tokens[0].text[0] != '#') {
                fail(static_cast<int>(i) + 1, tokens[0].column, "the end of the file after the terrain rows");
            }
        }
    }

    // A row must hold exactly width characters. It is read character by character rather than
    // tokenized, so a space or tab in it counts as an unknown symbol.
    void read_row(const std::string& row, int line, int y) {
        for (int x = 0; x < map_.width; ++x) {
            if (x >= static_cast<int>(row.size())) {
                fail(line, x + 1, std::to_string(map_.width) + " terrain characters in the row");
            }
            const TerrainChar* t = find_terrain(row[static_cast<std::size_t>(x)]);
            if (!t) {
                fail(line, x + 1, std::string("a terrain character (one of ") + terrain_symbols + ")");
            }
            std::size_t cell = static_cast<std::size_t>(y * map_.width + x);
            map_.walkable[cell] = t->walkable;
            map_.buildable[cell] = t->buildable;
            map_.ground_level[cell] = t->level;
        }
        // A row that is too long is reported at its first extra column.
        if (static_cast<int>(row.size()) > map_.width) {
            fail(line, map_.width + 1,
                 "the end of the row after " + std::to_string(map_.width) + " characters");
        }
    }

    // Resources stand on walkable ground and never overlap each other; a start depot overlaps
    // neither a resource nor another start depot.
    void check_footprints() const {
        // Records what already covers each tile, filled in file order, so of two clashing
        // footprints the later one is the one reported.
        enum Taken : std::uint8_t { Free, Resource, Depot };
        std::vector<std::uint8_t> taken(map_.walkable.size(), Free);
        for (const auto& f : footprints_) {
            for (int y = f.y; y < f.y + f.h; ++y) {
                for (int x = f.x; x < f.x + f.w; ++x) {
                    std::size_t cell = static_cast<std::size_t>(y * map_.width + x);
                    // A start depot may stand on any ground; only resources need walkable tiles.
                    if (f.resource && !map_.walkable[cell]) {
                        fail(f.line, f.column, std::string("walkable ground under ") + f.what);
                    }
                    if (taken[cell] == Free) {
                        continue;
                    }
                    if (f.resource && taken[cell] == Resource) {
                        fail(f.line, f.column,
                             std::string("a footprint of ") + f.what + " clear of other resources");
                    }
                    // Reached when the tile is taken and either this is a depot, which clashes
                    // with anything, or it is a resource meeting a depot.
                    fail(f.line, f.column,
                         std::string("a footprint of ") + f.what +
                             (f.resource ? " clear of start depots"
                                         : " clear of resources and other start depots"));
                }
            }
            // Marking happens only after the whole footprint has passed, so a footprint never
            // clashes with itself.
            for (int y = f.y; y < f.y + f.h; ++y) {
                for (int x = f.x; x < f.x + f.w; ++x) {
                    taken[static_cast<std::size_t>(y * map_.width + x)] = f.resource ? Resource : Depot;
                }
            }
        }
    }

    std::string file_;
    std::vector<std::string> lines_;
    // Filled by the directives and the grid, then moved out by parse(), so one Parser serves one
    // parse.
    Map map_;
    int line_ = 0;
    bool has_name_ = false;
    bool has_size_ = false;
    std::vector<PlacedFootprint> footprints_;
};

} // namespace

Map parse_map(const std::string& text, const std::string& file_name) {
    return Parser(text, file_name).parse();
}

Map load_map_file(const std::string& path) {
    // Reads at most max_map_file_bytes; on failure the message uses line and column 0 and the
    // read's own reason.
    const fileio::ReadResult read = fileio::read_regular_file(path, max_map_file_bytes);
    if (!read.ok()) {
        throw MapError(path + ":0:0: expected a readable map file, but it " + read.reason);
    }
    // Errors from here carry the full path, while the map's file_name keeps only the base name.
    Map map = parse_map(read.text, path);
    // parse_map leaves path untouched; only this loader sets it.
    map.path = path;
    return map;
}

} // namespace sim
