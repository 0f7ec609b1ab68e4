#include "app/pdvfilters/PVHorecaFilter.h"

#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/StoredRowKey.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <algorithm>

PVHorecaFilter::PVHorecaFilter(std::optional<std::vector<PVFilterForm::Channel>> container,
                               const std::optional<std::vector<PVFilterForm::Channel>>& selected)
    : kit::TableViewController(kit::TableViewStyle::Plain), sel_(selected.value_or(std::vector<PVFilterForm::Channel>{})) {
    if (container) {
        // Given channels are held as a read's would be: the rows draw from one place either way.
        listed_ = *container;
        channels_.model() = std::move(*container);
        given_ = true;
        return;
    }
    channels_.onShown([this](const std::vector<PVFilterForm::Channel>& now) {
        dropGone(now);
        // The marks and the place stay on their channels, by code.
        if (isViewLoaded()) tableView()->reloadDataInPlace();
    });
    channels_.followSynchronizations({"MIRVO"});
    channels_.load([] { return allChannels(); });
}

const PVFilterForm::Channel* PVHorecaFilter::channelAt(const kit::IndexPath& indexPath) const {
    const auto& channels = container();
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(channels.size())) return nullptr;
    return &channels[static_cast<std::size_t>(indexPath.row)];
}

void PVHorecaFilter::showChannels(std::vector<PVFilterForm::Channel> now) {
    if (!given_) return;
    dropGone(now);
    channels_.model() = std::move(now);
    if (isViewLoaded()) tableView()->reloadDataInPlace();
}

void PVHorecaFilter::dropGone(const std::vector<PVFilterForm::Channel>& now) {
    const auto listedIn = [](const std::vector<PVFilterForm::Channel>& list, const PVFilterForm::Channel& c) {
        return std::any_of(list.begin(), list.end(), [&](const auto& l) { return l.code == c.code; });
    };
    // A mark the list never showed (chosen before, not on the device) is the owner's to keep.
    if (listed_)
        for (const PVFilterForm::Channel& c : std::vector<PVFilterForm::Channel>(sel_))
            if (listedIn(*listed_, c) && !listedIn(now, c)) unmark(c);
    listed_ = now;
}

kit::RowKey PVHorecaFilter::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const PVFilterForm::Channel* row = channelAt(indexPath);
    return row ? kit::RowKey(row->code, row->stored) : kit::RowKey();
}

std::vector<PVFilterForm::Channel> PVHorecaFilter::allChannels() {
    // A failed read raises: read as no channels, it would untick every channel the user marked.
    std::vector<PVFilterForm::Channel> out;
    for (const auto& c : SUP_MIRVOHORECA_CHANNEL_CUST::findAll())
        out.push_back({QString::fromStdString(c->HORECA_COD()), QString::fromStdString(c->HORECA_DESC()), storedRowOf(*c)});
    return out;
}

bool PVHorecaFilter::isSelected(const PVFilterForm::Channel& channel) const {
    return std::any_of(sel_.begin(), sel_.end(), [&](const auto& s) { return s.code == channel.code; });
}

void PVHorecaFilter::viewDidLoad() {
    kit::TableView* t = tableView();
    t->setBackgroundColor(Qt::transparent);
    t->setSeparatorColor(Qt::transparent);
    t->setAllowsMultipleSelectionDuringEditing(true);
    t->setEditing(true, false);
}

int PVHorecaFilter::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(container().size()); }

int PVHorecaFilter::heightForHeaderInSection(kit::TableView*, int) { return 40; }

QWidget* PVHorecaFilter::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new QWidget;
    header->resize(450, 40);
    auto* bar = new kit::NavigationBar(header);
    bar->setGeometry(0, 0, 450, 40);
    // The table lays the header out at its own width: the actions filter shows the list narrower than 450.
    kit::Autoresizing::setMask(bar, kit::AutoresizingFlag::FlexibleWidth);
    bar->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar)->setBorder(1, Qt::black);
    kit::LayerStyle::of(bar)->setCornerRadius(10);
    // The item belongs to the header, not the bar: a bar must not outlive the items it shows in its destructor.
    auto* item = new kit::NavigationItem(kTitulo, header);
    item->setRightBarButtonItem(new kit::BarButtonItem(
        kAceptar, kit::BarButtonItem::Style::Bordered, [this] { backAction(); }, item));
    bar->pushNavigationItem(item, false);
    return header;
}

kit::TableViewCellEditingStyle PVHorecaFilter::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}

kit::TableViewCell* PVHorecaFilter::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    const PVFilterForm::Channel* row = channelAt(indexPath);
    if (!row) return cell;
    const PVFilterForm::Channel& channel = *row;
    cell->textLabel()->setText(channel.description);
    cell->textLabel()->setFont(kit::Fonts::system(15));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    kit::LayerStyle::of(cell)->setBorder(1, Qt::lightGray);
    if (isSelected(channel)) table->selectRowAtIndexPath(indexPath, false, kit::TableViewScrollPosition::None);
    return cell;
}

void PVHorecaFilter::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const PVFilterForm::Channel* row = channelAt(indexPath);
    if (!row) return;
    const PVFilterForm::Channel channel = *row;
    // The marks follow the taps, so a rebuilt row shows what the owner holds.
    if (!isSelected(channel)) sel_.push_back(channel);
    if (auto* d = delegate_.get()) d->addHoreca(channel);
}

void PVHorecaFilter::didDeselectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const PVFilterForm::Channel* row = channelAt(indexPath);
    if (!row) return;
    unmark(*row);
}

void PVHorecaFilter::unmark(const PVFilterForm::Channel& channel) {
    const PVFilterForm::Channel gone = channel;  // `channel` may be an entry of the list it leaves
    sel_.erase(std::remove_if(sel_.begin(), sel_.end(), [&](const auto& s) { return s.code == gone.code; }), sel_.end());
    if (auto* d = delegate_.get()) d->removeHoreca(gone);
}

void PVHorecaFilter::backAction() {
    if (auto* d = delegate_.get()) d->updateSelected();
    dismissViewController(true);
}
