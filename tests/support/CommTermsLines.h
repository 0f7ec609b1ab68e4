#pragma once
// Composes a line of a point of sale's commercial terms in the condition list's editor as a representative does:
// taps through the cascade of popover lists and types the discount key by key. Shared by the screens' own suite
// and the walk, which creates lines on the screens the menu opened.
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOMATERIAL_CUST.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"
#include "app/commterms/ZCTContainer.h"
#include "app/commterms/ZCTItem.h"
#include "app/shell/ShellTestSupport.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/TextField.h"
#include "support/ReadingCheck.h"

#include <QString>

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace testsupport::commterms {

// Taps a form row of the editor, then the entry of the popover list that reads `text`.
inline void pick(ZCTItem& editor, ZCTItem::Row row, const QString& text) {
    editor.container()->tapRowAtIndexPath(ZCTItem::indexPathOf(row));
    // A list tapped while the editor reads what it picks from opens when the read answers.
    shelltest::settleUntil([&] { return editor.popOver() && editor.popOver()->isPopoverVisible(); });
    ASSERT_NE(editor.popOver(), nullptr) << "row " << static_cast<int>(row) << " shows no list";
    // The list points at the row that asked for it.
    for (const FrameFault& f : readingFaults(&editor))
        if (f.kind == FrameFault::Kind::PickerOffRow)
            ADD_FAILURE() << "row " << static_cast<int>(row) << ": " << describeFaults({f}).toStdString();
    auto* list = dynamic_cast<ZCTContainer*>(editor.popOver()->contentViewController());
    ASSERT_NE(list, nullptr);
    int found = -1;
    for (int i = 0; i < static_cast<int>(list->datos().size()); ++i)
        if (list->datos()[static_cast<std::size_t>(i)] == text) found = i;
    ASSERT_GE(found, 0) << text.toStdString();
    list->tableView()->tapRowAtIndexPath({0, found});
    shelltest::pump();
}

// Types `text` key by key into the field.
inline void type(kit::TextField* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->becomeFirstResponder();
    for (QChar c : text) field->insertText(QString(c));
    field->resignFirstResponder();
    shelltest::pump();
}

// The cascade to a material: container, segment, brand group, format, the material itself and the discount type.
inline void compose(ZCTItem& editor, const SUP_MIRVOCATHIER_OWN_CUST& category, const SUP_MIRVOMATERIAL_CUST& material,
                    const QString& discountType) {
    pick(editor, ZCTItem::Row::Envase, QString::fromStdString(category.CONTAINER()));
    pick(editor, ZCTItem::Row::Segmento, QString::fromStdString(category.SEGMENT()));
    pick(editor, ZCTItem::Row::Marca, QString::fromStdString(category.MARK()));
    pick(editor, ZCTItem::Row::Formato, QString::fromStdString(category.CAT_FORMAT()));
    pick(editor, ZCTItem::Row::Material, QString::fromStdString(material.PRODUCT_DESC()));
    pick(editor, ZCTItem::Row::Tipo, discountType);
}

// A format that `manager`'s own threshold names exactly, and one of its materials; none when the device holds none.
struct OwnFormat {
    std::shared_ptr<SUP_MIRVOCATHIER_OWN_CUST> category;
    std::shared_ptr<SUP_MIRVOMATERIAL_CUST> material;
};
inline OwnFormat ownFormat(const std::string& manager) {
    OwnFormat out;
    for (const auto& t : SUP_MIRVOTHRSH_COMM_TERMS_CUST::findAll())
        if (t->MANAGER() == manager && t->FORMAT_ID() != "*")
            out.category = SUP_MIRVOCATHIER_OWN_CUST::findByPrimaryKey(t->FORMAT_ID());
    if (!out.category) return out;
    const auto materials = SUP_MIRVOMATERIAL_CUST::findByCategoryId(out.category->CATEGORY_ID());
    if (!materials.empty()) out.material = materials.front();
    return out;
}

}  // namespace testsupport::commterms
