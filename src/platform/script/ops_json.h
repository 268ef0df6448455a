// The display list in the JSON form the state file uses, both ways.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/display_list.h"
#include "platform/script/json.h"

namespace vl {

// The ops as JSON text, written straight from them: the page's syncs send every window that
// painted again, and building a tree first cost more than the paint.
std::string DisplayListText(const DisplayList& ops);
// The same as JSON values, read back from that text.
Json OpToJson(const DrawOp& op);
Json DisplayListToJson(const DisplayList& ops);
std::optional<DrawOp> OpFromJson(const Json& j);
// Every colour the ops name, as "#rrggbb", each once, in order of first use.
void CollectOpColors(const DisplayList& ops, std::vector<std::string>& out);

}  // namespace vl
