#pragma once
// The volume-potential screen's writes and its editor's look-ups, run off the main thread: a new line, a line's
// volume, deleting lines, the dump of the monthly volumes into the billed lines, and the category value lists.
// Lines are named by kind and surrogate key, as the screen's model holds them. A write the database refuses
// throws, for the screen to tell; what was written before it stays.
#include "app/segmentation/VolumePotentialModel.h"

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace mobile {
class ClassMetaData;
}

namespace VolumePotentialStore {

struct LineRef {
    VolumePotentialModel::Kind kind = VolumePotentialModel::Kind::Own;
    std::int64_t key = 0;
};

struct NewLine {
    VolumePotentialModel::Kind kind = VolumePotentialModel::Kind::Own;
    QString type;  // the stored TYPE of an own line
    mobile::Decimal volume;
    std::string category, format, material;
};

void create(const std::string& pdvKey, const NewLine& line);
// A line with a change still to send carries the new volume in that change.
void updateVolume(const LineRef& line, const mobile::Decimal& volume);
void remove(const std::vector<LineRef>& lines);
// Each category's year of monthly volumes becomes the volume of its billed own line.
void dump(const std::string& pdvKey);

// How many line changes wait for the next submission, in the log; or that none can be sent while offline.
void logPending(bool online);

// The editor's categories, chosen level by level.
struct Choice {
    bool competitor = false;
    QString container, segment, mark, format;
};
enum class Level { Container, Segment, Mark, Format };
// The texts of a level for the choices above it, each once, in the order of the level's query.
QStringList values(Level level, const Choice& choice);
// The categories the complete choice names: an own one, or a competitor format and material; none that matched
// stays empty.
struct Categories {
    std::optional<std::string> own, format, material;
};
Categories categories(const Choice& choice);
// The columns a volume is written to: own and competitor lines keep it in columns of one precision.
const mobile::ClassMetaData& volumeColumns();

}  // namespace VolumePotentialStore
