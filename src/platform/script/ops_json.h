// The display list in the JSON form the state file uses, both ways.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/display_list.h"
#include "platform/script/json.h"

namespace vl {

Json OpToJson(const DrawOp& op);
std::optional<DrawOp> OpFromJson(const Json& j);
Json DisplayListToJson(const DisplayList& ops);
// The same JSON text as DisplayListToJson(ops).Dump(), written straight from the ops: the page's
// syncs send every window that painted again, and building the tree cost more than the paint.
std::string DisplayListText(const DisplayList& ops);
// Every colour the ops name, as "#rrggbb", each once, in order of first use.
void CollectOpColors(const DisplayList& ops, std::vector<std::string>& out);

Json FontToJson(const Font& f);
Json PenToJson(const Pen& p);
Json BrushToJson(const Brush& b);

}  // namespace vl
