/*
 * Rounds numbers and prints JSON for people to read. PrettyJson starts the recursive Write at
 * indent 0 and ends the text with a newline; Write keeps short values on one line and spreads
 * longer containers out, two more spaces per level.
 */
#include "game/LevelEdit/JsonText.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace game {

using Json = OrderedJson;

double Round(double v, int decimals) {
    double k = std::pow(10.0, decimals);
    double r = std::round(v * k) / k;
    // Turns negative zero into plain zero: Round(-0.004, 2) passes through -0.4 and -0, and would
    // otherwise print with a minus sign.
    return r == 0 ? 0.0 : r;
}

namespace {

void Write(const Json& j, size_t inlineWidth, int indent, std::string& out) {
    std::string compact = j.dump(-1, ' ', false);
    bool container = j.is_object() || j.is_array();
    // Scalars and empty containers stay on one line at any length. The test measures the text
    // before spaces are added and leaves out the key: at indent 2, a 38-character array still fits
    // a width of 40.
    if (!container || j.empty() || compact.size() + indent <= inlineWidth) {
        // nlohmann's compact form has no spaces; add one after separators for reading.
        std::string spaced;
        spaced.reserve(compact.size() + compact.size() / 4);
        // Follows string state so that commas and colons inside strings gain no space; `escaped`
        // keeps a \" from ending the string early.
        bool inString = false, escaped = false;
        for (char c : compact) {
            spaced += c;
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == ',' || c == ':') {
                spaced += ' ';
            }
        }
        out += spaced;
        return;
    }
    std::string pad(static_cast<size_t>(indent + 2), ' ');
    std::string closePad(static_cast<size_t>(indent), ' ');
    if (j.is_object()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            out += pad;
            // Dumping the key as a JSON value quotes and escapes it.
            out += Json(it.key()).dump(-1, ' ', false);
            out += ": ";
            Write(it.value(), inlineWidth, indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += closePad + "}";
    } else {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += pad;
            Write(j[i], inlineWidth, indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += closePad + "]";
    }
}

}  // namespace

std::string PrettyJson(const Json& j, size_t inlineWidth) {
    std::string out;
    Write(j, inlineWidth, 0, out);
    out += "\n";
    return out;
}

}  // namespace game
