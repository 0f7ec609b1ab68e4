/*
 * Keeps the pending tasks in a model and draws them as table rows. Each refresh goes through
 * refrescarDatos, which loads a fresh TaskListModel; when it is shown, the handler set in the
 * constructor redraws the table and tells the delegate. Two flags, raised by updateView and
 * eliminarTarea before they ask for the read, carry the reason for it to that handler. A tapped
 * row opens a detail sheet with this list as its delegate, so closing or cancelling a task comes
 * back here as another read.
 */
#include "app/tasks/ZTareaList.h"
#include "app/common/StoredRowKey.h"

#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/shell/ShellConstants.h"
#include "app/tasks/TareaConsultas.h"
#include "app/tasks/TareaDetailFrames.h"
#include "app/tasks/TareaReglas.h"
#include "app/tasks/TareaTextos.h"
#include "app/tasks/ZTareaDetail.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <utility>

namespace {
namespace FILE_LOCAL {

constexpr int kAltoFila = 60;
constexpr int kAltoCabecera = 35;

}  // namespace FILE_LOCAL
}  // namespace

ZTareaList::ZTareaList(kit::TableViewStyle style, QObject* parent)
    : kit::TableViewController(style, parent), model_(this, "de las tareas", ReadFailure::shown()) {
    // The first read starts in this constructor, so its result can arrive before there is a view;
    // the table is then left alone, but the notices still go out.
    model_.onShown([this](const auto&) {
        // A synchronization's refresh keeps the user's place in the tasks.
        if (isViewLoaded()) model_.refreshing() ? tableView()->reloadDataInPlace() : tableView()->reloadData();
        // Both flags are taken and cleared before the delegate is called, so a refresh the
        // delegate starts in turn can raise them again without losing them here. Two tasks
        // received before one showing give a single notice.
        const bool received = std::exchange(tellReceived_, false);
        const bool finished = std::exchange(tellFinished_, false);
        if (ZTareaListDelegate* d = delegate_.get()) {
            if (received) d->recibidoTask();
            // The task's sheet tells it on the main thread, where the list is drawn.
            if (finished) d->updateOnMainThread();
        }
        reloaded();
    });
    // Follows onShown, as does the first read, so the handler is in place whichever result comes
    // first.
    model_.followSynchronizations({"MIRVO"});
    // The tab's badge counts before the list is ever shown.
    refrescarDatos();
}

mobile::ObjectList<SUP_MIRVOTASK> ZTareaList::obtenerPendientes() {
    // A failed read is the list's failure, never a list with no tasks.
    mobile::ObjectList<SUP_MIRVOTASK> out;
    // Reads every task and filters here. A task with no status never equals the pending value, so
    // it is left out.
    for (const auto& t : SUP_MIRVOTASK::findAll())
        if (t->STATUS() == std::optional<std::string>(TareaTextos::kPendiente)) out.push_back(t);
    return out;
}

TaskListModel TaskListModel::read() {
    TaskListModel model;
    model.tareas = ZTareaList::obtenerPendientes();
    for (const auto& t : model.tareas) {
        const auto nombre = TareaConsultas::nombreInterlocutor(t->BP_NUMBER(), t->BP_ROL());
        // A name is pushed even when the partner is not found, because rows read both lists by the
        // same index. With three tasks and no partner for the second, the entries are name, empty,
        // name; skipping one would put the third name on the second row.
        model.interlocutores.push_back(nombre ? TareaReglas::capitalizado(QString::fromStdString(*nombre)) : QString());
    }
    return model;
}

void ZTareaList::refrescarDatos() {
    // The lambda captures nothing, so the read cannot touch the controller from another thread.
    // Until the result is shown, tareas() still gives the previous rows.
    model_.load([] { return TaskListModel::read(); });
}

void ZTareaList::updateView() {
    // Raised before the read is asked for, so the delegate hears of the task only when
    // contadorElementos already counts the new rows.
    tellReceived_ = true;
    refrescarDatos();
}

void ZTareaList::addObservers() {
    // Whoever posts it, the list reloads on the main thread.
    QPointer<ZTareaList> self(this);
    // The list may be destroyed between the notification and its turn on the main thread, so the
    // posted call goes through a guard on the QPointer, not a bare this.
    receiveToken_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ShellNotification::kTaskReceive, nullptr, this,
        [self](const foundation::Notification&) { foundation::mainAsync(foundation::guard(self, &ZTareaList::updateView)); });
}

