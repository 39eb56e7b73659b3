/*
 * Writes a canvas as an 8-bit RGB PNG through libpng's simplified API, after refusing an empty
 * canvas.
 */
#include "PngFile.h"

#include <png.h>

#include <cstring>

namespace runner {

void write_png(const std::string& path, const Canvas& canvas) {
    // A PNG needs at least one row and one column.
    if (canvas.width() == 0 || canvas.height() == 0) {
        throw PngError(path + ": an empty picture cannot be written");
    }
    png_image image;
    // The simplified API expects the struct zeroed apart from its version.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGB;
    // Large flat areas compress well even at the fast setting, which is several times quicker.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // The row stride is width * 3, as the canvas holds packed RGB rows with no padding.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, canvas.pixels().data(),
                                                static_cast<png_int_32>(canvas.width() * 3), nullptr);
    if (!written) {
        // Copied before png_image_free releases the image's resources.
        std::string reason = image.message;
        png_image_free(&image);
        throw PngError(path + ": cannot be written: " + reason);
    }
}

} // namespace runner
