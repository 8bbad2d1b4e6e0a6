#pragma once
// JSON text of the town's assets, shared by the generator and the level editor so that both
// write the same bytes for the same data: ordered (fields stay in the order of their
// records), numbers rounded so that the files read well and diff cleanly, and a layout that
// keeps a small record on one line ("pos": [10, 20] rather than one number per line).
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

using OrderedJson = nlohmann::ordered_json;

// Rounds to `decimals` places and folds -0 into 0.
double Round(double v, int decimals = 4);

// A value whose compact form fits in `inlineWidth` characters is written on one line;
// larger objects and arrays are broken over lines with two-space indentation.
std::string PrettyJson(const OrderedJson& j, size_t inlineWidth = 110);

}  // namespace game
