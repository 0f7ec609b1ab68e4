#pragma once
// The segmentation panel's writes, each at the moment the panel makes it: the back-end client's establishment
// type and image level at the choice, the main-package segmentation values and the seasonality when the panel
// is left, and the root's general-data update that follows them. A write the database refuses throws, for the
// panel to tell.
#include "app/segmentation/SegmentationModel.h"

#include <QString>

#include <map>
#include <optional>
#include <string>

namespace SegmentationStore {

// The client the records are keyed on, with its sales area.
struct Client {
    std::string code;
    std::string vkorg, vtweg, spart;
};
// The chosen point of sale's active client.
Client selectedClient();
// Writes the code on the client's record, looked up afresh by the client code so that a record made elsewhere (the
// simulator, an earlier panel) is updated rather than created twice.
void writeEstablishmentType(const Client& client, const QString& code);
void writeImageLevel(const Client& client, const QString& code);

// The chosen segmentation values, by field; nothing is written without a choice or a segmentation row.
void writeSegmentation(const std::string& pdvKey, const std::map<SegmentationModel::Field, QString>& values);

struct Seasonality {
    std::optional<QString> flag;
    std::optional<mobile::Date> start, end;  // the epoch stands for no date
    std::optional<QString> type;
};
void writeSeasonality(const std::string& pdvKey, const Seasonality& s);

}  // namespace SegmentationStore
