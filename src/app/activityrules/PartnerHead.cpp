/*
 * Looks the head up by primary key; an empty number or an unknown head counts as not gone.
 */
#include "app/activityrules/PartnerHead.h"

#include "SUP_MIRVOPDV_HEAD.h"

namespace PartnerHead {

bool gone(const std::string& number) {
    const auto head = number.empty() ? nullptr : SUP_MIRVOPDV_HEAD::findByPrimaryKey(number);
    return head && (head->isDeleted() || (head->pending() && head->pendingChange() == u'D'));
}

}  // namespace PartnerHead
