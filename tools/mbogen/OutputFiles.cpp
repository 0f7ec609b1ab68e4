#include "OutputFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mbogen {

bool writeIfChanged(const std::filesystem::path& file, const std::string& content) {
    {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == content) return false;
        }
    }
    std::filesystem::create_directories(file.parent_path());
    // Written beside and renamed, so an interrupted run never leaves half a file.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, file);
    return true;
}

}  // namespace mbogen
