/*
 * Writes generated files under one root and afterwards clears out leftovers. Write records every
 * path it is given in files_, and RemoveStale spares the paths found there, so all writes for a
 * folder must come before its cleanup.
 */
#include "OutputTree.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace towngen {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void OutputTree::Write(const std::string& relative, const std::string& bytes) {
    fs::path file = root_ / relative;
    // Recorded before the unchanged check, because an unchanged file must also survive
    // RemoveStale. Normalising makes the key match the paths found by the directory scan.
    files_.insert(file.lexically_normal().string());
    // A missing file reads as empty, so without the exists test an empty new file would count as
    // unchanged.
    if (fs::exists(file) && ReadWholeFile(file) == bytes) {
        ++unchanged_;
        return;
    }
    fs::create_directories(file.parent_path());
    // Write beside and rename, so that an interrupted run never leaves half a file.
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, file);
    ++written_;
}

void OutputTree::RemoveStale(const std::string& folder, const std::string& suffix,
                             const std::function<bool(const std::string&)>& owned) {
    fs::path dir = root_ / folder;
    if (!fs::is_directory(dir)) return;
    // Collected first and removed later, so the directory does not change while it is being
    // iterated.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (files_.count(entry.path().lexically_normal().string())) continue;
        if (owned(ReadWholeFile(entry.path()))) stale.push_back(entry.path());
    }
    for (const fs::path& p : stale) {
        fs::remove(p);
        ++removed_;
    }
}

}  // namespace towngen