void ZTareaList::viewDidLoad() {
    kit::LayerStyle::of(view())->setBackground(ZColorSelector::backgroundDetailColorImage());
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(true);
    addObservers();
    // Draws whatever a read left in the model before the view existed.
    tableView()->reloadData();
}

// The task passed in is not used and no row is removed by hand: the row goes once the new read no
// longer finds the task pending.
void ZTareaList::eliminarTarea(const std::shared_ptr<SUP_MIRVOTASK>&) {
    tellFinished_ = true;
    refrescarDatos();
}

void ZTareaList::dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) {
    if (ZTareaListDelegate* d = delegate_.get()) d->dNavigateToBP(number, role);
}

void ZTareaList::dNavigateToACTVT(const std::optional<QString>& activityId) {
    if (ZTareaListDelegate* d = delegate_.get()) d->dNavigateToACTVT(activityId);
}

int ZTareaList::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(tareas().size()); }

int ZTareaList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return FILE_LOCAL::kAltoFila; }

int ZTareaList::heightForHeaderInSection(kit::TableView*, int) { return FILE_LOCAL::kAltoCabecera; }

QString ZTareaList::tituloCabecera() const { return tareas().empty() ? TareaTextos::kNoExistenTareas : TareaTextos::kTareas; }

QWidget* ZTareaList::viewForHeaderInSection(kit::TableView*, int) {
    auto* contenedor = new QWidget;
    contenedor->setGeometry(0, 0, 720, 30);
    auto* barra = new kit::NavigationBar(contenedor);
    barra->setGeometry(0, 0, 720, 30);
    // The table gives the header its own width.
    kit::Autoresizing::setMask(barra, kit::AutoresizingFlag::FlexibleWidth);
    kit::LayerStyle::of(barra)->setCornerRadius(1);
    barra->setTintColor(ZColorSelector::barTint());
    // The bar does not own its item: the item goes after the bar, with the container.
    auto* item = new kit::NavigationItem(tituloCabecera(), contenedor);
    barra->pushNavigationItem(item, false);
    return contenedor;
}

kit::RowKey ZTareaList::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(tareas().size())) return {};
    const auto& tarea = tareas()[static_cast<std::size_t>(indexPath.row)];
    // The key rests on the task, not on its position, so a task that moves from row 4 to row 3
    // when an earlier one goes can still be matched.
    return storedRowKey(QString::fromStdString(tarea->TASK_ID()), tarea);
}

kit::TableViewCell* ZTareaList::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A new cell every row: the partner's label is added to the cell itself.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (!tareas().empty()) setCellFieldTitle(cell, indexPath);
    return cell;
}

void ZTareaList::setCellFieldTitle(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(tareas().size())) return;
    const auto& tarea = tareas()[static_cast<std::size_t>(indexPath.row)];
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(tarea->TASK_DESC() ? QString::fromStdString(*tarea->TASK_DESC()) : QString());

    // The label is a child of the cell and is destroyed with it. It spans y 13 to 48, inside the
    // row height of 60.
    auto* etiqueta = new ZLabel(QRect(420, 13, 240, 35), cell);
    etiqueta->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setTextColor(Qt::black);
    etiqueta->setText(model_.model().interlocutores[static_cast<std::size_t>(indexPath.row)]);
    // Qt leaves a child hidden when it is added to a parent already visible, so it is shown
    // explicitly.
    etiqueta->show();

    cell->detailTextLabel()->setText(TareaReglas::vencimiento(tarea->EXPIRY_DATE()));
}

void ZTareaList::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (tareas().empty() || indexPath.row >= static_cast<int>(tareas().size())) return;
    const auto& listada = tareas()[static_cast<std::size_t>(indexPath.row)];
    const QSize size = view()->size();
    auto* detalle = new ZTareaDetail(QRect(50, 50, size.width(), size.height()), listada);
    detalle->setDelegate(this);
    detalle->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    detalle->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    // A QPointer, so it turns null by itself when the sheet is destroyed.
    detalle_ = detalle;
    kit::Window* window = kit::Window::keyWindow();
    kit::ViewController* root = window ? window->rootViewController() : nullptr;
    // With no key window, or one without a root controller, the sheet is presented from the list's
    // own topmost ancestor.
    if (!root) root = rootAncestor();
    root->presentViewController(detalle, true);
    detalle->setPreferredContentSize(TareaDetailFrames::current().sheet);
}
