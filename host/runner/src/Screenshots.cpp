/*
 * Writes a PNG of the whole game picture into the screen folder after each frame the screenshot
 * options want, named by the game's file stem and frame. Failures become warnings, so the game
 * goes on.
 */
#include "Screenshots.h"

#include <filesystem>

#include "GamePicture.h"
#include "PngFile.h"

namespace runner {

Screenshots::Screenshots(sim::SimGame& game, Console& console) : game_(game), console_(console) {}

void Screenshots::after_frame() {
    const int frame = game_.getFrameCount();
    // last_frame_ stops a second call in the same frame from writing again; an empty screen folder
    // turns screenshots off.
    if (frame == last_frame_ || console_.options.screen_folder.empty() ||
        !console_.options.screenshots.wanted(frame)) {
        return;
    }
    last_frame_ = frame;
    const std::string game = console_.playing.label();
    const std::filesystem::path path =
        console_.options.screen_folder /
        (console_.playing.file_stem() + "-frame-" + std::to_string(frame) + ".png");
    try {
        std::error_code ignored;
        // A folder that cannot be made is not reported here; the PNG write then fails and is
        // reported.
        std::filesystem::create_directories(path.parent_path(), ignored);
        write_png(path.string(), draw_game_picture(game_));
    } catch (const std::exception& e) {
        console_.warning(game + ": screenshot " + e.what());
        return;
    }
    if (!console_.quiet()) {
        console_.out << game << ": screenshot " << path.string() << '\n';
    }
}

} // namespace runner
