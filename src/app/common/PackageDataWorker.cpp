#include "app/common/PackageDataWorker.h"

#include "foundation/Dispatch.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"

#include <QPointer>

#include <exception>

void PackageDataWorker::run(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                            std::function<void()> after) {
    QPointer<QObject> self(owner);
    auto mirvo = mobile::DatabaseDirectory::current(SUP_MIRVOMIRVODB::metaData());
    auto cmkt = mobile::DatabaseDirectory::current(SUP_CMKTCMKTDB::metaData());
    auto joq = mobile::DatabaseDirectory::current(SUP_JOQ00JOQ00DB::metaData());
    foundation::performInBackground([self, whose, work = std::move(work), after = std::move(after), mirvo, cmkt, joq] {
        std::function<void()> finish;
        {
            mobile::DatabaseScope mirvoScope(mirvo);
            mobile::DatabaseScope cmktScope(cmkt);
            mobile::DatabaseScope joqScope(joq);
            try {
                finish = work();
            } catch (const std::exception& e) {
                MLOG_ERROR("No se pudieron leer los datos %@: %@", whose, e.what());
            }
        }
        foundation::mainAsync([self, whose, finish = std::move(finish), after] {
            if (!self) return;  // the screen went while its data were read: nothing to show them in
            if (finish) {
                try {
                    finish();
                } catch (const std::exception& e) {
                    MLOG_ERROR("No se pudieron mostrar los datos %@: %@", whose, e.what());
                }
            }
            if (self && after) after();
        });
    });
}
