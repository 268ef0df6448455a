// Pictures the server draws: the exercise a seed made, and the QR code of a join address.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vl::server {

// The drill page of code and subMode with the exercise seed made, after 答え, as SVG; nothing
// with why set when it cannot be drawn. Safe to call from any thread.
std::optional<std::string> ExerciseSvg(int code, int subMode, uint32_t seed, std::string& why);

// The QR code of text as SVG, dark modules on white with a quiet zone; empty when text is too
// long for a QR code.
std::string QrSvg(const std::string& text);

}  // namespace vl::server
