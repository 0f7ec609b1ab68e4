#pragma once
// The activity detail's header as pure functions: which rows it has, the status text, the date and time
// text, the responsibles' names and the screen's title.
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

struct ResponsibleName {
    std::optional<std::string> isMain;
    std::optional<std::string> first;
    std::optional<std::string> last;
};

class ActivityHeader {
public:
    ActivityHeader() = delete;

    enum class Field {
        Type,
        Account,
        Description,
        Street,
        PostCode,
        CompanyName,
        Status,
        DateTime,
        MainManager,
        SecondaryManager
    };

    static QString etiqueta(Field field);
    static std::vector<Field> crearCamposCabecera(const std::optional<std::string>& type,
                                                  const std::optional<std::string>& bpNumber, std::size_t secondaries);
    static QString obtenerEstado(const std::optional<std::string>& status, bool pendingClose);
    // "dd/MM/yyyy a las HH:mm", the time as stored (a local wall-clock time); empty without both.
    static QString obtenerFecha(const std::optional<mobile::Date>& date, const std::optional<mobile::Time>& time);
    // The secondary responsibles: every one whose main flag is not "X", in list order.
    static std::vector<ResponsibleName> secundarios(const std::vector<ResponsibleName>& responsibles);
    // The last main responsible with both names; else the employee's names; else the user.
    static QString obtenerNombreGestorPrincipal(const std::vector<ResponsibleName>& responsibles,
                                                const std::optional<std::string>& employeeFirst,
                                                const std::optional<std::string>& employeeLast, const QString& user);
    static QString nombre(const ResponsibleName& responsible);
    static QString obtenerTituloDetalle(const std::optional<std::string>& type, const std::optional<std::string>& desc,
                                        const std::string& company, const std::optional<std::string>& partnerName);
};
