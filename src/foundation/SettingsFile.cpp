/*
 * Holds the file as a list of raw lines and parses them anew on each lookup, so comments and
 * unknown lines survive a load and save unchanged. Edits touch only the lines in memory until
 * save() writes them all.
 */
#include "foundation/SettingsFile.h"

#include <QFile>
#include <QSaveFile>

namespace foundation {

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

std::optional<std::pair<QString, QString>> SettingsFile::parseLine(const QString& line) {
    const QString trimmed = line.trimmed();
    // Section headings in brackets are skipped too, so a key means the same under any heading.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Splits at the first sign: " a = b=c " gives a and b=c. A line that starts with the sign has
    // no key and is not an entry.
    const auto equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0) return std::nullopt;
    return std::make_pair(trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed());
}

bool SettingsFile::load() {
    lines_.clear();
    QFile file(path_);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(file.readAll());
    lines_ = text.split(QLatin1Char('\n'));
    // Line endings are normalized: a CRLF file is saved with plain line feeds.
    for (QString& line : lines_)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // The text after the final line feed is an empty piece, not a line. "a=1\nb=2\n" splits into
    // three and keeps two; without this each save would add a blank line.
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
    return true;
}

bool SettingsFile::save() {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray out;
    for (const QString& line : lines_) {
        out += line.toUtf8();
        out += '\n';
    }
    if (file.write(out) != out.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QString> SettingsFile::value(const QString& key) const {
    std::optional<QString> found;
    for (const QString& line : lines_)  // the last line of a key wins, as a reader of the file would expect
        if (auto entry = parseLine(line); entry && entry->first == key) found = entry->second;
    return found;
}

bool SettingsFile::setValue(const QString& key, const QString& value) {
    // A sign in the key or a line break in either part would read back as a different entry.
    if (key.isEmpty() || key.contains(QLatin1Char('=')) || value.contains(QLatin1Char('\n')) ||
        value.contains(QLatin1Char('\r')) || key.contains(QLatin1Char('\n')))
        return false;
    const QString line = key + QLatin1Char('=') + value;
    bool replaced = false;
    for (int i = 0; i < lines_.size(); ++i) {
        auto entry = parseLine(lines_.at(i));
        if (!entry || entry->first != key) continue;
        // The first line of the key takes the new value and later duplicates go, as value() would
        // otherwise still find the last of them.
        if (!replaced) {
            lines_[i] = line;
            replaced = true;
        } else {
            // The next line moves into the freed index, so the index steps back to avoid skipping
            // it.
            lines_.removeAt(i--);
        }
    }
    if (!replaced) lines_.append(line);
    return true;
}

void SettingsFile::remove(const QString& key) {
    for (int i = 0; i < lines_.size(); ++i)
        if (auto entry = parseLine(lines_.at(i)); entry && entry->first == key) lines_.removeAt(i--);
}

// Each key once, in the order of its first line.
QStringList SettingsFile::keys() const {
    QStringList keys;
    for (const QString& line : lines_)
        if (auto entry = parseLine(line); entry && !keys.contains(entry->first)) keys.append(entry->first);
    return keys;
}

}  // namespace foundation
