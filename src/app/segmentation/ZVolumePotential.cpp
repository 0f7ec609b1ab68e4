/*
 * Shows the own and competitor lines of a point of sale on one tab and the monthly report on the
 * other, and turns the user's changes into queued writes. Data goes round in a loop: load() reads
 * a model off the main thread, showModel() hands it to the child controllers, and each change
 * passes through escribir(), which queues the write and then loads again. The children call back
 * through their delegate interfaces. Because a new model can arrive between a tap and its answer,
 * pending edits and deletions are remembered by line kind and key rather than by row. viewStatus_
 * decides which totals are drawn and which actions are accepted.
 */
#include "app/segmentation/ZVolumePotential.h"

#include "app/common/ButtonTexts.h"
#include "app/common/CountedText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/network/ZNetworkUtils.h"
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/segmentation/ZVPOrden.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <exception>

#include <map>

// The title is set by hand because model_ stays empty until the first read answers, and
// viewDidLoad already draws it in the bar.
ZVolumePotential::ZVolumePotential(const QString& pdvKey, QObject* parent) : kit::ViewController(parent), pdvKey_(pdvKey) {
    model_.title = kTitulo;
    reader_.onShown([this](const VolumePotentialModel& model) { showModel(model); });
    reader_.followSynchronizations({"MIRVO", "JOQ00"});
}

ZVolumePotential::~ZVolumePotential() = default;

// Worked out on each call from the selected point of sale, not from pdvKey_. The buttons take its
// answer once, in viewDidLoad, so the methods that open an editor, switch tabs or dump ask again
// before acting.
bool ZVolumePotential::puedeEditar() {
    const auto& c = PdVItemSeleccionado::getInstance();
    return !c.soloConsulta() && c.tipologia() == 1 && c.soy(0);
}

// The key is copied into the closure, so the read uses no member of this object from its own
// thread.
void ZVolumePotential::load() {
    // An earlier read answering late holds less than the latest change: the reader keeps the latest. The read waits
    // for the writes given before it, so a screen opened again shows what they stored.
    reader_.load([key = pdvKey_.toStdString()] {
        PointOfSaleWrites::awaitQueued();
        return VolumePotentialModel::read(key);
    });
}

// Replaces the whole model, so pointers from lineAt() and row numbers taken earlier no longer hold
// after this. The widgets are tested one by one because they exist only once viewDidLoad has run.
// The report is updated even while its tab is hidden, so switching to it needs no read.
void ZVolumePotential::showModel(VolumePotentialModel model) {
    model_ = std::move(model);
    loaded_ = true;
    if (item_) item_->setTitle(model_.title);
    redibujar();
    if (informe_) informe_->updateData(model_.report);
}

// Also called by deleteLines() after it has changed model_ in place, before any read. The totals
// panel is shared by both tabs: it gets the single report total on one and the model's totals on
// the other.
void ZVolumePotential::redibujar() {
    if (propias_) propias_->updateData(model_.own, model_.competitor);
    if (totals_) totals_->updateTotals(viewStatus_ == Vista::Informe ? totalForAccum() : totales());
}

// The root gets its size here because viewDidLoad computes the frames from it. With 1024 by 748,
// the lines table runs from y 150 to 553 and the totals panel from 558 to 743.
void ZVolumePotential::loadView() {
    auto* root = new QWidget();
    root->resize(1024, 748);
    nb_ = new kit::NavigationBar(root);
    nb_->setGeometry(0, 0, 1024, kit::NavigationBar::kHeight);
    setView(root);
}

