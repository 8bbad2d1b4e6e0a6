#pragma once
// Where the generator writes: a folder (the resource root) and the files written into it
// this run. A file whose content is unchanged is not rewritten, so timestamps and the
// build stay quiet; files a previous run wrote into a folder the generator owns, and this
// run did not, are removed (a renamed model leaves nothing behind).
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace towngen {

class OutputTree {
public:
    explicit OutputTree(std::filesystem::path root) : root_(std::move(root)) {}

    // `relative` uses '/' and is under the root.
    void Write(const std::string& relative, const std::string& bytes);
    // Removes files under `folder` whose name ends with `suffix`, that this run did not
    // write and for which `owned` (given the file's content) is true.
    void RemoveStale(const std::string& folder, const std::string& suffix,
                     const std::function<bool(const std::string&)>& owned);

    size_t written() const { return written_; }
    size_t unchanged() const { return unchanged_; }
    size_t removed() const { return removed_; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::set<std::string> files_;
    size_t written_ = 0, unchanged_ = 0, removed_ = 0;
};

// Whole content of a file, or empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace towngen
