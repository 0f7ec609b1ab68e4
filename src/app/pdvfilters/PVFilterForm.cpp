/*
 * Holds the form's rules for moving between a stored filter, the editable fields and the
 * dictionary a search sends. fromValues fills the form from the filter in force, addHoreca and
 * removeHoreca change the ticked channels, and dictionary() writes the result under the keys
 * PVFilterValues reads back. horecaSelected runs through all of it: unset means no channel was
 * ever ticked, while an empty list means the ticks were taken away again.
 */
#include "app/pdvfilters/PVFilterForm.h"

#include "app/pdvfilters/PVFilterValues.h"

#include <algorithm>

// orderChannels compares these texts with the channel descriptions character by character, the
// double space in "Bar  Popular" included. An entry that differs from the stored description loses
// its fixed place, and its channel moves to the tail.
const std::vector<QString>& PVFilterForm::channelOrder() {
    static const std::vector<QString> order{
        QStringLiteral("Bar  Popular"),         QStringLiteral("Bar Convencional"),     QStringLiteral("Bar Image y Rich"),
        QStringLiteral("Cervec. Convencional"), QStringLiteral("Cervec. Image y Rich"), QStringLiteral("Cafetería"),
        QStringLiteral("Restaurante Popular"),  QStringLiteral("Restaur. Convencial"),  QStringLiteral("Restaurante Imagen")};
    return order;
}

QString PVFilterForm::stringByOrder(int position) {
    const auto& order = channelOrder();
    return position >= 0 && position < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(position)] : QString();
}

// The first pass walks the fixed order and takes the first channel with each description; the
// second appends what is not yet listed. Given Terraza, Cafetería, Bar  Popular, Cafetería, the
// result is Bar  Popular, Cafetería, Terraza.
std::vector<PVFilterForm::Channel> PVFilterForm::orderChannels(const std::vector<Channel>& channels) {
    std::vector<Channel> out;
    auto listed = [&out](const QString& description) {
        return std::any_of(out.begin(), out.end(), [&](const Channel& c) { return c.description == description; });
    };
    for (const QString& description : channelOrder()) {
        auto it = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.description == description; });
        if (it != channels.end()) out.push_back(*it);
    }
    for (const Channel& c : channels)
        if (!listed(c.description)) out.push_back(c);
    return out;
}

void PVFilterForm::addHoreca(const Channel& channel) {
    if (!horecaSelected) horecaSelected.emplace();
    horecaSelected->push_back(channel);
}

// Takes out every entry equal in code and description. Removing the last one leaves an empty list,
// not an unset one, so canalesSeleccionados then gives "0" instead of nothing.
void PVFilterForm::removeHoreca(const Channel& channel) {
    if (!horecaSelected) return;
    horecaSelected->erase(std::remove(horecaSelected->begin(), horecaSelected->end(), channel), horecaSelected->end());
}

std::optional<QString> PVFilterForm::canalesSeleccionados() const {
    if (!horecaSelected) return std::nullopt;
    return QString::number(horecaSelected->size());
}

// The four texts, the front descriptions and the bottles are inserted even when empty; only the
// front codes and the channel list can be missing from the map.
QVariantMap PVFilterForm::dictionary() const {
    QVariantMap d;
    d.insert(PVFilterValues::kNombre, nombre);
    d.insert(PVFilterValues::kLocalidad, localidad);
    d.insert(PVFilterValues::kCP, cp);
    d.insert(PVFilterValues::kCalle, calle);
    // An unset code must leave its key out: PVFilterValues::isEmpty counts a front as filtering as
    // soon as its code is present, whatever the text.
    auto front = [&d](const Front& f, const QString& descriptionKey, const QString& codeKey) {
        d.insert(descriptionKey, f.description);
        if (f.code) d.insert(codeKey, *f.code);
    };
    front(frente, PVFilterValues::kFrente, PVFilterValues::kCodFrente);
    front(frenteVino, PVFilterValues::kFrenteVino, PVFilterValues::kCodFrenteVino);
    front(frenteCafe, PVFilterValues::kFrenteCafe, PVFilterValues::kCodFrenteCafe);
    front(frenteIndirecto, PVFilterValues::kFrenteIndirecto, PVFilterValues::kCodFrenteIndirecto);
    d.insert(PVFilterValues::kBotella, botella);
    if (horecaSelected) {
        QStringList codes;
        for (const Channel& c : *horecaSelected) codes << c.code;
        d.insert(PVFilterValues::kHoreca, codes);
    }
    return d;
}

// Assigning a fresh form also unsets horecaSelected, and a field added later is reset without a
// change here.
void PVFilterForm::reset() { *this = PVFilterForm{}; }

PVFilterForm PVFilterForm::fromValues(const PVFilterValues& values, const std::vector<Channel>& channels) {
    PVFilterForm form;
    form.nombre = values.fNombre.value_or(QString());
    form.calle = values.fCalle.value_or(QString());
    form.localidad = values.fLocalidad.value_or(QString());
    form.cp = values.fCP.value_or(QString());
    form.frente = {values.fFrente.value_or(QString()), values.fcodFrente};
    form.frenteVino = {values.fFrenteVino.value_or(QString()), values.fcodFrenteVino};
    form.frenteCafe = {values.fFrenteCafe.value_or(QString()), values.fcodFrenteCafe};
    form.frenteIndirecto = {values.fFrenteIndirecto.value_or(QString()), values.fcodFrenteIndirecto};
    form.botella = values.fBotella.value_or(QStringList());
    // A code not found among the channels is kept, with the code doubling as its description, so
    // the next search still sends it. With codes "01" and "99" and only "01" known, the second
    // shows as "99" and dictionary() returns both. With no codes the loop never runs and
    // horecaSelected stays unset.
    for (const QString& code : values.horeca) {
        auto it = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.code == code; });
        form.addHoreca(it != channels.end() ? *it : Channel{code, code});
    }
    return form;
}
