#pragma once
// Class operations over the business objects' pending changes: whether a package holds changes the back end
// has not accepted, their submission in a fixed order (PendingSubmissionOrder), and the comparison of an
// object with its downloaded state, attribute by attribute, read from the class metadata.
#include "mobile/entity/Structure.h"
#include "mobile/meta/ClassMetaData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZMBOController {
public:
    // Attribute name -> data-type name ("string?", "decimal", "date").
    using PropertyTable = std::map<std::string, std::string>;

    ZMBOController() = delete;

    // --- pending checks: every class of the package's list is asked ---
    static bool JOQhasPendingOperations();
    // Leads included: they are submitted with the main package's changes; so are the deferred closes still listed.
    static bool MV01hasPendingOperations();
    static bool CMKThasPendingOperations();

    // --- submission (on the calling thread; finder and submission errors reach the caller) ---
    // Only when connected (status 103) with network; objects already waiting for their replay are not
    // submitted again. Then, when something was submitted or waits, asynchronous replay is switched off and
    // the back-end client package synchronized.
    static void submitPendingOperationForJOQ();
    // Points of sale, leads, activities, distributors, alerts, tasks, notices; no synchronization. Logs
    // "Existen operaciones pendientes y no se han podido enviar" when not connected.
    static void submitPendingOperationForMV01();
    static void enviarActividadesPendientes();

    // What the submission needs from the registered application: its connection status (no source: not
    // connected) and the synchronization of the back-end client package's change groups that follows a
    // submission (none: nothing synchronized). Both come from the layer above, which registers the application.
    static void setConnectionStatusSource(std::function<int()> source);
    // The gate of the submissions: connected (status 103) with network.
    static bool conectado();
    static void setJOQSynchronizer(std::function<void()> synchronize);

    // True when the second object holds the same value as the first in every business attribute of the first
    // object's class. An attribute present on one side and absent on the other is a difference (a change that
    // clears a field is a real change). False without a first object, and for a class whose large texts are
    // not loaded with its rows (they cannot be compared, so the objects are never taken for equal).
    static bool compareTwoMBOs(const mobile::Structure* first, const mobile::Structure* second);
    static bool compareTwoMBOs(const std::shared_ptr<mobile::Structure>& first,
                               const std::shared_ptr<mobile::Structure>& second) {
        return compareTwoMBOs(first.get(), second.get());
    }
    // The same objects, business attribute by business attribute, in the same order: what a synchronization's
    // read brought changes nothing a screen shows from them.
    template <class T>
    static bool compareTwoLists(const std::vector<std::shared_ptr<T>>& first, const std::vector<std::shared_ptr<T>>& second) {
        if (first.size() != second.size()) return false;
        for (std::size_t i = 0; i < first.size(); ++i)
            if (!compareTwoMBOs(first[i].get(), second[i].get())) return false;
        return true;
    }

    // The business attributes of a class with their type names; none without a class.
    static std::optional<PropertyTable> classPropsFor(const mobile::ClassMetaData* meta);
    static std::string getPropertyType(const mobile::AttributeMetaData& attribute);

    // Positions of the business attributes: the back end's fields. Left out: the pending-state and operation
    // bookkeeping, relationships with their foreign keys and validity flags, and generated surrogate keys
    // (the pending version and the downloaded row share them).
    static std::vector<int> comparedAttributes(const mobile::ClassMetaData& meta);
};
