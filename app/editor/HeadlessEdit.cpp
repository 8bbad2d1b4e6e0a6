/*
 * Applies a list of level edits to a document held in memory and saves it once none was refused; a
 * refusal, a failed save or an exception becomes stderr text and exit code 2.
 */
#include "app/editor/HeadlessEdit.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "game/LevelEdit/LevelDocument.h"

namespace editor {

int RunHeadlessEdit(const std::string& resourceRoot, const std::string& editsFile) {
    try {
        game::LevelDocument document(resourceRoot);
        const game::OrderedJson edits = game::LevelDocument::ReadEdits(editsFile, false);
        std::vector<std::string> invalid;
        for (size_t i = 0; i < edits.size(); ++i) {
            // A refused edit does not end the loop, so one run reports the later refusals too.
            const std::string error = document.Apply(edits[i]);
            if (error.empty()) continue;
            const game::OrderedJson& edit = edits[i];
            // An entry that is not an object or has no "op" is named "?"; dump() keeps the quotes,
            // so others read like edit 3 ("place").
            const std::string op =
                edit.is_object() && edit.contains("op") ? edit["op"].dump() : "?";
            invalid.push_back(editsFile + ": edit " + std::to_string(i + 1) + " (" + op +
                              "): " + error);
        }
        if (!invalid.empty()) {
            for (const std::string& line : invalid)
                std::fprintf(stderr, "sinkhole: %s\n", line.c_str());
            std::fprintf(stderr, "sinkhole: nothing written\n");
            return 2;
        }
        std::string error;
        if (!document.Save(error)) {
            std::fprintf(stderr, "sinkhole: %s\n", error.c_str());
            return 2;
        }
        std::printf("sinkhole: %zu edits applied and saved\n", edits.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sinkhole: %s\n", e.what());
        return 2;
    }
}

}  // namespace editor
