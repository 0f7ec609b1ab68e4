#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {

// A hand-editable "key=value" file: one setting a line, blank lines and lines starting with '#' or ';' kept as
// they are, values to the end of the line with surrounding blanks trimmed. Saving rewrites changed lines in place
// and appends new keys, atomically. Not thread-safe on its own.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // Reads the file; a missing file is empty. False when it exists but cannot be read.
    bool load();
    // Writes atomically (a crash leaves the old or the new file, never a mix).
    bool save();

    std::optional<QString> value(const QString& key) const;
    // A value must fit on one line; false (nothing changed) otherwise.
    bool setValue(const QString& key, const QString& value);
    void remove(const QString& key);
    QStringList keys() const;
    const QString& path() const { return path_; }

private:
    static std::optional<std::pair<QString, QString>> parseLine(const QString& line);

    QString path_;
    QStringList lines_;
};

}  // namespace foundation