// Builds everything on the still empty model and asks for the read last, so its answer finds the
// children in place. The report controller is created here too, but its view is given a parent
// only when changeDataView() first shows it.
void ZVolumePotential::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    const int w = view()->width();
    const int h = view()->height();
    auto* item = new kit::NavigationItem(titulo());
    item_ = item;
    rightButton_ = new kit::BarButtonItem(kInforme, kit::BarButtonItem::Style::Bordered, [this] { changeDataView(); });
    rightButton_->setEnabled(puedeEditar());
    item->setRightBarButtonItem(rightButton_);
    item->setHidesBackButton(true);
    item->setLeftBarButtonItem(new kit::BarButtonItem(kAtras, kit::BarButtonItem::Style::Bordered, [this] { dismissView(); }));
    nb_->pushNavigationItem(item, false);
    nb_->setTintColor(ZColorSelector::colorForTitles());
    kit::LayerStyle::of(view())->setBackground(ZColorSelector::backgroundColorImage());

    totals_ = new ZVPTotals(totales(), this);
    totals_->setDelegate(this);
    totals_->view()->setParent(view());
    totals_->view()->setGeometry(150, h - 190, w - 300, 185);
    totals_->view()->show();
    propias_ = new ZVTData(model_.own, model_.competitor, this);
    propias_->setDelegate(this);
    propias_->view()->setParent(view());
    propias_->view()->setGeometry(10, 150, w - 20, h - 345);
    propias_->view()->show();

    // The report joins the screen on its tab.
    informe_ = new ZVTInforme(model_.report, this);

    const auto boton = [this](const QString& title, const QRect& frame) {
        auto* b = ZColorSelector::createFlatButton(view());
        b->setTitle(title);
        b->setGeometry(frame);
        kit::LayerStyle::of(b)->setBorder(1, Qt::black);
        b->setEnabled(puedeEditar());
        return b;
    };
    // 110 wide rather than 100, its right edge in place: its title in the flat buttons' 18-point font needs 107.
    createLine_ = boton(kNuevaLinea, QRect(w - 225, 80, 110, 30));
    createLine_->addTarget(this, &ZVolumePotential::createNewItem, kit::ControlEvent::TouchUpInside);
    // Takes x 834 to 1014 at the same height as the new line and delete buttons, so it must stay
    // hidden while they are shown; changeDataView() swaps them.
    volcado_ = boton(kVolcado, QRect(w - 190, 80, 180, 30));
    // Undoes the edit gate set by the helper. The button can be reached only from the report tab,
    // which is behind the gate, and dumpData() tests it again.
    volcado_->setEnabled(true);
    volcado_->addTarget(this, &ZVolumePotential::showConfirmationForDumpData, kit::ControlEvent::TouchUpInside);
    // Transparent as well as hidden: the first switch to the report shows the button and then
    // fades it in from zero.
    kit::ViewAnimation::setAlpha(volcado_, 0);
    volcado_->hide();
    deleteLine_ = boton(kEliminar, QRect(w - 110, 80, 100, 30));
    deleteLine_->addTarget(this, &ZVolumePotential::deleteItem, kit::ControlEvent::TouchUpInside);
    load();
}

// leaving_ is never set back, so a second press during the animated dismissal neither repeats the
// message to the master nor dismisses again.
void ZVolumePotential::dismissView() {
    if (leaving_) return;
    leaving_ = true;
    sendCancelarCuadroMando(master_.get());
    dismissViewController(true);
}

// The change is relative to the current height, 403 to 523 and back, so a collapse and an
// expansion must alternate or the table drifts from its place.
void ZVolumePotential::changeViewSize(bool collapsed) {
    if (!propias_) return;
    QWidget* v = propias_->view();
    v->resize(v->width(), v->height() + (collapsed ? 120 : -120));
}

void ZVolumePotential::editDataAtPath(int row) {
    if (!puedeEditar()) return;
    const VolumePotentialModel::Line* line = model_.lineAt(row);
    if (!line) return;
    // The line is kept by kind and key, not by row: a read may reorder the table while the sheet
    // is open, and the new volume must still reach the line that was tapped.
    selectedForUpdate_ = VolumePotentialStore::LineRef{line->kind, line->key};
    const std::optional<mobile::Decimal> volumen = line->volume;
    auto* editor = new ZVPItem(ZVPItem::Modo::Volumen, ZVPCalculos::textoEditor(volumen).value_or(QString()));
    editor->setDelegate(this);
    editor->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    editor->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    editor->setPreferredContentSize(QSize(400, 140));
    editor_ = editor;
    presentViewController(editor, true);
}

