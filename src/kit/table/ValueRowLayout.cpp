#include "kit/table/ValueRowLayout.h"

#include "kit/drawing/KeptAnswers.h"

#include <QFontMetrics>
#include <QHash>
#include <QRect>

#include <algorithm>
#include <optional>
#include <vector>

namespace kit {

namespace {

// A pixel or two of room either way, so that a label laid out at its text's width never elides by rounding.
constexpr int kLabelSlack = 2;

struct Option {
    int width;
    bool multiLine;
};

// Whether the text, wrapped at `width`, lies within `width` and `height`.
bool fitsWrapped(const QFontMetrics& fm, const QString& text, int width, int height) {
    const QRect needed = fm.boundingRect(QRect(0, 0, width, 100000), int(Qt::AlignLeft | Qt::TextWordWrap), text);
    return needed.width() <= width && needed.height() <= height;
}

// What the widths of a text depend on: its font, the text and the height its lines may take.
struct Measured {
    QFont font;
    QString text;
    int lines;
    bool operator==(const Measured&) const = default;
};
size_t qHash(const Measured& m, size_t seed = 0) { return qHashMulti(seed, m.font, m.text, m.lines); }

// The widths at which a text shows whole, measured on the lines it may take.
std::vector<Option> measureOptions(const QFontMetrics& fm, const QString& text, int lines) {
    const int oneLine = fm.horizontalAdvance(text) + kLabelSlack;
    std::vector<Option> out{{oneLine, false}};
    if (!text.contains(QLatin1Char(' ')) || !fitsWrapped(fm, text, oneLine, lines)) return out;
    int low = 1, high = oneLine;  // the narrowest width that fits lies in (low, high]
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (fitsWrapped(fm, text, mid, lines) ? high : low) = mid;
    }
    if (high + kLabelSlack < oneLine) out.push_back({high + kLabelSlack, true});
    return out;
}

// The widths at which a text shows whole: on one line, and the narrowest on the lines the row takes (two, or as
// many as its height takes when the screen made the label wrap). Rows lay out again at every reload and resize
// with the same few texts, and each measure wraps the text at a dozen widths: the answers are kept. Rows are laid
// out on the main thread only.
std::vector<Option> optionsFor(const ValueRowText& t, int height) {
    const QFontMetrics fm(t.font);
    const int lines = t.wrapsAlways ? height : std::min(height, 2 * fm.lineSpacing());
    static KeptAnswers<Measured, std::vector<Option>> measured;
    Measured key{t.font, t.text, lines};
    if (const auto* known = measured.find(key)) return *known;
    std::vector<Option> options = measureOptions(fm, t.text, lines);
    measured.keep(std::move(key), options);
    return options;
}

}  // namespace

ValueRowWidths valueRowWidths(const ValueRowText& title, const ValueRowText& value, int room, int gap, int height) {
    room = std::max(0, room);
    const std::vector<Option> titles = optionsFor(title, height);
    // Without a value the title has the whole row, on the lines it needs.
    if (value.text.isEmpty()) {
        const bool oneLine = titles.front().width <= room;
        const bool wraps = !oneLine && titles.size() > 1 && titles.back().width <= room;
        return {room, 0, wraps || title.wrapsAlways, value.wrapsAlways, oneLine || wraps};
    }
    const std::vector<Option> values = optionsFor(value, height);
    // The fewest labels on two lines; between equals, the title on one line and the value as narrow as it goes.
    std::optional<ValueRowWidths> best;
    int bestScore = 0;
    for (const Option& t : titles)
        for (const Option& v : values) {
            if (t.width + gap + v.width > room) continue;
            const int score = (int(t.multiLine) + int(v.multiLine)) * 4 + int(t.multiLine);
            if (!best || score < bestScore || (score == bestScore && v.width < best->value)) {
                best = ValueRowWidths{room - gap - v.width, v.width, t.multiLine || title.wrapsAlways,
                                      v.multiLine || value.wrapsAlways};
                bestScore = score;
            }
        }
    if (best) return *best;
    // Neither fits whole: the title keeps up to half the row and the value takes the rest, each cut short with an
    // ellipsis rather than one hiding the other.
    const int valueWidth = std::max(0, std::min(values.front().width, room - std::min(titles.front().width, room / 2) - gap));
    return {std::max(0, room - valueWidth - gap), valueWidth, title.wrapsAlways, value.wrapsAlways, false};
}

}  // namespace kit
