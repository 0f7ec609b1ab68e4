#pragma once
// What a user types is what a field holds: types a text key by key into every editable text field and text view a
// widget tree shows and reports each one that holds something else. Number fields (the pads and the numbers
// keyboard) keep their own rule and are left out; a field bound to a column keeps the first characters the column
// holds. Each field gets back what it held through the same user-edit path, so the screen's own state sees its
// text again. The column check holds every editable field to the column it names: one character (or digit) more
// than the column keeps is typed, and the field must hold exactly what the column keeps and, for a text, say that it
// cut (a notice comes up, which the check taps away, as it does after a typing its limit cut).
#include "kit/alert/AlertTestHook.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace testsupport {

// Spanish letters, accents and the symbols a Spanish keyboard has beyond ASCII.
inline const QString kSpanishSample = QStringLiteral("Peña Núñez, señalización ¿€?");

struct TypingFault {
    QString widget;  // class, object name and placeholder of the field
    QString held;    // what it held after the typing
    QString expected = {};
};

namespace typingcheck_detail {

inline bool numberField(kit::TextField::KeyboardType type) {
    using K = kit::TextField::KeyboardType;
    return type == K::NumberPad || type == K::DecimalPad || type == K::PhonePad || type == K::NumbersAndPunctuation;
}

// One key event per character (an emoji is two UTF-16 units and one key).
inline void typeKeys(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, units);
        i += units - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(target, &release);
    }
}

inline int alertsUp() { return static_cast<int>(kit::AlertTestHook::visibleAlerts().size()); }

// The notices that came up since `before` were up (what a cut said), tapped away; how many.
inline int tapAlertsSince(int before) {
    kit::AlertTestHook::processEvents();
    const auto shown = kit::AlertTestHook::visibleAlerts();
    for (int i = before; i < shown.size(); ++i) kit::AlertTestHook::tap(shown[i], 0);
    kit::AlertTestHook::processEvents();
    return std::max(0, static_cast<int>(shown.size()) - before);
}

inline QString describe(const QWidget* w, const QString& placeholder) {
    QString d = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p && d.size() < 200; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            d += QStringLiteral(" in ") + p->objectName();
            break;
        }
    if (!w->objectName().isEmpty()) d += QStringLiteral(" '") + w->objectName() + QLatin1Char('\'');
    if (!placeholder.isEmpty()) d += QStringLiteral(" \"") + placeholder + QLatin1Char('"');
    return d;
}

}  // namespace typingcheck_detail

// Whether the typing check types into a field: shown, editable and not a number field.
inline bool typedInto(const kit::TextField& f) {
    return f.isVisible() && f.isEnabled() && !f.lineEdit()->isReadOnly() && !typingcheck_detail::numberField(f.keyboardType());
}
inline bool typedInto(const kit::TextView& v) {
    return v.isVisible() && v.isEnabled() && v.isEditable() && !typingcheck_detail::numberField(v.keyboardType());
}

// One field typed into with `text`; it gets back what it held. None: it holds what was typed (to its limit).
inline std::optional<TypingFault> typingFault(kit::TextField& field, const QString& text = kSpanishSample) {
    using namespace typingcheck_detail;
    QPointer<kit::TextField> f(&field);
    const QString before = f->text();
    const int alerts = alertsUp();
    f->lineEdit()->selectAll();
    typeKeys(f->lineEdit(), text);
    if (!f) return std::nullopt;  // typing may rebuild a screen's rows
    std::optional<TypingFault> fault;
    const QString expected = kit::TextLimit::firstCharacters(text, f->textLimit().characters);
    if (f->text() != expected) fault = TypingFault{describe(f, f->placeholder()), f->text(), expected};
    if (expected.size() < text.size()) tapAlertsSince(alerts);
    f->replaceCharacters({0, static_cast<int>(f->text().size())}, before);
    return fault;
}
inline std::optional<TypingFault> typingFault(kit::TextView& view, const QString& text = kSpanishSample) {
    using namespace typingcheck_detail;
    QPointer<kit::TextView> v(&view);
    const QString before = v->text();
    const int alerts = alertsUp();
    v->editor()->selectAll();
    typeKeys(v->editor(), text);
    if (!v) return std::nullopt;
    std::optional<TypingFault> fault;
    const QString expected = kit::TextLimit::firstCharacters(text, v->textLimit().characters);
    if (v->text() != expected) fault = TypingFault{describe(v, QString()), v->text(), expected};
    if (expected.size() < text.size()) tapAlertsSince(alerts);
    v->replaceCharacters({0, static_cast<int>(v->text().size())}, before);
    return fault;
}

// Every field under `root` that is shown, editable and not a number field, typed into with `text`.
inline std::vector<TypingFault> typingFaults(QWidget& root, const QString& text = kSpanishSample) {
    std::vector<TypingFault> faults;
    // Typing may rebuild a screen's rows: fields are held weakly and skipped once gone.
    std::vector<QPointer<kit::TextField>> fields;
    for (kit::TextField* f : root.findChildren<kit::TextField*>()) fields.emplace_back(f);
    for (const QPointer<kit::TextField>& f : fields)
        if (f && typedInto(*f))
            if (auto fault = typingFault(*f, text)) faults.push_back(*fault);
    std::vector<QPointer<kit::TextView>> views;
    for (kit::TextView* v : root.findChildren<kit::TextView*>()) views.emplace_back(v);
    for (const QPointer<kit::TextView>& v : views)
        if (v && typedInto(*v))
            if (auto fault = typingFault(*v, text)) faults.push_back(*fault);
    return faults;
}

