// An edit list ({"edits": [...]}: the level editor's hand-edits file, EDITS.json of the
// headless edit, the town generator's replay) read and applied to the shipped level data,
// then undone, so every input starts from the same data.
#include "engine/resources/Resources.h"
#include "fuzz/FuzzTarget.h"
#include "game/LevelEdit/LevelDocument.h"

FUZZ_TARGET(level_edits) {
    static game::LevelDocument document(fuzz::ScratchRoot());
    const std::string file = "Fuzz/Edits.json";
    fuzz::WriteResource(file, input);
    const game::OrderedJson edits =
        game::LevelDocument::ReadEdits(fuzz::ScratchRoot() + "/" + file, false);
    for (const game::OrderedJson& edit : edits) (void)document.Apply(edit);
    while (document.Undo()) {
    }
}
