#include <sim/SimGame.h>

#include "GameState.h"

#include <cstdio>

namespace sim {

namespace {
std::string format_text(const char* format, va_list args) {
    if (!format) {
        return {};
    }
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(size));
    return text;
}
} // namespace

void SimGame::vSendText(const char* format, va_list args) {
    std::string text = format_text(format, args);
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    state_->texts.push_back(std::move(text));
}

void SimGame::vPrintf(const char* format, va_list args) {
    std::string text = format_text(format, args);
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    state_->lines.push_back({state_->screen_frame, std::move(text)});
}

void SimGame::vDrawTextScreen(int x, int y, const char* format, va_list args) {
    DrawCall call{DrawCall::TextScreen, x, y, 0, 0, BWAPI::Color(), false, format_text(format, args)};
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    state_->draws.push_back(std::move(call));
}

void SimGame::drawLineMap(int x1, int y1, int x2, int y2, BWAPI::Color color) {
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    state_->draws.push_back({DrawCall::LineMap, x1, y1, x2, y2, color, false, {}});
}

void SimGame::drawCircleMap(int x, int y, int radius, BWAPI::Color color, bool isSolid) {
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    state_->draws.push_back({DrawCall::CircleMap, x, y, radius, 0, color, isSolid, {}});
}

void SimGame::drawBoxMap(int left, int top, int right, int bottom, BWAPI::Color color, bool isSolid) {
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    state_->draws.push_back({DrawCall::BoxMap, left, top, right, bottom, color, isSolid, {}});
}

const std::vector<ScreenLine>& SimGame::printed_lines() const {
    return state_->lines;
}
std::vector<ScreenLine> SimGame::printed_lines_from(std::size_t first) const {
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    if (first >= state_->lines.size()) {
        return {};
    }
    return {state_->lines.begin() + static_cast<std::ptrdiff_t>(first), state_->lines.end()};
}

const std::vector<std::string>& SimGame::sent_texts() const {
    return state_->texts;
}

void SimGame::reportFailure(const char* what) {
    std::lock_guard<std::mutex> lock(state_->screen_mutex);
    state_->failures.emplace_back(what ? what : "");
}
const std::vector<std::string>& SimGame::reported_failures() const {
    return state_->failures;
}
const std::vector<DrawCall>& SimGame::draw_calls() const {
    return state_->draws;
}

} // namespace sim
