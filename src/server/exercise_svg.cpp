#include "server/drawings.h"

namespace vl::server {

std::optional<std::string> ExerciseSvg(int, int, uint32_t, std::string& why) {
  why = "Drawing exercises is not available on this server.";
  return std::nullopt;
}

}  // namespace vl::server
