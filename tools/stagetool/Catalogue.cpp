/*
 * Loads the three stage files and answers, for each mode, how many stages there are and what the
 * goal of each is. Normal and hard share the same stage records; hard adds the number record at
 * the same index.
 */
#include "tools/stagetool/Catalogue.h"

#include <algorithm>

#include "puzzle/rules/StageFile.h"

namespace stagetool {

int Catalogue::stageCount(_GameMode mode) const
{
    switch (mode) {
    case GameModeEasy: return static_cast<int>(easy.size());
    case GameModeNormal: return static_cast<int>(normal.size());
    // With 50 stage records and 40 number records, hard has 40 stages.
    case GameModeHard: return static_cast<int>(std::min(normal.size(), numbers.size()));
    }
    return 0;
}

rules::GoalPattern Catalogue::goal(_GameMode mode, int stage) const
{
    // This check also makes the index valid in `numbers` for hard, because stageCount takes the
    // shorter list.
    if (stage < 1 || stage > stageCount(mode)) return {};
    const auto i = static_cast<std::size_t>(stage - 1);
    if (mode == GameModeEasy) return rules::goalFromRecord(easy[i]);
    return rules::goalFromRecord(normal[i], mode == GameModeHard ? &numbers[i] : nullptr);
}

Catalogue loadCatalogue(const std::string& dir)
{
    Catalogue catalogue;
    // "data" becomes "data/", while an empty name stays empty and so means the working directory.
    const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    catalogue.easy = rules::loadStageRecords(base + catalogue.easyFile, &catalogue.readIssues);
    catalogue.normal = rules::loadStageRecords(base + catalogue.normalFile, &catalogue.readIssues);
    catalogue.numbers = rules::loadNumberRecords(base + catalogue.numbersFile, &catalogue.readIssues);
    return catalogue;
}

const char* modeName(_GameMode mode)
{
    switch (mode) {
    case GameModeEasy: return "easy";
    case GameModeNormal: return "normal";
    case GameModeHard: return "hard";
    }
    return "?";
}

bool parseMode(const std::string& text, _GameMode& mode)
{
    // Comparing with modeName keeps reading and printing in step; `mode` is left alone when
    // nothing matches.
    for (auto m : {GameModeEasy, GameModeNormal, GameModeHard}) {
        if (text == modeName(m)) {
            mode = m;
            return true;
        }
    }
    return false;
}

} // namespace stagetool
