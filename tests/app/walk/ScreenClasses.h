#pragma once
// The screen classes the application declares, read from its headers: every class of src/app that derives, at any
// depth, from the kit's view controller. A screen is in this list as soon as its header declares it, so a new one
// cannot go unwalked because nobody added it to a table.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>

namespace walk {

struct DeclaredClass {
    QString header;     // relative to the source root
    QStringList bases;  // unqualified names
};

// The classes declared with bases in the headers under `dir`, by unqualified name.
inline std::map<QString, DeclaredClass> declaredClasses(const QString& root, const QString& dir) {
    // A declaration with a base list: "class [EXPORT] Name [final] : public A, protected b::B<T> {".
    static const QRegularExpression declaration(
        QStringLiteral(R"(\bclass\s+(?:[A-Z_][A-Z0-9_]*\s+)?(\w+)\s*(?:final\s*)?:([^{;()]*)\{)"));
    static const QRegularExpression comment(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    std::map<QString, DeclaredClass> out;
    QDirIterator it(root + QLatin1Char('/') + dir, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString code = QString::fromUtf8(file.readAll()).replace(comment, QStringLiteral(" "));
        for (auto m = declaration.globalMatch(code); m.hasNext();) {
            const auto match = m.next();
            DeclaredClass c{path.mid(root.size() + 1), {}};
            for (QString base : match.captured(2).split(QLatin1Char(','))) {
                base = base.section(QLatin1Char('<'), 0, 0).simplified();
                base = base.section(QLatin1Char(' '), -1).section(QStringLiteral("::"), -1);
                if (!base.isEmpty()) c.bases << base;
            }
            out[match.captured(1)] = c;
        }
    }
    return out;
}

// Every class of src/app deriving from kit::ViewController, read from the headers under `root`.
inline std::map<QString, DeclaredClass> screenClasses(const QString& root) {
    std::map<QString, DeclaredClass> all = declaredClasses(root, QStringLiteral("src/kit"));
    all.merge(declaredClasses(root, QStringLiteral("src/app")));
    std::map<QString, bool> known{{QStringLiteral("ViewController"), true}};
    std::set<QString> visiting;
    const auto derives = [&](const auto& self, const QString& name) -> bool {
        if (const auto k = known.find(name); k != known.end()) return k->second;
        const auto c = all.find(name);
        if (c == all.end() || !visiting.insert(name).second) return false;
        bool yes = false;
        for (const QString& base : c->second.bases) yes = yes || self(self, base);
        visiting.erase(name);
        return known[name] = yes;
    };
    std::map<QString, DeclaredClass> out;
    for (const auto& [name, c] : all)
        if (c.header.startsWith(QLatin1String("src/app/")) && derives(derives, name)) out[name] = c;
    return out;
}

}  // namespace walk
