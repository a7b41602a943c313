#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A font file and, for a collection (.ttc), the face inside it.
struct FontFace {
    std::string path;
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

// Turns the font names the game uses ("Arial") into installed font files.
// Look-up order for a name: an entry of the map (its file found through the
// asset search paths, or used as is when absolute); then the name itself as
// an asset file when it ends in .ttf/.otf/.ttc; then the default face, which
// covers Japanese and Latin. A map file shipped with the assets can add
// entries: lines of "Name = file" or "Name = file, index"; '#' starts a
// comment line. A map named "fontmap.txt" found through the search paths
// (the assets' fonts/ folder) is read by itself before the first look-up.
class FontMap {
public:
    static constexpr const char* kMapFileName = "fontmap.txt";

    static FontMap* getInstance();
    static void destroyInstance();

    void map(const std::string& name, FontFace face);
    void unmap(const std::string& name);
    void clear();
    // Reads a map file through the asset search paths. False (logged, naming
    // the file and line) when it is missing or has a bad line; the good
    // lines before the bad one are kept.
    bool loadMapFile(const std::string& assetName);

    // The face used for names with no entry. By default the first that
    // exists of NotoSansCJK-Regular.ttc (fonts-noto-cjk) and the fallbacks
    // found in the usual font folders.
    void setDefaultFace(FontFace face);
    std::optional<FontFace> defaultFace();

    // The face for `name`; nothing (logged, naming the font) when neither an
    // entry nor the default can be found.
    std::optional<FontFace> resolve(const std::string& name);

    // Folders searched for the default's fallbacks (fontconfig's usual ones).
    static std::vector<std::string> systemFontFolders();

private:
    std::optional<FontFace> findFile(const FontFace& face) const;
    static std::optional<FontFace> searchSystemDefault();

    std::map<std::string, FontFace> entries_;
    std::optional<FontFace> default_;
    bool defaultSearched_ = false;
    bool mapFileChecked_ = false;
};

} // namespace engine