// Looks the row up again, since it may have moved since the tap. A negative row means the line has
// gone; there is then nothing to deselect, but the selection is still forgotten.
void ZVolumePotential::cancelSelectedPath() {
    if (!propias_ || !selectedForUpdate_) return;
    const int row = propias_->rowOf({selectedForUpdate_->kind, selectedForUpdate_->key});
    if (row >= 0) propias_->tableView()->deselectRowAtIndexPath({0, row}, true);
    selectedForUpdate_.reset();
}

void ZVolumePotential::createNewItem() {
    if (!puedeEditar()) return;
    // One editor at a time: a second press leaves the open one.
    if (createIt_) return;
    auto* editor = new ZVPItem(ZVPItemRules::kNinguno, this);
    editor->setDelegate(this);
    createIt_ = editor;
    QWidget* v = editor->view();
    v->setParent(view());
    // Starts at x 1019, almost wholly outside the 1024 wide root, and slides left by its own width
    // of 400 to end at 619.
    v->setGeometry(1019, 50, 400, 536);
    v->show();
    v->raise();
    // Takes the final frame, not the starting one: the buttons at y 80 lie under the editor only
    // once it has slid in. cancelLine_ is null outside the delete mode.
    covered_.cover(QRect(619, 50, 400, 536), {createLine_, deleteLine_, cancelLine_, volcado_});
    kit::ViewAnimation::animate(0.5, 0, kit::ViewAnimation::Curve::EaseOut,
                                [v] { kit::ViewAnimation::setFrame(v, QRect(619, 50, 400, 536)); });
}

void ZVolumePotential::cerrarEditor() {
    ZVPItem* editor = createIt_;
    // Cleared before the fade, so "Nueva línea" can open a new editor while the old one is still
    // disappearing. A second call finds null and returns without uncovering the buttons again.
    createIt_ = nullptr;
    if (!editor) return;
    covered_.uncover();
    // The editor may be destroyed during the half second of the fade; the guarded pointer then
    // turns the completion into a no-op. It is deleted only there because the animation still uses
    // its view.
    QPointer<ZVPItem> gone(editor);
    kit::ViewAnimation::animate(
        0.5, 0, kit::ViewAnimation::Curve::EaseOut, [editor] { kit::ViewAnimation::setAlpha(editor->view(), 0); },
        [gone](bool) {
            if (!gone) return;
            gone->view()->hide();
            gone->deleteLater();
        });
}

void ZVolumePotential::cancel() { cerrarEditor(); }

// An own line is identified by category and type together. A missing category answers false, which
// means only that nothing could be compared; createItem() refuses that case before asking.
bool ZVolumePotential::propExiste(const Resultado& r) const {
    if (!r.data) return false;
    std::vector<ZVPLineas::Propia> lineas;
    for (const auto& l : model_.own) lineas.push_back({QString::fromStdString(l.category), l.type});
    return ZVPLineas::propExiste(lineas, QString::fromStdString(*r.data), r.tipo);
}

// A competitor line is identified by format and material together, and both are needed for a
// comparison.
bool ZVolumePotential::compExiste(const Resultado& r) const {
    if (!r.dataF || !r.dataM) return false;
    std::vector<ZVPLineas::Competencia> lineas;
    for (const auto& l : model_.competitor)
        lineas.push_back({QString::fromStdString(l.format), QString::fromStdString(l.material)});
    return ZVPLineas::compExiste(lineas, QString::fromStdString(*r.dataF), QString::fromStdString(*r.dataM));
}