namespace typingcheck_detail {

// One more than the limit allows: characters of one, two and three bytes and, at the cut, an emoji (two UTF-16
// units) that must be dropped whole; for a number, digits past its integer part.
inline QString pastTheLimit(const kit::TextLimit& limit, kit::TextField::KeyboardType keyboard) {
    if (limit.characters >= 0 && numberField(keyboard)) return QString(limit.characters + 1, QLatin1Char('7'));
    if (limit.characters >= 0) {
        QString text;
        const QString cycle = QStringLiteral("añ€b");
        while (kit::TextLimit::characterCount(text) < limit.characters) text += cycle.at(text.size() % cycle.size());
        return text + QStringLiteral("😀");
    }
    if (limit.integerDigits >= 0) return QString(limit.integerDigits + 1, QLatin1Char('7'));
    return {};
}

template <class Field, class Editor>
void checkColumn(Field* field, Editor* editor, const QString& placeholder, std::vector<TypingFault>& faults) {
    const kit::TextLimit limit = field->textLimit();
    if (limit.source.isEmpty()) {
        faults.push_back({describe(field, placeholder), field->text(), QStringLiteral("(a field that names no column)")});
        return;
    }
    const QString typed = pastTheLimit(limit, field->keyboardType());
    if (typed.isEmpty()) return;
    QPointer<Field> f(field);
    const QString before = field->text();
    const int alerts = alertsUp();
    // As a user does: the field is tapped, then its text chosen and typed over.
    field->becomeFirstResponder();
    if (!f) return;
    editor->selectAll();
    typeKeys(editor, typed);
    if (!f) return;
    const QString expected =
        limit.characters >= 0 ? kit::TextLimit::firstCharacters(typed, limit.characters) : typed.left(limit.integerDigits);
    if (f->text() != expected)
        faults.push_back({describe(f, placeholder) + QStringLiteral(" of ") + limit.source, f->text(), expected});
    // A text cut by its column says so; a number keeps its digits by its own rule.
    if (tapAlertsSince(alerts) == 0 && limit.characters >= 0 && !numberField(field->keyboardType()))
        faults.push_back({describe(f, placeholder) + QStringLiteral(" of ") + limit.source, f->text(),
                          QStringLiteral("(a notice that the text was cut)")});
    f->replaceCharacters({0, static_cast<int>(f->text().size())}, before);
}

}  // namespace typingcheck_detail

// Whether the column check holds a field to its column: shown and editable.
inline bool editable(const kit::TextField& f) { return f.isVisible() && f.isEnabled() && !f.lineEdit()->isReadOnly(); }
inline bool editable(const kit::TextView& v) { return v.isVisible() && v.isEnabled() && v.isEditable(); }

// One editable field held to its column: none when it names one and keeps what the column keeps.
inline std::optional<TypingFault> columnFault(kit::TextField& f) {
    std::vector<TypingFault> faults;
    typingcheck_detail::checkColumn(&f, f.lineEdit(), f.placeholder(), faults);
    return faults.empty() ? std::nullopt : std::optional(faults.front());
}
inline std::optional<TypingFault> columnFault(kit::TextView& v) {
    std::vector<TypingFault> faults;
    typingcheck_detail::checkColumn(&v, v.editor(), QString(), faults);
    return faults.empty() ? std::nullopt : std::optional(faults.front());
}

// Every editable field under `root` that does not name its column, or holds more or less than its column keeps.
inline std::vector<TypingFault> columnFaults(QWidget& root) {
    std::vector<TypingFault> faults;
    std::vector<QPointer<kit::TextField>> fields;
    for (kit::TextField* f : root.findChildren<kit::TextField*>()) fields.emplace_back(f);
    for (const QPointer<kit::TextField>& f : fields)
        if (f && editable(*f))
            if (auto fault = columnFault(*f)) faults.push_back(*fault);
    std::vector<QPointer<kit::TextView>> views;
    for (kit::TextView* v : root.findChildren<kit::TextView*>()) views.emplace_back(v);
    for (const QPointer<kit::TextView>& v : views)
        if (v && editable(*v))
            if (auto fault = columnFault(*v)) faults.push_back(*fault);
    return faults;
}

inline QString describeColumnFaults(const std::vector<TypingFault>& faults) {
    QStringList lines;
    for (const TypingFault& f : faults) lines << QStringLiteral("%1 holds \"%2\", not \"%3\"").arg(f.widget, f.held, f.expected);
    return lines.join(QLatin1Char('\n'));
}

inline QString describeTypingFaults(const std::vector<TypingFault>& faults, const QString& text = kSpanishSample) {
    QStringList lines;
    for (const TypingFault& f : faults)
        lines << QStringLiteral("%1 holds \"%2\" after typing \"%3\"%4")
                     .arg(f.widget, f.held, text,
                          f.expected.isNull() || f.expected == text ? QString() : QStringLiteral(", not \"%1\"").arg(f.expected));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace testsupport
