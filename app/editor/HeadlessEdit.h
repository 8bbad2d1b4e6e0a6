#pragma once
// sinkhole --edit --apply EDITS.json --headless: applies a list of level edits to the
// town's level data under the resource root and saves, as the editor would. Every edit is
// checked as in the editor; if any is invalid, one line per invalid edit goes to stderr,
// nothing is written and the exit code is 2.
#include <string>

namespace editor {

// Returns the process exit code.
int RunHeadlessEdit(const std::string& resourceRoot, const std::string& editsFile);

}  // namespace editor
