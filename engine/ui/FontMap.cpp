/*
 * Resolves a font name to a font file on disk and a face index. resolve() first makes sure the
 * shipped map file has been tried, then uses the name's entry or, without one, the name itself as
 * a file, and ends at the default face. That default is set by the game or searched for on the
 * system once, and the outcome is remembered until clear(). Entries are stored unchecked;
 * findFile() looks for their files at each resolve().
 */
#include "engine/ui/FontMap.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPreferredDefault = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Files that cover Japanese and Latin, best first.
constexpr const char* kFallbackNames[] = {
    "NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf", "NotoSerifCJK-Regular.ttc",
    "DroidSansFallbackFull.ttf", "DroidSansFallback.ttf", "DejaVuSans.ttf",
};

// Strips the carriage return as well, so map files with CRLF line ends parse like those with LF. A
// string of blanks gives an empty one.
std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Goes by the last extension, in all-lower or all-upper case: "a.b.ttf" passes, "a.Ttf" does not,
// nor does a bare ".ttf", which std::filesystem treats as a name without extension.
bool isFontFileName(const std::string& name)
{
    const std::string ext = fs::path(name).extension().string();
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".TTF" || ext == ".OTF" ||
           ext == ".TTC";
}

FontMap* g_instance = nullptr;
} // namespace

FontMap* FontMap::getInstance()
{
    if (g_instance == nullptr) g_instance = new FontMap();
    return g_instance;
}

void FontMap::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

void FontMap::map(const std::string& name, FontFace face) { entries_[name] = std::move(face); }

void FontMap::unmap(const std::string& name) { entries_.erase(name); }

void FontMap::clear()
{
    entries_.clear();
    default_.reset();
    // A face given to setDefaultFace() is forgotten too; the next defaultFace() searches the
    // system afresh, and the next resolve() tries the map file again.
    defaultSearched_ = false;
    mapFileChecked_ = false;
}

bool FontMap::loadMapFile(const std::string& assetName)
{
    const FileSystem& files = *FileSystem::getInstance();
    if (!files.exists(assetName)) {
        ENGINE_LOG_ERROR("fonts: map file \"%s\" not found", assetName.c_str());
        return false;
    }
    const std::string text = files.readString(assetName);
    std::size_t start = 0;
    // The count is in the loop header so that blank and comment lines, which leave by continue,
    // are numbered too. A last line without a newline sets start past the end, which stops the
    // loop.
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        // Without '=' both parts stay empty and the line is refused below. The first '=' splits,
        // so a file name may itself contain one.
        std::string name = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        std::string rest = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        FontFace face;
        // "Mincho = a.ttc, 2" gives path a.ttc and index 2. The first comma ends the path, so a
        // path in a map file cannot contain one.
        if (const auto comma = rest.find(','); comma != std::string::npos) {
            const std::string index = trim(rest.substr(comma + 1));
            char* stop = nullptr;
            const long value = std::strtol(index.c_str(), &stop, 10);
            // Empty text needs its own test, since strtol would give 0 with stop at the
            // terminator. "2x" leaves stop on the 'x', and a number too big for long saturates and
            // fails the range test.
            if (index.empty() || *stop != '\0' || value < 0 || value > 255) {
                ENGINE_LOG_ERROR("fonts: %s:%d: bad face index \"%s\"", assetName.c_str(), number,
                                 index.c_str());
                return false;
            }
            face.index = static_cast<int>(value);
            rest = trim(rest.substr(0, comma));
        }
        if (name.empty() || rest.empty()) {
            ENGINE_LOG_ERROR("fonts: %s:%d: expected \"Name = file\"", assetName.c_str(), number);
            return false;
        }
        face.path = rest;
        map(name, face);
    }
    return true;
}

void FontMap::setDefaultFace(FontFace face)
{
    default_ = std::move(face);
    // Counts as a finished search, so defaultFace() does not replace the given face with a system
    // one.
    defaultSearched_ = true;
}

std::optional<FontFace> FontMap::defaultFace()
{
    if (!defaultSearched_) {
        default_ = searchSystemDefault();
        // Set even when nothing was found, so the folders are not walked again for each name.
        defaultSearched_ = true;
    }
    return default_;
}

std::vector<std::string> FontMap::systemFontFolders()
{
    std::vector<std::string> folders;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        folders.push_back(std::string(xdg) + "/fonts");
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    folders.push_back("/usr/share/fonts");
    folders.push_back("/usr/local/share/fonts");
    return folders;
}

std::optional<FontFace> FontMap::searchSystemDefault()
{
    std::error_code ec;
    // The usual install path comes first, as it spares a walk through the folders. After it, name
    // order outranks folder order: a better font in the last folder beats a lesser one in the
    // first.
    if (fs::is_regular_file(kPreferredDefault, ec)) return FontFace{kPreferredDefault, 0};
    for (const char* wanted : kFallbackNames) {
        for (const std::string& folder : systemFontFolders()) {
            // With ec the calls report errors instead of throwing. An error during a walk ends
            // that folder alone, and the search goes on with the next.
            if (!fs::is_directory(folder, ec)) continue;
            for (auto it = fs::recursive_directory_iterator(
                     folder, fs::directory_options::skip_permission_denied, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (it->path().filename() == wanted) return FontFace{it->path().string(), 0};
            }
        }
    }
    return std::nullopt;
}

std::optional<FontFace> FontMap::findFile(const FontFace& face) const
{
    std::error_code ec;
    if (fs::path(face.path).is_absolute()) {
        if (fs::is_regular_file(face.path, ec)) return face;
        return std::nullopt;
    }
    if (!FileSystem::getInstance()->exists(face.path)) return std::nullopt;
    return FontFace{FileSystem::getInstance()->fullPathFor(face.path), face.index};
}

std::optional<FontFace> FontMap::resolve(const std::string& name)
{
    if (!mapFileChecked_) {
        // Set before reading, so a bad map file is tried and logged once. As the file is read this
        // late, its lines replace entries the game mapped earlier under the same names.
        mapFileChecked_ = true;
        if (FileSystem::getInstance()->exists(kMapFileName)) loadMapFile(kMapFileName);
    }
    if (auto it = entries_.find(name); it != entries_.end()) {
        // When the entry's file is missing, the default is next, even if the name itself looks
        // like a font file.
        if (auto found = findFile(it->second)) return found;
        ENGINE_LOG_WARN("fonts: \"%s\" maps to \"%s\", which is not there; using the default",
                        name.c_str(), it->second.path.c_str());
    } else if (isFontFileName(name) && FileSystem::isSafeName(name)) {
        if (auto found = findFile(FontFace{name, 0})) return found;
    }
    const auto face = defaultFace();
    std::error_code ec;
    // setDefaultFace() takes a path unchecked, so it is tested here, and as a plain path: unlike
    // an entry, it does not go through the asset search paths.
    if (face && fs::is_regular_file(face->path, ec)) return face;
    ENGINE_LOG_ERROR("fonts: no font file found for \"%s\" (default font %s)", name.c_str(),
                     face ? ("\"" + face->path + "\" is missing").c_str() : "not installed");
    return std::nullopt;
}

} // namespace engine
