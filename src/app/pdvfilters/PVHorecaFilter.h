#pragma once
// The horeca-channel list: every channel with a selection mark, each tick and untick reported to the owner at
// once, "Aceptar" tells it the choice is complete and closes the list. The marks follow the taps and are held by the
// channels' codes. The point-of-sale filter gives its channels, and gives them again each time it reads them again; the
// actions filter passes no channel list (every channel in value-list order, read off the main thread and again when a
// synchronization of the main package ends). Either way a marked channel that a synchronization takes away is unticked
// with the owner, so it no longer filters.
#include "app/common/ButtonTexts.h"
#include "app/common/ScreenModel.h"
#include "app/pdvfilters/PVFilterForm.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <optional>
#include <vector>

class PVHorecaFilterDelegate : public kit::WeakAnchor {
public:
    virtual void addHoreca(const PVFilterForm::Channel& channel) = 0;
    virtual void removeHoreca(const PVFilterForm::Channel& channel) = 0;
    virtual void updateSelected() = 0;
};

class PVHorecaFilter : public kit::TableViewController, public kit::KeyedDataSource {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Canal Horeca");
    static inline const QString& kAceptar = ButtonTexts::kAceptar;

    // Without a container, every channel of the value list in the order it returns them.
    PVHorecaFilter(std::optional<std::vector<PVFilterForm::Channel>> container,
                   const std::optional<std::vector<PVFilterForm::Channel>>& selected);

    void setDelegate(PVHorecaFilterDelegate* delegate) { delegate_ = delegate; }
    const std::vector<PVFilterForm::Channel>& container() const { return channels_.model(); }
    // The channels are there: given, or read once.
    bool loaded() const { return given_ || channels_.held(); }
    bool isSelected(const PVFilterForm::Channel& channel) const;
    // The owner's channels as its latest read has them, for a list it gave them to: a marked channel no longer there
    // is unticked with the owner, and the marks and the place stay on their channels.
    void showChannels(std::vector<PVFilterForm::Channel> now);
    void backAction();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    // Every channel of the value list, in the order it returns them.
    static std::vector<PVFilterForm::Channel> allChannels();

private:
    const PVFilterForm::Channel* channelAt(const kit::IndexPath& indexPath) const;
    void unmark(const PVFilterForm::Channel& channel);
    // Unticks, with the owner, the marked channels the last read listed and this one does not.
    void dropGone(const std::vector<PVFilterForm::Channel>& now);

    bool given_ = false;
    ScreenModel<std::vector<PVFilterForm::Channel>> channels_{this, "de los canales horeca", ReadFailure::shown()};
    std::vector<PVFilterForm::Channel> sel_;
    std::optional<std::vector<PVFilterForm::Channel>> listed_;  // what the last read listed
    kit::Weak<PVHorecaFilterDelegate> delegate_;
};
