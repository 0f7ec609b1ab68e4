#pragma once
// The state of the point-of-sale filter form and its rules: what each row holds, the filter dictionary a search
// sends (a key only when its value is set, a code only with its description, "horeca" once a channel was ticked
// during this opening), the channel order, and the reset. Pure: PVFilterContent draws it.
#include "kit/table/RowKey.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

struct PVFilterValues;

class PVFilterForm {
public:
    struct Channel {
        QString code;           // HORECA_COD
        QString description;    // HORECA_DESC
        kit::StoredRow stored;  // the value-list row it was read from, when read
        // The same channel as the user sees it: where it was read from is no part of it.
        bool operator==(const Channel& other) const { return code == other.code && description == other.description; }
    };
    struct Front {
        QString description;
        std::optional<QString> code;
        bool operator==(const Front&) const = default;
    };
    // The fixed channel order of the form's channel list.
    static const std::vector<QString>& channelOrder();
    // getStringByOrder: the description at a position of the fixed order, "" outside it.
    static QString stringByOrder(int position);
    // The channels in the fixed order first, then the others in value-list order; each description once.
    static std::vector<Channel> orderChannels(const std::vector<Channel>& channels);

    QString nombre, calle, localidad, cp;
    Front frente, frenteVino, frenteCafe, frenteIndirecto;  // beer, wine, coffee, indirect
    QStringList botella;
    std::optional<std::vector<Channel>> horecaSelected;

    void addHoreca(const Channel& channel);
    void removeHoreca(const Channel& channel);
    // canalesSeleccionados: the count of ticked channels, nothing before the first tick.
    std::optional<QString> canalesSeleccionados() const;
    QVariantMap dictionary() const;
    void reset();
    // The form of the filter in force, to open it again as it was searched: the channels are found by their code
    // among `channels`.
    static PVFilterForm fromValues(const PVFilterValues& values, const std::vector<Channel>& channels);
};
