/*
 * Lets callers use a quota record without knowing which of two row types holds it. Getters go
 * through one helper that picks the row present, and setters write straight to it. The rows are
 * shared pointers, so a change made here is seen by every holder of the same row, copies of the
 * ZCuota included.
 */
#include "app/quotas/ZCuota.h"

namespace {
namespace FILE_LOCAL {

// The generic `get` is compiled once for each row type, and its result for the downloaded row
// fixes the return type, so the local row's result must convert to it. `vacio` is returned when
// both pointers are null.
template <class Get>
auto leer(const std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA>& s, const std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA_LOCAL>& l, Get get,
          decltype(get(*s)) vacio) -> decltype(get(*s)) {
    if (s) return get(*s);
    if (l) return get(*l);
    return vacio;
}

}  // namespace FILE_LOCAL
}  // namespace

std::string ZCuota::ACTION_ID() const {
    return FILE_LOCAL::leer(
        servidor_, local_, [](const auto& q) { return std::string(q.ACTION_ID()); }, std::string());
}
std::string ZCuota::BU_PARTNER() const {
    return FILE_LOCAL::leer(
        servidor_, local_, [](const auto& q) { return std::string(q.BU_PARTNER()); }, std::string());
}
std::optional<std::int32_t> ZCuota::QUOTA_PLAN() const {
    return FILE_LOCAL::leer(
        servidor_, local_, [](const auto& q) { return q.QUOTA_PLAN(); }, std::optional<std::int32_t>());
}
std::optional<std::int32_t> ZCuota::QUOTA_ASIG() const {
    return FILE_LOCAL::leer(
        servidor_, local_, [](const auto& q) { return q.QUOTA_ASIG(); }, std::optional<std::int32_t>());
}
std::optional<std::int32_t> ZCuota::QUOTA_IMPL() const {
    return FILE_LOCAL::leer(
        servidor_, local_, [](const auto& q) { return q.QUOTA_IMPL(); }, std::optional<std::int32_t>());
}

// Each constructor fills at most one pointer, so at most one of the two writes happens, here and
// in the setters below.
void ZCuota::setACTION_ID(const std::string& v) {
    if (servidor_) servidor_->setACTION_ID(v);
    if (local_) local_->setACTION_ID(v);
}
void ZCuota::setBU_PARTNER(const std::string& v) {
    if (servidor_) servidor_->setBU_PARTNER(v);
    if (local_) local_->setBU_PARTNER(v);
}
void ZCuota::setQUOTA_PLAN(const std::optional<std::int32_t>& v) {
    if (servidor_) servidor_->setQUOTA_PLAN(v);
    if (local_) local_->setQUOTA_PLAN(v);
}
void ZCuota::setQUOTA_ASIG(const std::optional<std::int32_t>& v) {
    if (servidor_) servidor_->setQUOTA_ASIG(v);
    if (local_) local_->setQUOTA_ASIG(v);
}
void ZCuota::setQUOTA_IMPL(const std::optional<std::int32_t>& v) {
    if (servidor_) servidor_->setQUOTA_IMPL(v);
    if (local_) local_->setQUOTA_IMPL(v);
}