// Both refusals come before cerrarEditor(), so the editor stays open with what was typed. A
// competitor line with a format but no material gets kFaltanCampos; an own line needs only its
// category. Duplicates are looked for in model_, that is, among the lines last read, less those
// just deleted.
std::optional<QString> ZVolumePotential::createItem(const Resultado& r) {
    const bool competencia = r.tipo == ZVPLineas::kmCompetencia;
    if (competencia ? (!r.dataF || !r.dataM) : !r.data) return ZVPLineas::kFaltanCampos;
    if (competencia ? compExiste(r) : propExiste(r)) return ZVPLineas::kLineaExiste;
    cerrarEditor();
    VolumePotentialStore::NewLine line;
    line.kind = competencia ? VolumePotentialModel::Kind::Competitor : VolumePotentialModel::Kind::Own;
    line.type = ZVPLineas::tipoNuevo(r.tipo);
    // A text that cannot be read as a volume does not refuse the line: it is stored with a default
    // Decimal. The fields that do not belong to the chosen kind are passed as empty strings.
    line.volume = ZVPCalculos::leerVolumen(r.volumen).value_or(mobile::Decimal());
    line.category = r.data.value_or(std::string());
    line.format = r.dataF.value_or(std::string());
    line.material = r.dataM.value_or(std::string());
    escribir("de la línea nueva del volumen potencial",
             [key = pdvKey_.toStdString(), line] { VolumePotentialStore::create(key, line); });
    return std::nullopt;
}

void ZVolumePotential::escribir(const std::string& whose, std::function<void()> write) {
    // One lane for every write of the point of sale, queued at once: a delete given after an update lands after
    // it. The lines are read again once the write has run, whether it ran or failed (the user is told); a read
    // asked before it would show the lines without it.
    reader_.drop();
    PointOfSaleWrites::queue(this, whose, std::move(write), PointOfSaleWrites::kVolumeBlocked, [this](bool) { load(); });
}

void ZVolumePotential::updateItem(const QString& text) {
    // Copied first, because cancelSelectedPath() clears the selection. Without a chosen line
    // nothing is written.
    const auto line = selectedForUpdate_;
    cancelSelectedPath();
    if (!line) return;
    escribir("del volumen de la línea", [line = *line, volume = ZVPCalculos::leerVolumen(text).value_or(mobile::Decimal())] {
        VolumePotentialStore::updateVolume(line, volume);
    });
}

// All rows are turned into keys before anything is removed. Deleting rows 0 and 1 of A, B, C one
// at a time would take A and then C, since B moves up to row 0. Rows without a line are skipped.
void ZVolumePotential::deleteFor(const std::vector<int>& rows) {
    std::vector<ZVTData::LineKey> keys;
    for (int row : rows)
        if (const VolumePotentialModel::Line* line = model_.lineAt(row)) keys.push_back({line->kind, line->key});
    deleteLines(keys);
}

// Collects the lines to write while erasing them, so a key that is no longer in the model produces
// no reference and, if none is left, no write is queued. If the write fails, the read after it
// brings the lines back.
void ZVolumePotential::deleteLines(const std::vector<ZVTData::LineKey>& keys) {
    // The lines leave the table at once; the read that follows the write confirms it.
    std::vector<VolumePotentialStore::LineRef> refs;
    for (auto* lines : {&model_.own, &model_.competitor})
        std::erase_if(*lines, [&](const VolumePotentialModel::Line& line) {
            const bool marcada = std::find(keys.begin(), keys.end(), ZVTData::LineKey{line.kind, line.key}) != keys.end();
            if (marcada) refs.push_back({line.kind, line.key});
            return marcada;
        });
    redibujar();
    if (refs.empty()) return;
    escribir("del borrado de líneas del volumen potencial", [refs] { VolumePotentialStore::remove(refs); });
}

// Runs its step once, however often the view disappears.
void ZVolumePotential::viewDidDisappear(bool animated) {
    kit::ViewController::viewDidDisappear(animated);
    if (diagnosed_) return;
    diagnosed_ = true;
    sendInBackground();
}

void ZVolumePotential::sendInBackground() {
    // The connection state is taken here, before the work is handed over, and travels into it by
    // value.
    const bool online = AppServices::shared().connected() && ZNetworkUtils::checkNetwork();
    PackageDataWorker::start("de las operaciones de volumen potencial", [online] { VolumePotentialStore::logPending(online); });
}

