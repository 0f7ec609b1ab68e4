#pragma once
// One row of the point-of-sale list: an own head row, or in server-search mode a server-search row. Both read
// the same way; only a head row can wait for its deletion by a deduplication.
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"

#include <memory>
#include <optional>
#include <string>

class PVListRow {
public:
    explicit PVListRow(std::shared_ptr<SUP_MIRVOPDV_HEAD> head) : head_(std::move(head)) {}
    explicit PVListRow(std::shared_ptr<SUP_MIRVOPDV_HEAD_EXT> ext) : ext_(std::move(ext)) {}

    std::string PDV_KEY() const { return head_ ? head_->PDV_KEY() : ext_->PDV_KEY(); }
    std::optional<std::string> NAME() const { return head_ ? head_->NAME() : ext_->NAME(); }
    std::optional<std::string> CITY() const { return head_ ? head_->CITY() : ext_->CITY(); }
    std::optional<std::string> FRENTE_COD() const { return head_ ? head_->FRENTE_COD() : ext_->FRENTE_COD(); }
    std::optional<std::string> CLASIFIC_COD() const { return head_ ? head_->CLASIFIC_COD() : ext_->CLASIFIC_COD(); }
    bool pendingDelete() const { return head_ && head_->pending() && head_->pendingChange() == u'D'; }
    bool isServerSearchRow() const { return ext_ != nullptr; }
    const std::shared_ptr<SUP_MIRVOPDV_HEAD>& head() const { return head_; }
    // The stored row it shows: the head, or the server-search row.
    const mobile::LocalEntity& stored() const {
        if (head_) return *head_;
        return *ext_;
    }
    // The row as the database holds it now, in an object of its own; nothing when it is gone.
    std::optional<PVListRow> findAgain() const {
        if (head_) {
            if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(head_->PDV_KEY())) return PVListRow(std::move(head));
            return std::nullopt;
        }
        auto found = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(ext_->PDV_KEY());
        if (found.empty() || !found.front()) return std::nullopt;
        return PVListRow(found.front());
    }
    // Reads the row again from the database; the runtime's error when it is gone.
    void refresh() {
        if (head_)
            head_->refresh();
        else
            ext_->refresh();
    }

private:
    std::shared_ptr<SUP_MIRVOPDV_HEAD> head_;
    std::shared_ptr<SUP_MIRVOPDV_HEAD_EXT> ext_;
};