void ZVolumePotential::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    // A second pass would call removeLastController() again, and that call does not say which
    // screen it means.
    if (leavingStepsDone_) return;
    leavingStepsDone_ = true;
    // The opener recorded the screen and the modal status; both go with it.
    ZSettingController::removeLastController();
    ZSettingController::changeStatusNav(ZSettingController::kNavNotModal);
}

// The first press enters the delete mode; with the table already in editing, a press asks for
// confirmation, and the answer arrives in clickedButtonAtIndex(). The empty case comes first and
// its alert has no delegate, so it brings no answer.
void ZVolumePotential::deleteItem() {
    if (!propias_ || viewStatus_ != Vista::Lineas) return;
    kit::TableView* table = propias_->tableView();
    if (model_.own.empty() && model_.competitor.empty()) {
        kit::AlertView(QStringLiteral("Mensaje"), QStringLiteral("No hay líneas para eliminar"), nullptr, ButtonTexts::kAceptar)
            .show();
        return;
    }
    if (table->isEditing()) {
        const qsizetype n = asked_.ask(*table);
        kit::AlertView(QStringLiteral("Mensaje"), countedText(n, kSeEliminara, kSeEliminaran), this, ButtonTexts::kCancelar,
                       {ButtonTexts::kAceptar})
            .show();
        return;
    }
    table->setAllowsMultipleSelectionDuringEditing(true);
    const int w = view()->width();
    cancelLine_ = ZColorSelector::createFlatButton(view());
    cancelLine_->setTitle(ButtonTexts::kCancelar);
    cancelLine_->setGeometry(w - 110, 80, 100, 30);
    cancelLine_->addTarget(this, &ZVolumePotential::cancelDeleteItem, kit::ControlEvent::TouchUpInside);
    cancelLine_->show();
    table->setEditing(true, true);
    table->reloadData();
    deleteLine_->setTitle(QStringLiteral("Borrar Selección"));
    // Makes room for the cancel button, which takes the old place of delete at x 914. Delete goes
    // to 759 and widens to 150, ending at 909, and new line goes from 799 to 644, ending at 754,
    // which leaves gaps of 5.
    createLine_->move(createLine_->x() - 155, createLine_->y());
    deleteLine_->setGeometry(deleteLine_->x() - 155, deleteLine_->y(), 150, deleteLine_->height());
}

// Undoes the moves of deleteItem() step by step. They are relative, so this must run once for each
// entry into the mode; cancelLine_ being non-null is the sign that there is something to undo.
void ZVolumePotential::cancelDeleteItem() {
    if (!propias_ || !cancelLine_ || viewStatus_ != Vista::Lineas) return;
    kit::TableView* table = propias_->tableView();
    table->setEditing(false, true);
    table->reloadData();
    deleteLine_->setTitle(kEliminar);
    // Deleted later rather than at once, because this method may be running from that button's own
    // press.
    cancelLine_->deleteLater();
    cancelLine_ = nullptr;
    createLine_->move(createLine_->x() + 155, createLine_->y());
    deleteLine_->setGeometry(deleteLine_->x() + 155, deleteLine_->y(), 100, deleteLine_->height());
}

// Answers both the dump and the deletion question; only the dump alert carries a tag. Index 0 is
// cancel and 1 is accept, the order in which the buttons were given.
void ZVolumePotential::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() == kAlertaVolcado) {
        if (index == 1) dumpData();
        return;
    }
    if (viewStatus_ != Vista::Lineas || !propias_ || (index != 0 && index != 1)) return;
    // By line, of those still marked: a synchronization may have moved or taken away marked lines since the question.
    const std::vector<ZVTData::LineKey> marcadas = propias_->linesOf(asked_.answer(*propias_->tableView()));
    // Both answers leave the delete mode. This comes after the marked lines have been read,
    // because it ends editing and reloads the table.
    cancelDeleteItem();
    if (index != 1) return;
    deleteLines(marcadas);
    asked_.tellDifference(static_cast<qsizetype>(marcadas.size()));
}

// --- Tabs ------------------------------------------------------------------------------------------------------

void ZVolumePotential::changeDataView() {
    if (!puedeEditar() || !propias_ || !informe_ || !totals_) return;
    QWidget* lineas = propias_->view();
    QWidget* informe = informe_->view();
    const bool aInforme = viewStatus_ == Vista::Lineas;
    // Switched before the animations start, so a model arriving halfway through already draws the
    // totals of the new tab.
    viewStatus_ = aInforme ? Vista::Informe : Vista::Lineas;
    rightButton_->setTitle(aInforme ? kTitulo : kInforme);
    QList<QPointer<QWidget>> botones = {createLine_, deleteLine_};
    // The delete mode survives a visit to the report: its cancel button fades out and back with
    // the others. The guarded pointers cover a button deleted before an animation ends.
    if (cancelLine_) botones << cancelLine_;
    using Anim = kit::ViewAnimation;
    QWidget* totalsView = totals_->view();
    const int desplazamiento = aInforme ? 90 : -90;
    if (aInforme) {
        informe->setParent(view());
        informe->setGeometry(10, 100, view()->width() - 20, view()->height() - 200);
        Anim::setAlpha(informe, 0);
        informe->show();
        // The report reaches down to y 648 while the totals panel was laid out from 558, so they
        // overlap by 90. Lowering the report keeps the totals in front.
        informe->lower();
        Anim::animate(
            0.5, 0, Anim::Curve::EaseOut,
            [botones, lineas] {
                for (const auto& b : botones)
                    if (b) Anim::setAlpha(b, 0);
                Anim::setAlpha(lineas, 0);
            },
            [this, botones, lineas, informe](bool) {
                // Hidden only after the fade, since a transparent widget would still take presses.
                // The report and the dump button then fade in as a second animation, so the two
                // tabs are not seen mixed.
                for (const auto& b : botones)
                    if (b) b->hide();
                lineas->hide();
                volcado_->show();
                Anim::animate(0.5, 0, Anim::Curve::EaseOut, [this, informe] {
                    Anim::setAlpha(informe, 1);
                    Anim::setAlpha(volcado_, 1);
                });
            });
        totals_->updateTotals(totalForAccum());
    } else {
        // Shown while still transparent; the animation then brings them up to full opacity.
        for (const auto& b : botones)
            if (b) b->show();
        Anim::animate(
            0.5, 0, Anim::Curve::EaseOut,
            [this, botones, informe] {
                Anim::setAlpha(informe, 0);
                Anim::setAlpha(volcado_, 0);
                for (const auto& b : botones)
                    if (b) Anim::setAlpha(b, 1);
            },
            [this, lineas, informe](bool) {
                informe->hide();
                volcado_->hide();
                lineas->show();
                Anim::animate(0.5, 0, Anim::Curve::EaseOut, [lineas] { Anim::setAlpha(lineas, 1); });
            });
        totals_->updateTotals(totales());
    }
    // A collapsed totals panel stays where it is.
    if (!totals_->isOpen()) {
        const QRect to = totalsView->geometry().translated(0, desplazamiento);
        Anim::animate(0.5, 0, Anim::Curve::EaseOut, [totalsView, to] { Anim::setFrame(totalsView, to); });
    }
}

// --- Dump ------------------------------------------------------------------------------------------------------

void ZVolumePotential::showConfirmationForDumpData() {
    kit::AlertView alert(
        QStringLiteral("Mensaje"),
        QStringLiteral("Está seguro de realizar el volcado de los datos. Se modificarán los valores ya existentes"), this,
        ButtonTexts::kCancelar, {ButtonTexts::kAceptar});
    alert.setTag(kAlertaVolcado);
    alert.show();
}

// Returns to the lines tab, where the read after the write shows the new volumes. changeDataView()
// is a toggle, so without the test a dump from the lines tab would open the report.
void ZVolumePotential::dumpData() {
    if (!puedeEditar()) return;
    escribir("del volcado del volumen potencial", [key = pdvKey_.toStdString()] { VolumePotentialStore::dump(key); });
    if (viewStatus_ == Vista::Informe) changeDataView();
}
